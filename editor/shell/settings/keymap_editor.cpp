/*
 * Builds the shortcut rows once, then only rewrites their texts from the store in refresh(). A
 * click on a key button starts a capture, which installs an application-wide event filter; the
 * next usable key press goes through filterKey to captured, which writes the override to the store
 * and ends the capture. A preset click opens a question first and patches the store only when it
 * is confirmed. Both states feed guardChanged, which tells the dialog when Escape belongs to this
 * page.
 */
#include "shell/settings/keymap_editor.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/dialogs/dialog_parts.hpp"
#include "shell/settings/settings_rules.hpp"
#include "ui/keymap/key_combo_text.hpp"
#include "ui/keymap/qt_key_event.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek {

namespace {

// The order of the groups on the page. KeymapGroup::none is left out, so its commands get no row.
constexpr KeymapGroup kGroups[] = {KeymapGroup::app,    KeymapGroup::file,     KeymapGroup::edit,
                                   KeymapGroup::select, KeymapGroup::view,     KeymapGroup::tool,
                                   KeymapGroup::brush,  KeymapGroup::symmetry, KeymapGroup::color,
                                   KeymapGroup::layer,  KeymapGroup::timeline};

struct Reserved {
  const char* key;
  const char* keys;
};
constexpr Reserved kReserved[] = {{"settings.keymap.reservedEnter", "↩"},
                                  {"settings.keymap.reservedEscape", "Esc"},
                                  {"settings.keymap.reservedSpace", "Space"},
                                  {"settings.keymap.reservedArrows", "← → ↑ ↓"}};

// The constructor names the row parts with this and refresh() finds them by the same name, so both
// must use the same prefixes. The id is passed with its length and need not end in a zero.
QString partName(const char* prefix, KeymapCommand command) {
  return QString(prefix) +
         QString::fromUtf8(keymapCommandId(command).data(), int(keymapCommandId(command).size()));
}

bool springLoaded(KeymapCommand command) {
  for (KeymapCommand spring : springLoadedCommands())
    if (spring == command) return true;
  return false;
}

}  // namespace

// Every key press goes to the capture while it runs, before any other listener.
class KeymapEditor::CaptureFilter : public QObject {
 public:
  // A filter on the application sees an event before the widget it is meant for, so a capture
  // works wherever the focus is.
  explicit CaptureFilter(KeymapEditor& editor) : editor_(editor) { qApp->installEventFilter(this); }
  ~CaptureFilter() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return editor_.filterKey(event); }

 private:
  KeymapEditor& editor_;
};

KeymapEditor::KeymapEditor(SettingsStore& store, const strings::StringTable& strings,
                           KeyPlatform platform, QWidget* dialogParent)
    : store_(store), strings_(strings), platform_(platform), dialogParent_(dialogParent) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  const auto tr = [&](std::string_view key) { return qtext(strings_.text(key)); };

  auto* presets = new QWidget;
  auto* presetRow = new QHBoxLayout(presets);
  presetRow->setContentsMargins(0, 0, 0, 0);
  presetRow->addWidget(plainLabel(tr("settings.keymap.preset")), 1);
  for (auto [id, labelKey] : {std::pair{"zek", "settings.keymap.presetZek"},
                              std::pair{"aseprite", "settings.keymap.presetAseprite"}}) {
    auto* button = new Button(tr(labelKey), {ButtonVariant::Secondary, ButtonSize::Sm});
    button->setObjectName(QString("preset-") + id);
    connect(button, &QPushButton::clicked, this,
            [this, id = id, labelKey = labelKey] { askPreset(id, labelKey); });
    presetRow->addWidget(button);
  }
  page->addWidget(presets);

  for (KeymapGroup group : kGroups) {
    QLabel* head = plainLabel(tr(keymapGroupLabelKey(group)));
    head->setObjectName("section");
    head->setStyleSheet("font-weight: 600; margin-top: 8px;");
    page->addWidget(head);
    // The whole command list is walked once per group, so the rows follow kGroups first and the
    // command list's own order within a group.
    for (const auto& info : keymapCommands()) {
      if (info.group != group) continue;
      auto* row = new QWidget;
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 0, 0, 0);
      auto* texts = new QVBoxLayout;
      texts->addWidget(plainLabel(tr(info.labelKey)));
      if (springLoaded(info.command))
        texts->addWidget(plainLabel(tr("settings.keymap.springHint")));
      // The conflict and alias labels start empty; the refresh() at the end of the constructor
      // fills or hides them.
      QLabel* conflict = plainLabel({});
      conflict->setObjectName(partName("conflict-", info.command));
      conflict->setProperty("error", true);
      texts->addWidget(conflict);
      QLabel* alias = plainLabel({});
      alias->setObjectName(partName("alias-", info.command));
      texts->addWidget(alias);
      line->addLayout(texts, 1);
      auto* key = new Button({}, {ButtonVariant::Secondary, ButtonSize::Sm});
      key->setObjectName(partName("key-", info.command));
      key->setAccessibleName(
          qtext(strings_.format("settings.keymap.rebindAria", {strings_.text(info.labelKey)})));
      connect(key, &QPushButton::clicked, this, [this, command = info.command] {
        // A second click on the capturing row cancels. A click on another row moves the capture
        // there, without an endCapture in between.
        if (capturing_ == command) return endCapture();
        startCapture(command);
      });
      line->addWidget(key);
      page->addWidget(row);
    }
  }
  QLabel* fnNote = plainLabel(tr("settings.keymap.fnKeyNote"));
  fnNote->setObjectName("fnKeyNote");
  page->addWidget(fnNote);

  QLabel* reservedHead = plainLabel(tr("settings.keymap.reservedTitle"));
  reservedHead->setObjectName("section");
  page->addWidget(reservedHead);
  for (const auto& reserved : kReserved) {
    const std::string keys = platformKeyText(reserved.keys, platform_);
    page->addWidget(labelledRow(tr(reserved.key), {plainLabel(QString::fromStdString(keys))}));
  }
  page->addWidget(plainLabel(tr("settings.keymap.reservedNote")));
  refresh();
}

KeymapEditor::~KeymapEditor() {
  // The filter holds a reference to this editor, so it goes first. The question is made with
  // dialogParent_, not with this widget, so it has to be deleted here; the QPointer is null if it
  // is already gone.
  filter_.reset();
  if (question_) delete question_.data();
}

// Reads the keymap afresh from the store, so it has to run after a change to the bindings and
// after a change of capturing_, which decides the text on the key button.
void KeymapEditor::refresh() {
  const Keymap keymap(store_.extras(), platform_);
  const auto conflicts = keymapConflicts(keymap.bindings());
  for (const auto& info : keymapCommands()) {
    // These commands have no row, so the findChild calls below would give null for them.
    if (info.group == KeymapGroup::none) continue;
    const auto& bindings = keymap.bindings(info.command);
    auto* conflict = findChild<QLabel*>(partName("conflict-", info.command));
    // The conflict list is indexed by the command's enum value.
    const auto other = conflicts[static_cast<std::size_t>(info.command)];
    conflict->setVisible(other.has_value());
    if (other)
      conflict->setText(qtext(strings_.format(
          "settings.keymap.conflict", {strings_.text(keymapCommandInfo(*other).labelKey)})));
    auto* alias = findChild<QLabel*>(partName("alias-", info.command));
    std::string more;
    // Starts at the second binding: with A, B and C the alias line gets "B / C", and with A alone
    // it is hidden.
    for (std::size_t i = 1; i < bindings.size(); ++i)
      more += (i > 1 ? " / " : "") + formatKeyCombo(bindings[i], platform_);
    alias->setVisible(bindings.size() > 1);
    alias->setText(qtext(strings_.format("settings.keymap.alias", {more})));
    auto* key = findChild<Button*>(partName("key-", info.command));
    key->setText(capturing_ == info.command ? qtext(strings_.text("settings.keymap.capturing"))
                                            : qtext(keymap.display(info.command)));
  }
  findChild<QLabel*>("fnKeyNote")
      ->setVisible(platform_ == KeyPlatform::mac && hasBareFunctionKey(keymap.bindings()));
}

void KeymapEditor::startCapture(KeymapCommand command) {
  capturing_ = command;
  // When the capture moves from one row to another the filter is already there and stays; only
  // capturing_ changes.
  if (!filter_) filter_ = std::make_unique<CaptureFilter>(*this);
  refresh();
  guardChanged();
}

void KeymapEditor::endCapture() {
  capturing_.reset();
  // filterKey can get here from inside the filter's own eventFilter, so nothing that runs after
  // this on that path may touch the filter object.
  filter_.reset();
  refresh();
  guardChanged();
}

// True swallows the event. The filter exists only while capturing_ is set, which captured relies
// on.
bool KeymapEditor::filterKey(QEvent* event) {
  // Qt sends this ahead of a key press that may be a shortcut. Accepting it makes Qt deliver the
  // key as an ordinary KeyPress; otherwise a combination already in use would run its action and
  // not be captured.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  event->accept();
  // Escape is tested before the combination is read, with or without modifiers, so it cancels and
  // cannot itself be bound here.
  if (key.key() == Qt::Key_Escape) {
    endCapture();
    return true;
  }
  // A press that yields no combination is swallowed too, and the capture goes on waiting.
  if (auto binding = keyComboFromEvent(keyEventFromQt(key))) captured(*binding);
  return true;
}

void KeymapEditor::captured(const std::string& binding) {
  // Copied out first, because endCapture clears capturing_. The new binding is merged with the
  // command's present ones, so the keymap is read from the store just before the write.
  const KeymapCommand command = *capturing_;
  const Keymap keymap(store_.extras(), platform_);
  store_.setExtras({keymapOverride(command, capturedBindings(keymap.bindings(command), binding))});
  endCapture();
}

void KeymapEditor::askPreset(const char* presetId, const char* labelKey) {
  // A capture still running would swallow the keys meant for the question.
  if (capturing_) endCapture();
  const std::string id = presetId;
  const auto close = [this] {
    // close runs from the question's own callbacks, so the deletion waits for the event loop.
    // question_ is cleared at once, so that guardChanged already counts the question as gone.
    if (question_) question_->deleteLater();
    question_ = nullptr;
    guardChanged();
  };
  std::vector<ConfirmAction> actions{
      {qtext(strings_.text("dialog.common.cancel")), ActionKind::Default, false, close},
      {qtext(strings_.text("settings.keymap.presetApply")), ActionKind::Primary, true,
       [this, id, close] {
         store_.setExtras(keymapPresetPatch(id));
         close();
       }}};
  question_ = new ConfirmDialog(
      dialogParent_, qtext(strings_.text("settings.keymap.preset")),
      qtext(strings_.format("settings.keymap.presetConfirm", {strings_.text(labelKey)})),
      std::move(actions));
  question_->setObjectName("presetQuestion");
  question_->onDismiss = close;
  guardChanged();
}

// Emits only when the combined state changes. Moving a capture between rows emits nothing; a
// preset click during a capture emits false from endCapture, then true once the question is open.
void KeymapEditor::guardChanged() {
  const bool guarded = capturing_.has_value() || question_;
  if (guarded == guarded_) return;
  guarded_ = guarded;
  emit escapeGuardChanged(guarded);
}

}  // namespace zek
