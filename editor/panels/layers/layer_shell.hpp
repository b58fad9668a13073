#pragma once
// What the layer rows ask of the window around them: its notices, its way of showing an engine
// refusal, the terrain-layer dialog and the shortcut texts of the layer menu. The shell's layer
// hookup is one; the layer commands own the one they are given, and a panel over them sees
// nothing else of the shell.
#include <string>

#include "core/util/result.hpp"
#include "ui/keymap/keymap_commands.hpp"

namespace zek {

class LayerShell {
 public:
  virtual ~LayerShell() = default;

  // A notice of the status line, an error or not; the text is already worded.
  virtual void showNotice(const std::string& text, bool error) = 0;
  // An engine refusal as an error notice.
  virtual void showOpError(const Failure& refusal) = 0;
  // Opens the terrain-layer dialog.
  virtual void addTerrainLayer() = 0;
  // The display text of a command's shortcut ("" for none).
  virtual std::string shortcutText(KeymapCommand command) const = 0;
};

}  // namespace zek
