// The preset picker: the built-in palettes by group, each with its colours; a footer that
// describes the hovered, focused or chosen palette with its credit; Up and Down move through
// the whole list; it opens above its trigger (below it near the window's top).
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "panels/palette/palette_panel.hpp"
#include "panels/palette/palette_popover.hpp"
#include "panels/palette/picker_place.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/qt_text.hpp"

namespace zek {
namespace {

// All the colours side by side in one picture, each at least a pixel wide.
QPixmap colourStrip(const std::vector<std::string>& colors, int width, int height) {
  // With no colours the loop never runs, so nothing divides by zero and the strip stays
  // transparent.
  QPixmap strip(width, height);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  const int n = static_cast<int>(colors.size());
  for (int i = 0; i < n; ++i) {
    // Both edges come from the same integer formula, so neighbouring bars meet without gaps: 3
    // colours over 160 pixels give 0-53, 53-106 and 106-160. With more colours than pixels, bars
    // share a pixel and the later colour covers the earlier one.
    const int x0 = i * width / n, x1 = std::max(x0 + 1, (i + 1) * width / n);
    p.fillRect(x0, 0, x1 - x0, height, QColor(qs(colors[static_cast<std::size_t>(i)])));
  }
  return strip;
}

// Shared by the event filter and the footer's describe function. The list and options vectors run
// in parallel, and an option's presetIndex property is its position in both. The list holds
// addresses of elements of builtInPalettes(), so those must outlive the picker.
struct PickerState {
  std::vector<const PalettePreset*> list;
  std::vector<QToolButton*> options;
  int chosen = -1;
  std::optional<int> hovered, focused;
  QLabel* strip = nullptr;
  QLabel* name = nullptr;
  QLabel* credit = nullptr;

  // Hover wins over focus, and focus over the chosen palette. The last resort is 0, which is not a
  // valid index for an empty list, so a caller has to test for that first.
  int described() const {
    if (hovered) return *hovered;
    if (focused) return *focused;
    return chosen >= 0 ? chosen : 0;
  }
};

// Hover, focus and the arrow keys of the options.
class PickerWatch : public QObject {
 public:
  PickerWatch(QObject* parent, std::shared_ptr<PickerState> state, std::function<void()> describe)
      : QObject(parent), state_(std::move(state)), describe_(std::move(describe)) {}

  // Apart from the two arrow keys, events are only observed: returning false lets the button
  // handle them as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QVariant index = watched->property("presetIndex");
    if (!index.isValid()) return false;
    const int i = index.toInt();
    switch (event->type()) {
      case QEvent::Enter:
        state_->hovered = i;
        break;
      case QEvent::Leave:
        // Cleared only while it still names this option, so a late Leave cannot wipe out the hover
        // that another option has just set.
        if (state_->hovered == i) state_->hovered.reset();
        break;
      case QEvent::FocusIn:
        state_->focused = i;
        break;
      case QEvent::FocusOut:
        if (state_->focused == i) state_->focused.reset();
        break;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
        // The step starts from the palette the footer describes, not from the one with focus: with
        // the pointer on option 4 and the focus on option 1, Down steps from 4.
        const int next =
            palette_rules::steppedOption(state_->described(), key == Qt::Key_Up ? -1 : 1,
                                         static_cast<int>(state_->options.size()));
        // A hover left in place would take precedence in described() and hide the newly focused
        // option.
        state_->hovered.reset();
        // Set before setFocus(), because that call sends FocusOut to the old option through this
        // same filter. By then focused no longer equals the old index, so it is not reset.
        state_->focused = next;
        state_->options[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
        describe_();
        return true;
      }
      default:
        return false;
    }
    describe_();
    return false;
  }

 private:
  std::shared_ptr<PickerState> state_;
  std::function<void()> describe_;
};

}  // namespace

// Works as a toggle: a call while this picker is already open closes it and builds nothing.
void PalettePanel::openPresetPicker(QWidget* trigger) {
  if (popover_ && popover_->objectName() == "palette-preset-picker") {
    setPopover(nullptr);
    return;
  }
  auto* pop = new PalettePopover(window(), qs(t("palette.presetAria")), QString());
  pop->setObjectName("palette-preset-picker");
  pop->setAccessibleDescription("listbox");
  auto* body = static_cast<QVBoxLayout*>(pop->body()->layout());
  auto state = std::make_shared<PickerState>();
  QPointer<PalettePopover> alive = pop;
  // Acts only while this popover is still the panel's current one, so a late callback cannot close
  // another that has taken its place.
  auto close = [this, alive] {
    if (alive && popover_ == alive) setPopover(nullptr);
  };

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* listBox = new QWidget;
  auto* list = new QVBoxLayout(listBox);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(2);
  const std::pair<const char*, const char*> groups[] = {
      {"basic", "palette.presetGroupBasic"},
      {"hardware", "palette.presetGroupHardware"},
      {"community", "palette.presetGroupCommunity"}};
  // The outer loop fixes the order on screen. A heading is added at the first palette found for
  // its group, so an empty group shows none, and a palette whose group is not in this table is not
  // listed.
  for (const auto& [group, label] : groups) {
    bool any = false;
    for (const auto& p : builtInPalettes()) {
      if (p.group != group) continue;
      if (!any) list->addWidget(new QLabel(qs(t(label))));
      any = true;
      // Taken before the push_back calls below, so it equals the position the palette and its
      // button are about to get.
      const int index = static_cast<int>(state->list.size());
      auto* option = new QToolButton;
      option->setText(qs(tf("palette.presetOption", {p.name, static_cast<int>(p.colors.size())})));
      option->setObjectName(qs("palette-preset-" + p.id));
      option->setProperty("presetIndex", index);
      option->setCheckable(true);
      option->setChecked(p.id == presetId_);
      option->setFocusPolicy(Qt::StrongFocus);
      option->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      option->setIcon(colourStrip(p.colors, 160, 8));
      option->setIconSize(QSize(160, 8));
      option->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      if (p.id == presetId_) state->chosen = index;
      const std::string id = p.id;
      connect(option, &QToolButton::clicked, pop, [this, id, alive] {
        if (!alive) return;
        presetId_ = id;
        setPopover(nullptr);
        // Postponed to the event loop, so the presets are rebuilt after this click handler has
        // returned. Passing the panel as context drops the call if the panel is destroyed first.
        QTimer::singleShot(0, this, [this] { rebuildPresets(); });
      });
      state->list.push_back(&p);
      state->options.push_back(option);
      list->addWidget(option);
    }
  }
  scroll->setWidget(listBox);
  scroll->setMaximumHeight(320);
  body->addWidget(scroll);

  auto* footer = new QWidget;
  footer->setObjectName("palette-preset-footer");
  auto* column = new QVBoxLayout(footer);
  column->setContentsMargins(0, 4, 0, 0);
  state->strip = new QLabel;
  state->name = new QLabel;
  state->name->setObjectName("palette-preset-footer-name");
  state->name->setTextFormat(Qt::PlainText);
  state->credit = new QLabel;
  state->credit->setObjectName("palette-preset-footer-credit");
  state->credit->setTextFormat(Qt::PlainText);
  state->credit->setProperty("dim", true);
  column->addWidget(state->strip);
  column->addWidget(state->name);
  column->addWidget(state->credit);
  body->addWidget(footer);

  // The credit has three cases: hidden without a source, the author's credit with a source and an
  // author, and the "none" wording with a source but no author.
  auto describe = [this, state] {
    if (state->list.empty()) return;
    const PalettePreset& p = *state->list[static_cast<std::size_t>(state->described())];
    state->strip->setPixmap(colourStrip(p.colors, 200, 10));
    state->name->setText(
        qs(tf("palette.presetOption", {p.name, static_cast<int>(p.colors.size())})));
    state->credit->setVisible(p.source.has_value());
    state->credit->setText(p.source ? qs(p.author ? tf("palette.presetCredit", {*p.author})
                                                  : t("palette.presetCreditNone"))
                                    : QString());
  };
  auto* watch = new PickerWatch(pop, state, describe);
  for (QToolButton* option : state->options) option->installEventFilter(watch);
  // Fills the footer before adjustSize() below, so that the strip and texts count in the measured
  // size.
  describe();

  pop->onOutside = [alive, trigger, close] {
    if (!alive) return;
    // A press on the trigger is left alone. Closing here would clear popover_, and a call from the
    // trigger's click would then open a new picker instead of closing this one.
    if (trigger && trigger->rect().contains(trigger->mapFromGlobal(QCursor::pos()))) return;
    close();
  };
  pop->onEscape = close;
  pop->onWindowChange = close;
  setPopover(pop);
  // Measured first, then placed by the rule.
  pop->adjustSize();
  QWidget* frame = pop->parentWidget();
  // move() takes coordinates of the popover's parent, so the trigger's corner is mapped into that
  // widget, which has to be an ancestor of the trigger.
  const QPoint at = trigger->mapTo(frame, QPoint(0, 0));
  const auto spot =
      palette_rules::presetPickerSpot({at.x(), at.y(), trigger->width(), trigger->height()},
                                      pop->width(), pop->height(), frame->width(), frame->height());
  pop->move(spot.x, spot.y);
  pop->show();
  pop->raise();
  // Runs after show(), when the options have been laid out. With no chosen palette the list stays
  // at its top.
  if (state->chosen >= 0)
    scroll->ensureWidgetVisible(state->options[static_cast<std::size_t>(state->chosen)]);
}

}  // namespace zek
