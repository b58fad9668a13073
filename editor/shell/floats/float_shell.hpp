#pragma once
// What the floating windows on the stage use of the editor: the float store, the tabs, what
// they read of the active document (`FloatDocument`) and the current tool, the reference
// pictures, the canvas's checkerboard, the scheduler and the interface texts, and from the
// shell itself only the eyedropper's pick and the playback's loop range. The App is the
// FloatShell; a float layer given these sees nothing else of it.
#include <optional>
#include <string>

#include "shell/stage/playback.hpp"

namespace zek {

class CanvasView;
class DocumentTabs;
class FloatDocument;
class FloatWindowStore;
class ReferenceUnderlay;
class Scheduler;
class ToolSettings;
namespace strings {
class StringTable;
}

class FloatShell {
 public:
  virtual ~FloatShell() = default;

  // The eyedropper's pick from a window: the foreground colour, then the last drawing tool
  // unless a tool key is held.
  virtual void pickColor(const std::string& color) = 0;
  // The loop range the active tab plays in; none without one or before playback exists.
  virtual std::optional<LoopRange> playbackLoop() const = 0;
};

struct FloatLayerParts {
  FloatShell& shell;
  FloatWindowStore& store;
  DocumentTabs& tabs;
  FloatDocument& document;
  const ToolSettings& tools;  // the eyedropper tool lets the windows pick
  ReferenceUnderlay& underlay;
  const CanvasView& canvas;
  Scheduler& scheduler;
  const strings::StringTable& strings;
};

}  // namespace zek
