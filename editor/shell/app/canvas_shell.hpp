#pragma once
// What the canvas's binding uses of the editor: the controller's parts the canvas edits
// through, the stage it zooms, the window whose points the canvas reports, the reference
// picture and the text draft, and from the shell itself only the rules of its own that the
// canvas's edits and requests reach.
// The App is the CanvasShell; a binding given these sees nothing else of it.
#include <optional>
#include <string>
#include <utility>

#include "canvas/host/canvas_parts.hpp"
#include "core/util/rect.hpp"

class QWidget;

namespace zek {

class CommandRunner;
class ReferenceUnderlay;
class StageView;
struct TextStamp;

class CanvasShell {
 public:
  virtual ~CanvasShell() = default;

  // The eyedropper's pick: the foreground colour, then the last drawing tool unless a tool
  // key is held.
  virtual void pickColor(const std::string& color) = 0;
  // Commits the open transform: a refusal shows its notice, else the tool goes back to the
  // one the transform left.
  virtual void commitTransform() = 0;
  // A transform began from the move frame: it returns to the move tool when it ends.
  virtual void transformBeganFromMoveFrame() = 0;
  // The canvas shows the text draft again.
  virtual void textDraftChanged() = 0;
  // The status bar's pixel under the pointer and the size a selection drag spans.
  virtual void setStatusPointer(std::optional<PixelPoint> cursor) = 0;
  virtual void setSelectionDragSize(std::optional<std::pair<int, int>> size) = 0;
  // The resize draft's new bounds, in document pixels.
  virtual void setResizeDraftBounds(int x0, int y0, int x1, int y1) = 0;
};

struct CanvasBindingParts {
  CanvasShell& shell;
  CommandRunner& commands;  // the context menus' rows and the screen eyedropper
  CanvasEditParts edits;
  StageView& stage;
  const QWidget& window;  // the canvas's window points are in its coordinates
  ReferenceUnderlay& underlay;
  TextStamp& textDraft;
};

}  // namespace zek
