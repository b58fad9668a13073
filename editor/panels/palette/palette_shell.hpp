#pragma once
// What the palette panel asks of the window around it: the user's shortcut bindings, the
// interface's wording of an engine refusal, and the imports that need a dialog, a file or a
// download. The shell's panel hookup is one; a panel given this sees nothing else of the
// shell.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "ui/keymap/key_combo.hpp"
#include "ui/keymap/keymap_commands.hpp"

namespace zek {

// What an import answers: the palette's title, or the text to show.
struct PaletteImportOutcome {
  std::optional<std::string> title;
  std::optional<std::string> error;
};
struct PickedPicture {
  std::string name;
  std::vector<std::uint8_t> rgba;
};

class PaletteShell {
 public:
  virtual ~PaletteShell() = default;

  // The display text of a command's shortcut ("" for none).
  virtual std::string shortcutText(KeymapCommand command) const = 0;
  // Whether a key press runs a shortcut command under the user's bindings: the grid's copy
  // and paste follow edit.copy and edit.paste.
  virtual bool keyMatches(const KeyEvent& event, KeymapCommand command) const = 0;
  // An engine refusal as the interface shows it.
  virtual std::string localize(const Failure& refusal) const = 0;

  // The imports. Each calls `done` at most once, later, and never after the panel went; none
  // means the user gave nothing (a closed dialog).
  virtual void importLospec(const std::string& text,
                            std::function<void(PaletteImportOutcome)> done) = 0;
  virtual void importFile(std::function<void(std::optional<PaletteImportOutcome>)> done) = 0;
  virtual void pickImage(std::function<void(std::optional<PickedPicture>)> done) = 0;
};

}  // namespace zek
