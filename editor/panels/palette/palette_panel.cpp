/*
 * Builds the palette panel's fixed widgets once and then keeps them in step with the document.
 * Document changes and the panel's own controls both lead to refresh, which updates the count, the
 * colour slots, the variants, the boards and the ramps, and reports the indices in use. Which slot
 * is active, foreground or background, decides what the picker, the alpha slider and the
 * transparent button edit. The widgets have to exist before the first refresh, so building comes
 * before subscribing.
 */
#include "panels/palette/palette_panel.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "panels/common/panel_theme.hpp"
#include "panels/palette/palette_board.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/color_picker.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/panel_frame.hpp"
#include "ui/widgets/qt_text.hpp"
#include "ui/widgets/slider.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {

// One clipboard for the whole process, created empty on the first call, so panels of different
// documents share what was copied.
std::optional<PaletteColorClipboard>& PaletteColorClipboard::slot() {
  static std::optional<PaletteColorClipboard> clipboard;
  return clipboard;
}

namespace {

// Removes every widget and layout of a box's layout.
void clearBox(QWidget* box) {
  // Widgets are deleted later and not at once, because a rebuild can start from a click on a
  // button in this very box, whose handler is still running.
  while (QLayoutItem* item = box->layout()->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    if (item->layout()) {
      while (QLayoutItem* inner = item->layout()->takeAt(0)) {
        if (inner->widget()) inner->widget()->deleteLater();
        delete inner;
      }
    }
    // For a nested layout the item is the layout itself, so its contents are emptied first. Only
    // one level of nesting is handled: a layout inside a nested one would keep its widgets.
    delete item;
  }
}
}  // namespace

PalettePanel::PalettePanel(PalettePanelServices services, QWidget* parent)
    : QWidget(parent), s_(std::move(services)) {
  setObjectName("palette-panel");
  // A notice goes after 4 seconds unless setNoticeInterval says otherwise.
  noticeTimer_.setSingleShot(true);
  noticeTimer_.setInterval(4000);
  connect(&noticeTimer_, &QTimer::timeout, this, [this] { clearNotice(); });
  build();
  // The callback uses the panel, so the destructor has to end the subscription, and the document
  // must still exist at that time.
  subscription_ = s_.document.subscribe([this](const DocumentViewPtr&) { refresh(); });
  refresh();
}

PalettePanel::~PalettePanel() {
  s_.document.unsubscribe(subscription_);
}

std::string PalettePanel::t(std::string_view key) const {
  return s_.strings.text(key);
}
std::string PalettePanel::tf(std::string_view key,
                             const std::vector<strings::StringArg>& args) const {
  return s_.strings.format(key, args);
}
std::string PalettePanel::upper(std::string_view color) const {
  return qs(std::string(color)).toUpper().toStdString();
}

void PalettePanel::build() {
  stylePanel(*this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The count is a placeholder until the first refresh writes the real one.
  auto* frame = new PanelFrame(
      PanelFrameOptions{.title = QString(), .count = QStringLiteral("0/255"), .padded = false});
  outer->addWidget(frame);
  setKeyedText(frame->findChild<QLabel*>("panelTitle"), "palette.title", s_.strings);
  countLabel_ = frame->findChild<QLabel*>("panelCount");
  auto* content = new QWidget;
  layout_ = new QVBoxLayout(content);
  if (frame->body()->layout()) frame->body()->layout()->addWidget(content);
  layout_->setContentsMargins(6, 6, 6, 6);
  layout_->setSpacing(6);
  // Makes an empty box with its own layout and stores it in the given member. The rebuild methods
  // clear and refill such a box, which keeps its place among the fixed widgets.
  auto box = [&](QWidget*& slot, bool vertical) {
    slot = new QWidget;
    if (vertical)
      new QVBoxLayout(slot);
    else
      new QHBoxLayout(slot);
    slot->layout()->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(slot);
  };
  // The colours and preset boxes must be vertical, since their rebuild methods cast the layout to
  // QVBoxLayout.
  box(colorsBox_, true);
  picker_ = new ColorPicker(s_.settings, s_.strings, QStringLiteral("#000000"));
  picker_->onChange = [this](const QString& color) { setActiveColor(color.toStdString()); };
  layout_->addWidget(picker_);
  auto* alphaRow = new QHBoxLayout;
  alphaSlider_ = new Slider(100, 1, 100, 1);
  alphaSlider_->setObjectName("palette-alpha");
  setKeyedText(alphaSlider_, "palette.alphaAria", s_.strings, TextRole::AccessibleName);
  setKeyedText(alphaSlider_, "palette.alphaTitle", s_.strings, TextRole::ToolTip);
  alphaSlider_->onValueChange = [this](double n) {
    const std::string color = activeColor();
    // Transparent has no colour to give an alpha to, so black stands in: moving the slider to 50
    // from transparent gives half-opaque black.
    setActiveColor(palette_rules::withAlphaPercent(color == "transparent" ? "#000000" : color, n));
  };
  alphaValue_ = new QLabel;
  transparent_ = new QToolButton;
  setKeyedText(transparent_, "palette.transparent", s_.strings);
  transparent_->setObjectName("palette-transparent");
  transparent_->setCheckable(true);
  setKeyedText(transparent_, "palette.selectTransparent", s_.strings, TextRole::ToolTip);
  connect(transparent_, &QToolButton::clicked, this, [this] { setActiveColor("transparent"); });
  alphaRow->addWidget(alphaSlider_, 1);
  alphaRow->addWidget(alphaValue_);
  alphaRow->addWidget(transparent_);
  layout_->addLayout(alphaRow);
  box(variantsBox_, false);
  box(arrangeBox_, false);
  grid_ = new PaletteBoard(PaletteBoard::Kind::Grid, *this);
  layout_->addWidget(grid_);
  trayHeader_ = new QLabel;
  layout_->addWidget(trayHeader_);
  tray_ = new PaletteBoard(PaletteBoard::Kind::Tray, *this);
  layout_->addWidget(tray_);
  emptyHint_ = new QLabel;
  setKeyedText(emptyHint_, "palette.emptyHint", s_.strings);
  emptyHint_->setWordWrap(true);
  layout_->addWidget(emptyHint_);
  box(rampsBox_, true);
  box(presetBox_, true);
  // The notice line holds its place while empty (a line at least, or as much as a notice
  // took): a notice that goes moves nothing above or below it.
  noticeLabel_ = new QLabel;
  noticeLabel_->setObjectName("palette-notice");
  noticeLabel_->setTextFormat(Qt::PlainText);
  noticeLabel_->setWordWrap(true);
  noticeLabel_->setMinimumHeight(noticeLabel_->fontMetrics().lineSpacing());
  layout_->addWidget(noticeLabel_);
  layout_->addStretch(1);
  rebuildPresets();
}

// The colour of the slot being edited. Reading through here and writing through setActiveColor
// keeps the controls on the same slot.
std::string PalettePanel::activeColor() const {
  return slotFg_ ? s_.document.currentColor() : s_.document.backgroundColor();
}

void PalettePanel::setActiveColor(const std::string& color) {
  if (slotFg_)
    s_.document.setCurrentColor(color);
  else
    s_.document.setBackgroundColor(color);
  // Refreshing here makes the panel show the new colour without waiting for a document
  // notification.
  refresh();
}

std::optional<int> PalettePanel::currentIndex() const {
  return palette_rules::currentIndexOf((*s_.document.view()->palette), activeColor());
}

// The colours an action applies to: the selection if some of it still lies within the palette,
// else the active colour's index, else nothing. The check is needed because the palette can shrink
// while a selection is held.
std::vector<int> PalettePanel::targets() const {
  auto valid = palette_rules::validIndices(selection_.indices,
                                           static_cast<int>((*s_.document.view()->palette).size()));
  if (!valid.empty()) return valid;
  if (auto current = currentIndex()) return {*current};
  return {};
}

void PalettePanel::setSelection(palette_rules::Selection selection) {
  selection_ = std::move(selection);
  refresh();
}

void PalettePanel::showNotice(std::string text, bool error) {
  notice_ = Notice{std::move(text), error};
  noticeLabel_->setText(qs(notice_->text));
  noticeLabel_->setProperty("class", error ? "palette-notice error" : "palette-notice");
  // Its own sheet, over the panel's: an error in the theme's error colour (4.5 : 1).
  noticeLabel_->setStyleSheet(
      error ? QStringLiteral("color: %1;").arg(panelThemeFor(this).errorText.name()) : QString());
  // Starting a running timer restarts it, so a notice that replaces another gets its full time.
  if (noticeGoes_) noticeTimer_.start();
}

// Without a value notices stay until they are replaced or cleared. With one, a notice already on
// show gets the full new interval from now.
void PalettePanel::setNoticeInterval(std::optional<int> ms) {
  noticeGoes_ = ms.has_value();
  noticeTimer_.stop();
  if (ms) noticeTimer_.setInterval(*ms);
  if (ms && notice_) noticeTimer_.start();
}

void PalettePanel::clearNotice() {
  notice_.reset();
  noticeTimer_.stop();
  // The height is read before the text is cleared, and the minimum only grows: after a notice of
  // three lines the label keeps room for three.
  noticeLabel_->setMinimumHeight(std::max(noticeLabel_->minimumHeight(), noticeLabel_->height()));
  noticeLabel_->clear();
}

// Wraps the plain text as a failure, so that both overloads go through the same localization.
void PalettePanel::showResult(const std::optional<std::string>& error) {
  showResult(error ? std::optional<Failure>(fail(*error)) : std::nullopt);
}

// Success also clears an older notice, so an error doesn't outlive the next action that works.
void PalettePanel::showResult(const std::optional<Failure>& error) {
  if (!error) {
    clearNotice();
    return;
  }
  showNotice(s_.shell.localize(*error), true);
}

void PalettePanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event can arrive before the board exists, and then there is nothing to translate.
  if (event->type() != QEvent::LanguageChange || !grid_) return;
  // The parts skip their rebuild when their recorded values are unchanged, and a new language
  // changes few of those. Without forgetting them, refresh would leave texts in the old language.
  for (ShownState* part :
       {&colorsShown_, &variantsShown_, &boardsShown_, &arrangeShown_, &rampsShown_})
    part->forget();
  refresh();
  rebuildPresets();
}

// Brings the whole panel up to date and can be called at any time after build.
void PalettePanel::refresh() {
  const auto& palette = (*s_.document.view()->palette);
  // Index 0 isn't counted, so 17 entries show as 16/255; the lower bound keeps an empty palette at
  // 0.
  countLabel_->setText(
      QStringLiteral("%1/255").arg(std::max<int>(0, static_cast<int>(palette.size()) - 1)));
  rebuildColors();
  rebuildVariants();
  rebuildBoards();
  rebuildRamps();
  emptyHint_->setVisible(palette.size() <= 1);
  // The active colour comes first, followed by the selected ones without repeating it: active 4
  // with 2, 4 and 7 selected gives 4, 2, 7.
  std::vector<int> usage;
  if (auto current = currentIndex()) usage.push_back(*current);
  for (int i : palette_rules::validIndices(selection_.indices, static_cast<int>(palette.size()))) {
    if (usage.empty() || i != usage.front()) usage.push_back(i);
  }
  // Refresh also runs on document changes, so sending an unchanged list would only feed it back.
  // The list is stored before the call, so a refresh caused by the call finds it equal and stops
  // there.
  if (usage != lastTargets_) {
    lastTargets_ = usage;
    s_.document.setColorUsageIndices(usage);
  }
}

void PalettePanel::rebuildColors() {
  const std::string fg = s_.document.currentColor(), bg = s_.document.backgroundColor();
  const std::string swapHint = s_.shell.shortcutText(KeymapCommand::colorSwap);
  const auto index = currentIndex();
  std::optional<std::string> name;
  // The list of names can be shorter than the palette, so the index is checked against it
  // separately.
  if (index && *index < static_cast<int>(s_.document.view()->paletteNames.size()))
    name = s_.document.view()->paletteNames[*index];
  // The name of the active variant, or the base text if no variant matches. It is used in the edit
  // button's tooltip.
  std::string target = t("palette.variantBase");
  for (const auto& v : s_.document.view()->variants) {
    if (s_.document.view()->activeVariantId == v.id) target = v.name;
  }
  // These values stand for all that this method shows, the picker and the alpha row included. A
  // new input to the display has to be added here, or its changes would be skipped.
  if (!colorsShown_.changes(ShownText()
                            << fg << bg << slotFg_ << swapHint << index << name << target))
    return;
  clearBox(colorsBox_);
  auto* slotRow = new QHBoxLayout;
  auto slotButton = [&](bool isFg) {
    const std::string& color = isFg ? fg : bg;
    // Transparent isn't a colour the swatch can parse, so it gets no text and is marked as
    // transparent instead.
    auto* b = new SwatchButton(color == "transparent" ? QString() : qs(color), 28);
    b->setTransparent(color == "transparent", qs(t("palette.transparent")));
    b->setSelected(slotFg_ == isFg);
    b->setToolTip(qs(t(isFg ? "palette.fgSlot" : "palette.bgSlot")));
    b->setObjectName(isFg ? "palette-fg-slot" : "palette-bg-slot");
    connect(b, &QAbstractButton::clicked, this, [this, isFg] {
      slotFg_ = isFg;
      refresh();
    });
    slotRow->addWidget(b);
  };
  slotButton(false);
  slotButton(true);
  auto* swap = new QToolButton;
  swap->setText(QStringLiteral("⇄"));
  swap->setObjectName("palette-swap");
  swap->setToolTip(qs(tf("palette.swapColors", {swapHint})));
  connect(swap, &QToolButton::clicked, this, [this] {
    s_.document.swapColors();
    refresh();
  });
  slotRow->addWidget(swap);
  slotRow->addStretch(1);
  static_cast<QVBoxLayout*>(colorsBox_->layout())->addLayout(slotRow);

  const std::string color = activeColor();
  const bool clear = color == "transparent";
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(qs(t(slotFg_ ? "palette.fgTag" : "palette.bgTag"))));
  // A name given in the document wins; otherwise one is derived from the colour. Transparent has
  // its own label below and gets no name here.
  if (!name && !clear) name = colorNameOf(color);
  if (name) {
    auto* n = new QLabel(qs(*name));
    // Names are typed by the user, so markup in them must appear as plain characters.
    n->setTextFormat(Qt::PlainText);
    line->addWidget(n);
  }
  if (clear) {
    line->addWidget(new QLabel(qs(t("palette.transparent"))));
  } else if (index) {
    auto* idx = new QLabel(qs(tf("palette.idx", {*index})));
    idx->setObjectName("palette-idx");
    idx->setToolTip(qs(tf("palette.idxHint", {*index})));
    line->addWidget(idx);
    auto* edit = new QToolButton;
    edit->setText(QStringLiteral("✎"));
    edit->setObjectName("palette-edit-color");
    edit->setToolTip(qs(tf("palette.editColorHint", {target})));
    // Copied for the click handler, which runs long after this method's `index` is gone.
    const int i = *index;
    connect(edit, &QToolButton::clicked, this, [this, i] { openSlotEditor(i); });
    line->addWidget(edit);
  } else {
    // A colour that isn't in the palette has no slot, so it gets a hint in place of the index and
    // edit button.
    auto* un = new QLabel(qs(t("palette.unregistered")));
    un->setObjectName("palette-unregistered");
    un->setToolTip(qs(t("palette.unregisteredHint")));
    line->addWidget(un);
  }
  auto* text = new QLabel(clear ? qs(t("palette.transparent")) : qs(upper(color)));
  text->setObjectName("palette-color-text");
  line->addWidget(text);
  line->addStretch(1);
  static_cast<QVBoxLayout*>(colorsBox_->layout())->addLayout(line);

  // The picker has no state for transparent and shows black then.
  picker_->setValue(clear ? QStringLiteral("#000000") : qs(color));

  const int percent = clear ? 0 : palette_rules::alphaPercent(color);
  {
    QSignalBlocker block(alphaSlider_);
    // The slider stops at 1 while the label can read 0%, because 0 stands for transparent, which
    // has its own button.
    alphaSlider_->setNumber(std::max(1, percent));
  }
  alphaValue_->setText(QStringLiteral("%1%").arg(percent));
  transparent_->setChecked(clear);
}

}  // namespace zek
