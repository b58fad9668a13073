#pragma once
// Binds a CanvasView to the editor controller: hands the view a scene built from the
// controller's current view, tool state and selection after every change, and binds the
// view's callbacks to the controller's actions. The shell makes one for the window and adds
// what it owns itself (the refusal count, Space keys, open dialogs, …) through `decorate`.
#include <functional>
#include <string>

#include "canvas/view/canvas_view.hpp"
#include "controller/editor_controller.hpp"
#include "controller/seams/settings_reader.hpp"

namespace zek {

class CanvasHost {
 public:
  CanvasHost(CanvasView& view, EditorController& controller, const SettingsReader& settings);
  ~CanvasHost();
  CanvasHost(const CanvasHost&) = delete;
  CanvasHost& operator=(const CanvasHost&) = delete;

  // Builds the scene again from the controller (after a change the controller publishes no
  // view for: a selection, a tool, floating pixels).
  void refresh();
  // Reads the canvas's settings again.
  void settingsChanged();
  // Runs on every scene before the view gets it.
  void setDecorate(std::function<void(CanvasScene&)> decorate);

  bool showGrid() const { return showGrid_; }
  void setShowGrid(bool on);
  bool showOnion() const { return showOnion_; }
  void setShowOnion(bool on);
  const std::string& textDraft() const { return textDraft_; }
  // A picked colour becomes the foreground; the eyedropper tool goes back to the last drawing
  // tool. "transparent" changes nothing.
  void pickColor(const std::string& color);

 private:
  void bind();
  void bindMenu();
  void bindOverlays();
  CanvasScene buildScene() const;

  CanvasView& view_;
  EditorController& controller_;
  const SettingsReader& settings_;
  ViewSubscription subscription_ = 0;
  std::function<void(CanvasScene&)> decorate_;
  bool showGrid_ = true;
  bool showOnion_ = false;
  std::string textDraft_;
  std::string lastDrawingTool_ = "pen";
};

}  // namespace zek
