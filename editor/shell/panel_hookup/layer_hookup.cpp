/*
 * Passes the layer rows' requests on to the shell's notices, dialogs and keymap.
 */
#include "shell/panel_hookup/layer_hookup.hpp"

#include "shell/app/dialog_flows.hpp"
#include "shell/app/shell_notices.hpp"
#include "ui/keymap/live_keymap.hpp"

namespace zek {

void LayerHookup::showNotice(const std::string& text, bool error) {
  notices_.showNotice(text, error ? NoticeKind::Error : NoticeKind::Info);
}

void LayerHookup::showOpError(const Failure& refusal) {
  notices_.showOpError(refusal);
}

void LayerHookup::addTerrainLayer() {
  flows_.openTerrainLayer();
}

std::string LayerHookup::shortcutText(KeymapCommand command) const {
  // Reads the current keymap at each call, so a changed binding shows in the next text.
  return keymap_.keymap()->display(command);
}

}  // namespace zek
