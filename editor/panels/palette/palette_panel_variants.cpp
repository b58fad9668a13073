// The variant row (chips, renaming, the chip menu, the delete question) and the ramps section.
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "panels/palette/palette_panel.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/qt_text.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {

namespace {

// A chip that reports clicks, double-clicks and its menu.
class Chip : public QToolButton {
 public:
  // Either callback may stay empty: the base chip sets neither, and ramp chips set just onMenu.
  std::function<void()> onDoubleClick;
  std::function<void(QPoint)> onMenu;

 protected:
  // The base handler is not called, because Qt's default treats a double-click as another press,
  // which would lead to a second click signal.
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (onDoubleClick) onDoubleClick();
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    // Accepting stops the request here, so the parent widget does not open a menu of its own for
    // the same click.
    event->accept();
    if (onMenu) onMenu(event->globalPos());
  }
};

// takeAt hands over the layout item, so it is deleted here, while its widget goes through
// deleteLater: a rebuild can start from a click on one of these very widgets, whose handler is
// then still running. Stretches have no widget and lose just the item.
void clearRow(QWidget* box) {
  while (QLayoutItem* item = box->layout()->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
}

void openMenuAt(QWidget* anchor, QPoint globalPos, std::vector<ContextMenuItem> items) {
  auto provider = ContextMenuProvider::of(anchor);
  if (provider.ok())
    (*provider)->open(anchor->window()->mapFromGlobal(globalPos), std::move(items));
}

// A rename field: Enter and leaving commit, Escape ends without a change.
QLineEdit* renameField(const std::string& name,
                       std::function<void(const std::string&, bool)> commit,
                       std::function<void()> cancel) {
  auto* field = new QLineEdit(qs(name));
  field->selectAll();
  // Shared by the three ways out, so that one rename ends once. On Enter, Qt sends returnPressed
  // and then editingFinished: the first commits with true, the second finds the flag set and
  // returns. Leaving the field sends editingFinished alone and commits with false.
  auto done = std::make_shared<bool>(false);
  QObject::connect(field, &QLineEdit::returnPressed, field, [field, commit, done] {
    if (*done) return;
    *done = true;
    commit(field->text().toStdString(), true);
  });
  QObject::connect(field, &QLineEdit::editingFinished, field, [field, commit, done] {
    if (*done) return;
    *done = true;
    commit(field->text().toStdString(), false);
  });
  // Setting the flag before cancel matters because removing the field can take its focus away, and
  // the editingFinished that follows would otherwise commit the text. The field is the filter's
  // parent and deletes it.
  field->installEventFilter(new EscapeFilter(field, [done, cancel] {
    *done = true;
    cancel();
  }));
  return field;
}
}  // namespace

EscapeFilter::EscapeFilter(QObject* parent, std::function<void()> onEscape)
    : QObject(parent), onEscape_(std::move(onEscape)) {}

// Returning true consumes Escape, so neither the watched widget nor its parents see the key. Other
// events go on unchanged.
bool EscapeFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    onEscape_();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// Rebuilds the whole row from the document's view, but only when something it shows has changed.
// Whatever the row displays must also go into the fingerprint; a value left out would stay stale
// on screen. The palette size is in it because the override counter at the end uses it.
void PalettePanel::rebuildVariants() {
  auto& c = s_.document;
  ShownText shown;
  shown << c.view()->activeVariantId << renamingVariant_
        << static_cast<int>((*c.view()->palette).size());
  for (const auto& v : c.view()->variants) shown << v.id << v.name << v.overrides;
  // Leaving an unchanged row alone also keeps an open rename field, with its half-typed text and
  // focus, through unrelated refreshes.
  if (!variantsShown_.changes(std::move(shown))) return;
  clearRow(variantsBox_);
  // The cast relies on variantsBox_ having been given a horizontal layout when the panel was
  // built.
  auto* row = static_cast<QHBoxLayout*>(variantsBox_->layout());
  variantsBox_->setAccessibleName(qs(t("palette.variantsAria")));
  auto* base = new Chip;
  base->setText(qs(t("palette.variantBase")));
  base->setObjectName("palette-variant-base");
  base->setToolTip(qs(t("palette.variantBaseHint")));
  base->setCheckable(true);
  base->setChecked(!c.view()->activeVariantId);
  connect(base, &QToolButton::clicked, this, [this] { clickVariant(std::nullopt); });
  row->addWidget(base);
  for (const auto& v : c.view()->variants) {
    // The variant being renamed shows a text field in place of its chip.
    if (renamingVariant_ == v.id) {
      const std::string id = v.id;
      auto* field = renameField(
          v.name,
          [this, id](const std::string& text, bool enter) { commitVariantRename(id, text, enter); },
          [this] {
            renamingVariant_.reset();
            // The rebuild deletes the field that is still handling Escape, so it waits until the
            // event loop runs again.
            QTimer::singleShot(0, this, [this] { refresh(); });
          });
      field->setObjectName("palette-variant-rename");
      field->setAccessibleName(qs(t("palette.variantRename")));
      row->addWidget(field);
      // Focus is set once the row is complete. With the field as the timer's context, the call is
      // dropped if the field is deleted first.
      QTimer::singleShot(0, field, [field] { field->setFocus(); });
      continue;
    }
    auto* chip = new Chip;
    chip->setText(qs(v.name));
    chip->setObjectName(qs("palette-variant-" + v.id));
    chip->setCheckable(true);
    chip->setChecked(c.view()->activeVariantId == v.id);
    chip->setToolTip(qs(tf("palette.variantChipHint", {v.name, v.overrides})));
    // The callbacks outlive this loop and may outlive the view's entry, so they hold their own
    // copy of the id.
    const std::string id = v.id;
    connect(chip, &QToolButton::clicked, this, [this, id] { clickVariant(id); });
    chip->onDoubleClick = [this, id] { startVariantRename(id); };
    chip->onMenu = [this, id](QPoint at) { openVariantMenu(id, at); };
    row->addWidget(chip);
  }
  auto* add = new QToolButton;
  add->setText(QStringLiteral("+"));
  add->setObjectName("palette-variant-add");
  add->setToolTip(qs(t("palette.variantAdd")));
  add->setAccessibleName(qs(t("palette.variantAdd")));
  // With 15 variants the button still works, with 16 it is disabled. addVariant still handles a
  // refusal by itself, since the variant menu calls it too.
  add->setEnabled(c.view()->variants.size() < 16);
  connect(add, &QToolButton::clicked, this, [this] { addVariant(); });
  row->addWidget(add);
  if (c.view()->activeVariantId) {
    auto* shift = new QToolButton;
    shift->setText(QStringLiteral("HSL"));
    shift->setObjectName("palette-variant-shift");
    shift->setToolTip(qs(t("palette.shiftOpen")));
    connect(shift, &QToolButton::clicked, this, [this] { openShiftPopover(); });
    row->addWidget(shift);
    int overrides = 0;
    for (const auto& v : c.view()->variants) {
      if (v.id == *c.view()->activeVariantId) overrides = v.overrides;
    }
    // Slot 0 is left out of the total: a palette of 17 entries with 3 overrides gives 3 and 16.
    // The max keeps an empty palette from giving -1.
    auto* count = new QLabel(
        qs(tf("palette.variantOverrides",
              {overrides, std::max<int>(0, static_cast<int>((*c.view()->palette).size()) - 1)})));
    count->setToolTip(qs(t("palette.variantOverridesHint")));
    row->addWidget(count);
  }
  row->addStretch(1);
}

// Makes the variant active, or the base row when id is empty, and leaves the refresh to the
// caller. The explanatory notice appears at the first switch to a variant; going to the base row
// does not use it up.
void PalettePanel::commitVariant(const std::optional<std::string>& id) {
  s_.document.paletteActions().setActiveVariant(id);
  if (id && !firstSwitchShown_) {
    firstSwitchShown_ = true;
    showNotice(t("palette.variantFirstSwitch"), false);
  }
}

void PalettePanel::clickVariant(const std::optional<std::string>& id) {
  commitVariant(id);
  refresh();
}

// If no variant could be added, a notice is shown and the panel's state stays as it was. Otherwise
// the refresh at the end shows the new variant with its rename field open.
void PalettePanel::addVariant() {
  auto id = s_.document.paletteActions().addVariant();
  if (!id) {
    showNotice(t("palette.variantLimit"), true);
    return;
  }
  // Remembered so that commitVariantRename can tell a first naming from a later rename.
  justCreatedVariant_ = *id;
  renamingVariant_ = *id;
  // Shares its flag with commitVariant, so the notice appears once, whichever of the two comes
  // first.
  if (!firstSwitchShown_) {
    firstSwitchShown_ = true;
    showNotice(t("palette.variantFirstSwitch"), false);
  }
  refresh();
}

void PalettePanel::startVariantRename(const std::string& id) {
  renamingVariant_ = id;
  refresh();
}

// Ends a rename begun by addVariant or startVariantRename. Called from the field's own signals, it
// puts off the refresh that removes the field until they have returned.
void PalettePanel::commitVariantRename(const std::string& id, const std::string& text,
                                       bool fromEnter) {
  renamingVariant_.reset();
  const std::string trimmed = qs(text).trimmed().toStdString();
  // A name of blanks is dropped and the variant keeps the name it had.
  if (!trimmed.empty()) {
    if (auto error = s_.document.paletteActions().renameVariant(id, trimmed)) showResult(error);
  }
  // Must be worked out before the next line clears the mark. Enter on a just created variant goes
  // straight on to the shift popover; leaving the field, or renaming an older variant, does not.
  const bool openShift = fromEnter && justCreatedVariant_ == id;
  if (justCreatedVariant_ == id) justCreatedVariant_.reset();
  QTimer::singleShot(0, this, [this, openShift] {
    refresh();
    if (openShift) openShiftPopover();
  });
}

// Name and override count are copied for the heading and the delete question. An unknown id gives
// an empty name and 0.
void PalettePanel::openVariantMenu(const std::string& id, QPoint globalPos) {
  std::string name;
  int overrides = 0;
  for (const auto& v : s_.document.view()->variants) {
    if (v.id == id) {
      name = v.name;
      overrides = v.overrides;
    }
  }
  std::vector<ContextMenuItem> items;
  items.push_back(ContextMenuItem::heading(qs(tf("palette.variantMenuLabel", {name, overrides}))));
  items.push_back({.label = qs(t("palette.variantRename")),
                   .onSelect = [this, id] { startVariantRename(id); }});
  items.push_back({.label = qs(t("palette.shiftOpen")), .onSelect = [this, id] {
                     // openShiftPopover works on the active variant, so this one has to be made
                     // active first.
                     commitVariant(id);
                     refresh();
                     openShiftPopover();
                   }});
  items.push_back({.label = qs(t("palette.variantDuplicate")), .onSelect = [this, id] {
                     // addVariant takes no source, so the variant to duplicate is made active
                     // before the call.
                     commitVariant(id);
                     addVariant();
                   }});
  items.push_back(ContextMenuItem::separator());
  items.push_back(
      {.label = qs(t("common.delete")), .danger = true, .onSelect = [this, id, name, overrides] {
         // Choosing delete in the menu just opens a question; the variant goes when the dialog's
         // own delete button is pressed.
         std::vector<ConfirmAction> actions;
         actions.push_back({qs(t("common.delete")), ActionKind::Danger, false, [this, id] {
                              closeDialog();
                              showResult(s_.document.paletteActions().deleteVariant(id));
                              refresh();
                            }});
         actions.push_back(
             {qs(t("dialog.common.cancel")), ActionKind::Default, true, [this] { closeDialog(); }});
         auto* dialog = new ConfirmDialog(window(), qs(tf("palette.variantDeleteTitle", {name})),
                                          qs(tf("palette.variantDeleteBody", {overrides})),
                                          std::move(actions));
         dialog->setObjectName("palette-variant-delete");
         showDialog(dialog);
       }});
  openMenuAt(this, globalPos, std::move(items));
}

// Works like rebuildVariants: fingerprint first, then a full rebuild. Of the selection just the
// count goes in, since addRampFromSelection reads the indices at click time; swapping one selected
// colour for another needs no new widgets.
void PalettePanel::rebuildRamps() {
  auto& c = s_.document;
  const auto selected = palette_rules::validIndices(selection_.indices,
                                                    static_cast<int>((*c.view()->palette).size()));
  ShownText shown;
  shown << c.activeRampId() << renamingRamp_ << static_cast<int>(selected.size());
  for (const auto& ramp : c.view()->ramps) {
    shown << ramp.id << ramp.name << static_cast<int>(ramp.colors.size());
    for (const auto& color : ramp.colors) shown << color;
    shown << (ramp.cycle && ramp.cycle->enabled);
    // Direction and step time feed the badge, so a change in either has to cause a rebuild.
    if (ramp.cycle) shown << ramp.cycle->direction << ramp.cycle->stepMs;
  }
  if (!rampsShown_.changes(std::move(shown))) return;
  clearRow(rampsBox_);
  // With no ramps and fewer than two selected colours there is nothing to show or to do, and the
  // section is hidden.
  rampsBox_->setVisible(!c.view()->ramps.empty() || selected.size() >= 2);
  auto* column = static_cast<QVBoxLayout*>(rampsBox_->layout());
  auto* header = new QWidget;
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->addWidget(new QLabel(qs(t("palette.ramps"))));
  headerRow->addStretch(1);
  if (selected.size() >= 2) {
    auto* blend = new QToolButton;
    blend->setText(qs(t("palette.genRampShort")));
    blend->setObjectName("palette-gen-ramp");
    blend->setToolTip(qs(t("palette.genRampHint")));
    connect(blend, &QToolButton::clicked, this, [this] { openRampGenerator(); });
    auto* add = new QToolButton;
    add->setText(qs(t("palette.addRamp")));
    add->setObjectName("palette-add-ramp");
    add->setToolTip(qs(tf("palette.addRampHint", {static_cast<int>(selected.size())})));
    connect(add, &QToolButton::clicked, this, [this] { addRampFromSelection(); });
    headerRow->addWidget(blend);
    headerRow->addWidget(add);
  }
  column->addWidget(header);
  static const std::pair<const char*, const char*> kGlyphs[] = {
      {"forward", "→"}, {"reverse", "←"}, {"pingpong", "⇄"}};
  for (const auto& ramp : c.view()->ramps) {
    auto* rowWidget = new QWidget;
    rowWidget->setObjectName(qs("palette-ramp-" + ramp.id));
    rowWidget->setProperty("data-active", c.activeRampId() == ramp.id);
    rowWidget->setToolTip(qs(tf("palette.rampHint", {ramp.name})));
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    const std::string id = ramp.id;
    if (renamingRamp_ == ramp.id) {
      // The Enter flag is ignored here: unlike a new variant, a named ramp has no follow-up step.
      auto* field = renameField(
          ramp.name, [this, id](const std::string& text, bool) { commitRampRename(id, text); },
          [this] {
            renamingRamp_.reset();
            QTimer::singleShot(0, this, [this] { refresh(); });
          });
      field->setObjectName("palette-ramp-rename");
      row->addWidget(field);
      QTimer::singleShot(0, field, [field] { field->setFocus(); });
    } else {
      auto* name = new Chip;
      name->setText(qs(ramp.name));
      name->setCheckable(true);
      name->setChecked(c.activeRampId() == ramp.id);
      connect(name, &QToolButton::clicked, this, [this, id] { clickRamp(id); });
      // No double-click handler is set, so a ramp rename starts from this menu or right after the
      // ramp is added.
      name->onMenu = [this, id](QPoint at) { openRampMenu(id, at); };
      row->addWidget(name);
    }
    if (ramp.cycle && ramp.cycle->enabled) {
      QString glyph;
      // A direction that is not in the table leaves the glyph empty; the badge and its tooltip
      // with the step time are still added.
      for (const auto& [dir, g] : kGlyphs) {
        if (ramp.cycle->direction == dir) glyph = QString::fromUtf8(g);
      }
      auto* badge = new QLabel(glyph);
      badge->setToolTip(qs(tf("palette.cycleBadgeHint", {ramp.cycle->stepMs})));
      row->addWidget(badge);
    }
    for (const auto& color : ramp.colors) row->addWidget(new SwatchButton(qs(color), 14));
    row->addStretch(1);
    column->addWidget(rowWidget);
  }
}

// A second click on the active ramp makes none active: with A active, clicking A clears it and
// clicking B switches to B.
void PalettePanel::clickRamp(const std::string& id) {
  auto& c = s_.document;
  c.setActiveRampId(c.activeRampId() == id ? std::nullopt : std::optional<std::string>(id));
  refresh();
}

void PalettePanel::addRampFromSelection() {
  const auto selected = palette_rules::validIndices(
      selection_.indices, static_cast<int>((*s_.document.view()->palette).size()));
  // On success the selection is cleared and the refresh opens the new ramp's rename field. On
  // failure the selection stays, so the user can change it and try again.
  if (auto id = s_.document.paletteActions().addRamp(selected)) {
    selection_ = {};
    renamingRamp_ = *id;
  }
  refresh();
}

void PalettePanel::commitRampRename(const std::string& id, const std::string& text) {
  renamingRamp_.reset();
  const std::string trimmed = qs(text).trimmed().toStdString();
  for (const auto& ramp : s_.document.view()->ramps) {
    // An empty or unchanged name makes no rename call, so confirming the old name causes no edit.
    if (ramp.id == id && !trimmed.empty() && trimmed != ramp.name)
      showResult(s_.document.paletteActions().renameRamp(id, trimmed));
  }
  QTimer::singleShot(0, this, [this] { refresh(); });
}

void PalettePanel::openRampMenu(const std::string& id, QPoint globalPos) {
  std::string name;
  for (const auto& ramp : s_.document.view()->ramps) {
    if (ramp.id == id) name = ramp.name;
  }
  std::vector<ContextMenuItem> items;
  items.push_back(ContextMenuItem::heading(qs(name)));
  items.push_back({.label = qs(t("palette.rampRename")), .onSelect = [this, id] {
                     renamingRamp_ = id;
                     refresh();
                   }});
  items.push_back(
      {.label = qs(t("palette.rampCycle")), .onSelect = [this, id] { openCycleDialog(id); }});
  items.push_back(ContextMenuItem::separator());
  // A ramp is deleted at once, whereas deleting a variant asks first.
  items.push_back({.label = qs(t("common.delete")), .danger = true, .onSelect = [this, id] {
                     s_.document.paletteActions().deleteRamp(id);
                     refresh();
                   }});
  openMenuAt(this, globalPos, std::move(items));
}

}  // namespace zek
