#pragma once
// The canvas's context menus as data: which items, in which order, with which shortcut, and
// what each runs: a command of the shell's command table by its name (through
// `CanvasWindow::runCommand`), or one of the canvas's own edits or window requests. No items
// means the click is swallowed.
#include <optional>
#include <string>
#include <vector>

#include "canvas/input/canvas_edits.hpp"
#include "canvas/input/canvas_window.hpp"
#include "canvas/input/gesture_state.hpp"
#include "canvas/view/canvas_scene.hpp"

namespace zek {

// A row the canvas runs itself.
using CanvasMenuAction = void (*)(CanvasEdits& edits, CanvasWindow& window);

struct CanvasMenuEntry {
  std::string labelKey;  // empty for a separator
  std::string shortcut;  // the shortcut command id ("edit.copy"), or empty
  std::string command;   // the command's name ("onCopy"), or empty for a row of the canvas
  CanvasMenuAction action = nullptr;
  bool checked = false;
  bool disabled = false;
  std::string icon;  // the icon's name in the shared set (ui/widgets/icons.hpp)
};

// The menu of a context click on the canvas at `cell`.
std::vector<CanvasMenuEntry> canvasMenu(const CanvasScene& scene, PixelPoint cell, bool suppress);

// The menu of a context click on the stage around the canvas.
std::vector<CanvasMenuEntry> stageMenu(const CanvasScene& scene);

}  // namespace zek
