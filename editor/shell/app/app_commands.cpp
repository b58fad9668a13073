#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <array>

#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "ui/keymap/live_keymap.hpp"
#include "ui/keymap/qt_key_event.hpp"
#include "ui/textfields/text_clipboard.hpp"
#include "ui/textfields/text_field_commands.hpp"

namespace zek {

namespace {

struct Command {
  KeymapCommand command;
  void (App::*run)();
};

constexpr std::array<Command, 8> kShortcuts{{
    {KeymapCommand::fileNewTab, &App::onNewTab},
    {KeymapCommand::fileOpen, &App::onOpen},
    {KeymapCommand::fileSave, &App::onSave},
    {KeymapCommand::fileSaveAs, &App::onSaveAs},
    {KeymapCommand::fileCloseTab, &App::onCloseTab},
    {KeymapCommand::editUndo, &App::onUndo},
    {KeymapCommand::editRedo, &App::onRedo},
    {KeymapCommand::editPasteImage, &App::onPasteImage},
}};

// The clipboard commands take the key only while a text field has the focus; otherwise the
// key keeps its default handling.
constexpr std::array<Command, 4> kTextFieldShortcuts{{
    {KeymapCommand::editCopy, &App::onCopy},
    {KeymapCommand::editCut, &App::onCut},
    {KeymapCommand::editPaste, &App::onPaste},
    {KeymapCommand::editSelectAll, &App::onSelectAll},
}};

QWidget* focusedTextField() {
  QWidget* focus = QApplication::focusWidget();
  return isTextField(focus) ? focus : nullptr;
}

// Key presses anywhere in the main window reach the shortcut map first.
class ShortcutFilter : public QObject {
 public:
  ShortcutFilter(QWidget& window, std::function<bool(const KeyEvent&)> run)
      : window_(window), run_(std::move(run)) {
    qApp->installEventFilter(this);
  }
  ~ShortcutFilter() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    return run_(keyEventFromQt(static_cast<const QKeyEvent&>(*event)));
  }

 private:
  QWidget& window_;
  std::function<bool(const KeyEvent&)> run_;
};

}  // namespace

void App::installCommands() {
  clipboard_ = std::make_unique<SystemTextClipboard>();
  installMenus();
  keymap_->subscribe([this](const std::shared_ptr<const Keymap>&) { installMenus(); });
  keyFilter_ = std::make_unique<ShortcutFilter>(
      window_, [this](const KeyEvent& event) { return runShortcut(event); });
}

void App::installMenus() {
  auto run = [this](void (App::*handler)()) { return [this, handler] { (this->*handler)(); }; };
  const std::vector<MenuSection> sections{
      {"menu.file.title",
       {{"menu.file.newTab", KeymapCommand::fileNewTab, run(&App::onNewTab)},
        {"menu.file.open", KeymapCommand::fileOpen, run(&App::onOpen)},
        {"menu.file.save", KeymapCommand::fileSave, run(&App::onSave)},
        {"menu.file.saveAs", KeymapCommand::fileSaveAs, run(&App::onSaveAs)},
        {"menu.file.closeTab", KeymapCommand::fileCloseTab, run(&App::onCloseTab)},
        {},
        {"menu.file.importImage", std::nullopt, run(&App::onImportImage)},
        {"menu.file.exportPng", std::nullopt, run(&App::onExportPng)},
        {"menu.file.exportVariants", std::nullopt, run(&App::onExportVariants)},
        {"menu.file.exportGif", std::nullopt, run(&App::onExportGif)},
        {"menu.file.exportSequence", std::nullopt, run(&App::onExportSequence)},
        {"menu.file.exportSpriteSheet", std::nullopt, run(&App::onExportSpriteSheet)},
        {"menu.file.exportAutotile", std::nullopt, run(&App::onExportAutotile)},
        {"menu.file.newAutotileTemplate", std::nullopt, run(&App::onNewAutotileTemplate)},
        {"menu.file.exportAse", std::nullopt, run(&App::onExportAse)},
        {"menu.file.exportPsd", std::nullopt, run(&App::onExportPsd)},
        {},
        {"menu.file.timelapse", std::nullopt, run(&App::onOpenTimelapse)}}},
      {"menu.edit.title",
       {{"menu.edit.undo", KeymapCommand::editUndo, run(&App::onUndo)},
        {"menu.edit.redo", KeymapCommand::editRedo, run(&App::onRedo)},
        {},
        {"menu.edit.copy", KeymapCommand::editCopy, run(&App::onCopy)},
        {"menu.edit.cut", KeymapCommand::editCut, run(&App::onCut)},
        {"menu.edit.paste", KeymapCommand::editPaste, run(&App::onPaste)},
        {"menu.edit.pasteImage", KeymapCommand::editPasteImage, run(&App::onPasteImage)},
        {},
        {"menu.edit.canvasSize", std::nullopt, run(&App::onCanvasSize)},
        {"menu.edit.docSettings", std::nullopt, run(&App::onDocSettings)}}},
      {"menu.select.title",
       {{"menu.select.all", KeymapCommand::editSelectAll, run(&App::onSelectAll)}}},
  };
  widgets_->buildMenus(sections, *keymap_->keymap(), *strings_);
}

bool App::runShortcut(const KeyEvent& event) {
  // While a dialog is open it takes the keys (Escape closes it).
  if (modalOpen()) return false;
  const Keymap& keymap = *keymap_->keymap();
  for (const auto& [command, handler] : kShortcuts) {
    if (!keymap.matches(event, command)) continue;
    (this->*handler)();
    return true;
  }
  if (!focusedTextField()) return false;
  for (const auto& [command, handler] : kTextFieldShortcuts) {
    if (!keymap.matches(event, command)) continue;
    (this->*handler)();
    return true;
  }
  return false;
}

void App::onNewTab() {
  tabs_->newTab();
}

void App::onCloseTab() {
  tabs_->requestCloseTab(tabs_->activeTabId());
}

void App::onUndo() {
  controller_->undo();
}

void App::onRedo() {
  controller_->redo();
}

void App::onCopy() {
  if (focusedTextField()) copySelectedText(*clipboard_, false);
}

void App::onCut() {
  if (focusedTextField()) copySelectedText(*clipboard_, true);
}

void App::onPaste() {
  if (focusedTextField()) pasteClipboardText(*clipboard_);
}

void App::onSelectAll() {
  if (QWidget* field = focusedTextField()) selectAllText(field);
}

}  // namespace zek
