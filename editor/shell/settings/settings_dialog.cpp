/*
 * Puts a column of category buttons beside a scroll area that holds one page at a time, with a
 * footer below. showCategory discards the present page, builds the new one and sets refreshPage_
 * to whatever redraws it. The store subscription calls refreshPage_ after a change, which is how a
 * category reset or an edit reaches the visible controls. A language change rebuilds the current
 * page, while the frame's own texts are keyed to the string table.
 */
#include "shell/settings/settings_dialog.hpp"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/dialogs/dialog_parts.hpp"
#include "shell/settings/keymap_editor.hpp"
#include "shell/settings/settings_controls.hpp"
#include "shell/settings/settings_rules.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

constexpr int kSettingsWidth = 680;

ModalOptions settingsFrame(const strings::StringTable& strings) {
  ModalOptions options;
  options.title = qtext(strings.text("settings.title"));
  options.titleHidden = true;  // the navigation column carries the title
  options.width = kSettingsWidth;
  return options;
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* window, SettingsDialogInputs inputs)
    : Modal(window, settingsFrame(inputs.strings)), in_(std::move(inputs)) {
  // While the shortcuts page holds the guard, a dismissal is left to it. The close button calls
  // close() directly and does not consult the guard.
  onDismiss = [this] {
    if (!escapeGuard_) close();
  };
  auto* body = new QWidget;
  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  auto* nav = new QVBoxLayout;
  QLabel* title = plainLabel({});
  setKeyedText(title, "settings.title", in_.strings);
  setKeyedText(this, "settings.title", in_.strings, TextRole::AccessibleName);
  title->setObjectName("modalTitle");
  nav->addWidget(title);
  for (const auto& category : settingsCategories()) {
    auto* button = new Button({}, {ButtonVariant::Ghost, ButtonSize::Sm});
    setKeyedText(button, category.labelKey, in_.strings);
    const std::string id(category.id);
    // showCategory finds the buttons again by this name.
    button->setObjectName(QString::fromStdString("cat-" + id));
    button->setCheckable(true);
    connect(button, &QPushButton::clicked, this, [this, id] { showCategory(id); });
    nav->addWidget(button);
  }
  nav->addStretch(1);
  columns->addLayout(nav);
  pane_ = new QScrollArea;
  pane_->setWidgetResizable(true);
  pane_->setMinimumHeight(440);
  columns->addWidget(pane_, 1);
  setContent(body);

  auto* reset = new Button({}, {ButtonVariant::Ghost, ButtonSize::Sm});
  setKeyedText(reset, "settings.resetCategory", in_.strings);
  reset->setObjectName("reset");
  connect(reset, &QPushButton::clicked, this,
          [this] { resetSettingsCategory(in_.store, category_); });
  addFooterWidget(reset);
  auto* spacer = new QWidget;
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  addFooterWidget(spacer);
  QLabel* version = plainLabel(kSettingsVersionText);
  version->setObjectName("version");
  addFooterWidget(version);
  auto* closeButton = new Button({}, {ButtonVariant::Secondary, ButtonSize::Sm, true});
  setKeyedText(closeButton, "tab.close", in_.strings);
  closeButton->setObjectName("close");
  connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
  addFooterWidget(closeButton);

  subscription_ = in_.store.subscribe([this](const SettingsState&) {
    // Empty while a page is being replaced and on the agent page, which has nothing to redraw from
    // the store.
    if (refreshPage_) refreshPage_();
  });
  // Comes after the footer and the pane are built, because showCategory looks up "reset" and uses
  // pane_ without testing for null.
  showCategory("display");
  closeButton->setFocus();
}

SettingsDialog::~SettingsDialog() {
  // Unsubscribing first keeps a store change from calling into a dialog that is being taken apart.
  in_.store.unsubscribe(subscription_);
  refreshPage_ = nullptr;
  controls_.reset();
}

void SettingsDialog::showCategory(const std::string& id) {
  const SettingsCategory* category = findSettingsCategory(id);
  // An unknown id leaves the present page and category as they are.
  if (!category) return;
  category_ = id;
  // A click toggles a checkable button, so clicking the open category would uncheck it; setting
  // the whole column again restores the mark.
  for (const auto& each : settingsCategories())
    if (auto* button =
            findChild<QPushButton*>(QString::fromStdString("cat-" + std::string(each.id))))
      button->setChecked(each.id == id);
  findChild<QWidget*>("reset")->setVisible(category->resettable);

  // The page before goes, with a capture it had running.
  refreshPage_ = nullptr;
  controls_.reset();
  // The old editor does not report its guard as off when it is destroyed. Left set, the flag would
  // block Escape on the next page.
  escapeGuard_ = false;
  // The page goes once the event that replaced it is over: its own language choice may be
  // what asked for a new one.
  if (QWidget* old = pane_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  if (id == "keymap") {
    // The last argument becomes the parent of the preset question, which is therefore not confined
    // to the scrolled page.
    auto* editor = new KeymapEditor(in_.store, in_.strings, in_.platform, parentWidget());
    connect(editor, &KeymapEditor::escapeGuardChanged, this,
            [this](bool on) { escapeGuard_ = on; });
    layout->addWidget(editor);
    refreshPage_ = [editor] { editor->refresh(); };
  } else if (id == "agent") {
    layout->addWidget(new AgentSettingsPage(in_.strings, in_.agent));
  } else {
    controls_ = std::make_unique<SettingsControls>(in_.store, in_.strings, *layout);
    if (id == "display") buildDisplayPage(*controls_);
    if (id == "input") buildInputPage(*controls_);
    if (id == "iso") buildIsoPage(*controls_, in_.toggles);
    if (id == "color") buildColorPage(*controls_);
    refreshPage_ = [controls = controls_.get()] { controls->refresh(); };
  }
  layout->addStretch(1);
  pane_->setWidget(page);
  page_ = page;
}

// Page labels get their text once, when they are built, so a new language needs a new page.
// category_ is empty until the first page is shown, and there is nothing to rebuild before that.
void SettingsDialog::changeEvent(QEvent* event) {
  Modal::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && !category_.empty()) {
    QWidget* focus = QApplication::focusWidget();
    // Checked before showCategory, which hides the old page and so takes the focus from it. The
    // focused control has no counterpart to return to, so the close button gets the focus.
    const bool focusInPage = page_ && focus && page_->isAncestorOf(focus);
    showCategory(category_);
    if (focusInPage) findChild<QWidget*>("close")->setFocus();
  }
}

// Only sends the request; hiding or destroying the dialog is left to whoever receives the signal.
void SettingsDialog::close() {
  emit closeRequested();
}

}  // namespace zek
