// The menus over the command table, and the parts whose members its rows run. Every menu
// entry, shortcut and context-menu entry runs its command through `runCommand`.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <string_view>

#include "canvas/host/canvas_host.hpp"
#include "panels/layers/layer_commands.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/commands/command_table.hpp"
#include "shell/commands/edit_commands.hpp"
#include "shell/commands/file_commands.hpp"
#include "shell/commands/frame_commands.hpp"
#include "shell/commands/text_commands.hpp"
#include "shell/commands/view_commands.hpp"
#include "shell/floats/float_layer.hpp"
#include "shell/menus/menu_bar.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "shell/stage/session_bars.hpp"
#include "shell/stage/stage_view.hpp"
#include "ui/keymap/live_keymap.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/textfields/text_clipboard.hpp"
#include "ui/textfields/text_field_commands.hpp"

namespace zek {

App::Handler App::handler(std::string_view name) const {
  const CommandRow* row = findCommand(name);
  return row ? row->run : nullptr;
}

bool App::runCommand(std::string_view name) {
  const Handler run = handler(name);
  const CommandTargets targets{fileCommands_.get(),  editCommands_.get(), viewCommands_.get(),
                               frameCommands_.get(), textCommands_.get(), layerCommands_.get(),
                               dialogs_.get(),       floatLayer_.get(),   panels_.data(),
                               &controller_->tools()};
  if (!run || !run(targets)) return false;
  canvasCaughtUp();
  return true;
}

// A command from a menu or a key changes the selection, the tool or the move state without a
// view or a pointer event on the canvas: the canvas shows it at once, not at the next move.
void App::canvasCaughtUp() {
  if (widgets_) widgets_->canvasHost().refreshIfChanged();
}

void App::installCommands() {
  menuBar_ = std::make_unique<MenuBarView>(
      *window_.menuBar(), [this](const std::string& name) { return handler(name) != nullptr; },
      [this](const std::string& name) { runCommand(name); });
  QObject::connect(menuBar_.get(), &MenuBarView::aboutToShowMenu, [this] { refreshMenus(); });
  installMenus();
  keymapSubscription_ =
      keymap_->subscribe([this](const std::shared_ptr<const Keymap>&) { installMenus(); });
  connectSessions();
  installStage();
  installSpringTools();
  makeCommands();
}

void App::makeCommands() {
  clipboard_ = std::make_unique<SystemTextClipboard>();
  textCommands_ = std::make_unique<TextCommands>(*clipboard_);
  viewCommands_ = std::make_unique<ViewCommands>(
      ViewCommandParts{stage(), widgets_->layout(), widgets_->canvasHost(), flags_, settings_,
                       *underlay_, *controller_, controller_->symmetryActions()},
      *this);
  fileCommands_ = std::make_unique<FileCommands>(
      FileCommandParts{*tabs_, *dialogs_, flags_, *viewCommands_, window_}, *this);
  editCommands_ = std::make_unique<EditCommands>(
      EditCommandParts{*controller_, controller_->clipboardActions(),
                       controller_->selectionActions(), controller_->selectionAndMove(),
                       controller_->canvasActions(), controller_->layerActions(),
                       controller_->sliceActions(), settings_, *strings_, *textCommands_,
                       services_.host, *this},
      *this);
  frameCommands_ =
      std::make_unique<FrameCommands>(FrameCommandParts{*controller_, *playback_, *this});
}

namespace {

// The menus of the in-window bar; a focused text field takes Copy, Cut and Paste.
std::vector<Menu> shownMenus(const strings::StringTable& strings, const MenuState& state,
                             bool textField) {
  std::vector<Menu> menus =
      filterMenuVariant(buildMenuTemplate(strings, state, false), MenuOnly::InWindow);
  if (!textField) return menus;
  for (Menu& menu : menus)
    for (MenuItem& item : menu.items)
      if (item.id == "edit.copy" || item.id == "edit.cut" || item.id == "edit.paste")
        item.enabled = true;
  return menus;
}

}  // namespace

// The language or the keymap changed: the bar is built again.
void App::installMenus() {
  if (widgets_) widgets_->setTabShortcuts(*keymap_->keymap());
  if (!menuBar_) return;
  menusShown_.emplace(menuState(), focusedTextField() != nullptr);
  menuBar_->show(shownMenus(*strings_, menusShown_->first, menusShown_->second), *keymap_->keymap(),
                 true);
}

// The menus are drawn from the state only when it differs from what they show: the labels
// change only with the language or the keymap, which build the bar again.
void App::refreshMenus() {
  if (!menuBar_) return;
  std::pair<MenuState, bool> now{menuState(), focusedTextField() != nullptr};
  if (menusShown_ != now) {
    menusShown_ = std::move(now);
    menuBar_->show(shownMenus(*strings_, menusShown_->first, menusShown_->second),
                   *keymap_->keymap(), false);
  }
  if (widgets_) widgets_->sessionBars().refresh();
}

void App::stateChanged() {
  if (!menuBar_) return;
  if (menuBar_->anyOpen()) return refreshMenus();
  if (widgets_) widgets_->sessionBars().refresh();
}

MenuState App::menuState() const {
  return readMenuState(*controller_, settings_, flags_, *underlay_,
                       widgets_ ? widgets_->stage().pixelSize() : 16);
}

}  // namespace zek
