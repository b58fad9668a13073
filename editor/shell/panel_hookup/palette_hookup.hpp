#pragma once
// The palette panel's window, over the shell's parts (its document is the controller's
// PaletteDocument): the shortcut bindings are the user's keymap, the refusals worded by the
// interface texts; a palette file comes through the dialog flows' import, a picture through
// the file service's dialog and a Lospec palette through the host's download. It belongs to
// the panel it serves (a child of it), so an answer that arrives after the panel went finds
// neither.
#include <QObject>
#include <functional>
#include <string>

#include "panels/palette/palette_shell.hpp"
#include "shell/panel_hookup/panel_shell.hpp"

namespace zek {

class PaletteHookup final : public QObject, public PaletteShell {
 public:
  explicit PaletteHookup(PaletteHookupParts parts) : p_(parts) {}

  std::string shortcutText(KeymapCommand command) const override;
  bool keyMatches(const KeyEvent& event, KeymapCommand command) const override;
  std::string localize(const Failure& refusal) const override;
  void importLospec(const std::string& text,
                    std::function<void(PaletteImportOutcome)> done) override;
  void importFile(std::function<void(std::optional<PaletteImportOutcome>)> done) override;
  void pickImage(std::function<void(std::optional<PickedPicture>)> done) override;

 private:
  PaletteHookupParts p_;
};

}  // namespace zek
