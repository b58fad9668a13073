#pragma once
// Binds a CanvasView to the editor controller's parts (`CanvasParts`): hands the view a scene
// built from the current view, tool state and selection, and binds the view's edits to the
// parts (`ControllerEdits`, until the shell binds its own). A scene is built after every view
// the controller publishes, on `refresh()`, and after an input event only when something it is
// built from changed (the view, the tool settings, the selection and move state, the transform
// session, the active layer, frame or slice, the window's decor): a pointer move that changes none
// of them costs a few comparisons, and the view draws the hover cell and the brush outline from its
// own gesture state. The shell makes one for the window and hands it its own state (the refusal
// count, Space keys, open dialogs, …) through `setDecor`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas/host/canvas_decor.hpp"
#include "canvas/host/canvas_parts.hpp"
#include "canvas/host/controller_edits.hpp"
#include "canvas/view/canvas_view.hpp"
#include "controller/seams/settings_reader.hpp"
#include "controller/view/document_view.hpp"
#include "controller/view/view_subscribers.hpp"

namespace zek {

class CanvasHost {
 public:
  CanvasHost(CanvasView& view, const CanvasParts& parts, const SettingsReader& settings);
  ~CanvasHost();
  CanvasHost(const CanvasHost&) = delete;
  CanvasHost& operator=(const CanvasHost&) = delete;

  // Builds the scene again from the parts, whatever changed.
  void refresh();
  // Builds the scene again when anything it is built from changed since the last build;
  // true when it did.
  bool refreshIfChanged();
  // Reads the canvas's settings again.
  void settingsChanged();
  // The window's own part of the scene, asked for at every check; without one the host's
  // own switches (grid, onion skins, text draft) are used.
  void setDecor(std::function<CanvasDecor()> decor);
  // How many scenes were built (the canvas tests and benchmarks read it).
  std::uint64_t scenesBuilt() const { return built_; }

  bool showGrid() const { return showGrid_; }
  void setShowGrid(bool on);
  bool showOnion() const { return showOnion_; }
  void setShowOnion(bool on);

 private:
  // What the last scene was built from.
  struct Inputs {
    const DocumentView* view = nullptr;
    std::uint64_t tools = 0, selection = 0, transform = 0;
    EntityId layer, frame;
    std::optional<EntityId> slice;
    std::vector<EntityId> selectedLayers;  // the move frame spans them
    CanvasDecor decor;
  };

  CanvasDecor currentDecor() const;
  bool sameInputs(const CanvasDecor& decor) const;
  void build(CanvasDecor decor);
  CanvasScene buildScene(const CanvasDecor& decor) const;

  CanvasView& view_;
  CanvasParts parts_;
  const SettingsReader& settings_;
  ControllerEdits edits_;
  ViewSubscription subscription_ = 0;
  std::function<CanvasDecor()> decor_;
  std::optional<Inputs> builtFrom_;
  std::uint64_t built_ = 0;
  bool showGrid_ = true;
  bool showOnion_ = false;
};

}  // namespace zek
