// The menus over the command table, and the handlers of the File and Edit commands. Every
// menu entry, shortcut and context-menu entry runs its command through `runCommand`.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <string_view>

#include "canvas/host/canvas_host.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/commands/command_table.hpp"
#include "shell/commands/view_commands.hpp"
#include "shell/menus/menu_bar.hpp"
#include "shell/stage/session_bars.hpp"
#include "shell/stage/stage_view.hpp"
#include "ui/keymap/live_keymap.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/textfields/text_clipboard.hpp"
#include "ui/textfields/text_field_commands.hpp"

namespace zek {

namespace {

QWidget* focusedTextField() {
  QWidget* focus = QApplication::focusWidget();
  return isTextField(focus) ? focus : nullptr;
}

}  // namespace

App::Handler App::handler(std::string_view name) const {
  const CommandRow* row = findCommand(name);
  return row ? row->run : nullptr;
}

bool App::runCommand(std::string_view name) {
  const Handler run = handler(name);
  if (!run || !run({this, viewCommands_.get()})) return false;
  canvasCaughtUp();
  return true;
}

// A command from a menu or a key changes the selection, the tool or the move state without a
// view or a pointer event on the canvas: the canvas shows it at once, not at the next move.
void App::canvasCaughtUp() {
  if (widgets_) widgets_->canvasHost().refreshIfChanged();
}

void App::installCommands() {
  clipboard_ = std::make_unique<SystemTextClipboard>();
  viewCommands_ = std::make_unique<ViewCommands>(
      ViewCommandParts{stage(), widgets_->layout(), widgets_->canvasHost(), flags_, settings_,
                       *underlay_, *controller_, controller_->symmetryActions()},
      *this);
  menuBar_ = std::make_unique<MenuBarView>(
      *window_.menuBar(), [this](const std::string& name) { return handler(name) != nullptr; },
      [this](const std::string& name) { runCommand(name); });
  menuBar_->setBeforeShow([this] { refreshMenus(); });
  installMenus();
  keymapSubscription_ =
      keymap_->subscribe([this](const std::shared_ptr<const Keymap>&) { installMenus(); });
  connectSessions();
  installStage();
  installSpringTools();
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
  const EditorController& c = *controller_;
  MenuState s;
  s.canUndo = c.canUndo();
  s.canRedo = c.canRedo();
  const auto& toggle = settings_.setting("undo.toggleMode");
  s.undoToggleMode = toggle.is_boolean() && toggle.get<bool>();
  s.canCopy = c.clipboardActions().canCopy();
  s.hasSelection = c.selectionAndMove().selection().has_value();
  s.canPaste = c.selectionAndMove().clipboard().has_value();
  s.canDeselect =
      c.selectionAndMove().selection().has_value() || c.selectionAndMove().floating().has_value();
  s.canSaveSelection = c.selectionAndMove().selection().has_value();
  s.hasVariants = !c.variants().empty();
  s.showGrid = flags_.showGrid;
  if (const FloatWindow* picture = underlay_->active())
    s.underlayVisible = picture->placed->visible;
  s.showBaseGrid = flags_.showBaseGrid;
  s.hasBaseSize = c.docMeta().baseSize.has_value();
  s.showIsoGuide = flags_.showIsoGuide;
  s.isoSnap = flags_.isoSnap;
  s.symmetryOn = c.tools().symmetry().has_value() && !c.tools().symmetry()->mirrors.empty();
  s.tileOn = c.tools().tile().has_value();
  s.focusOn = flags_.focusMode;
  const auto& clear = settings_.setting("stage.transparent");
  s.stageClear = clear.is_boolean() && clear.get<bool>();
  s.showOnion = flags_.showOnion;
  const auto& slices = settings_.setting("slice.overlay");
  s.showSlices = slices.is_boolean() && slices.get<bool>();
  s.colorUsageOn = c.colorUsageOn();
  const int size = widgets_ ? widgets_->stage().pixelSize() : 16;
  s.canZoomIn = size < 40;
  s.canZoomOut = size > 1;
  s.canAnimate = c.frames().size() > 1;
  return s;
}

void App::onNewTab() {
  tabs_->newTab();
}

void App::onCloseTab() {
  tabs_->requestCloseTab(tabs_->activeTabId());
}

void App::onUndo() {
  const auto& toggle = settings_.setting("undo.toggleMode");
  if (toggle.is_boolean() && toggle.get<bool>())
    controller_->toggleLastState();
  else
    controller_->undo();
}

void App::onRedo() {
  controller_->redo();
}

void App::onStepBackward() {
  controller_->undo();
}

void App::onCopy() {
  if (focusedTextField()) {
    copySelectedText(*clipboard_, false);
    return;
  }
  if (controller_->clipboardActions().copySelection() == ActionResult::Noop)
    refuseEdit("notice.copyNothing", true);
}

void App::onCut() {
  if (focusedTextField()) {
    copySelectedText(*clipboard_, true);
    return;
  }
  showEditResult(controller_->clipboardActions().cutSelection(), false);
}

void App::onPaste() {
  if (focusedTextField()) {
    pasteClipboardText(*clipboard_);
    return;
  }
  controller_->clipboardActions().paste();
}

void App::onSelectAll() {
  if (QWidget* field = focusedTextField()) {
    selectAllText(field);
    return;
  }
  controller_->selectionActions().selectAll();
}

}  // namespace zek
