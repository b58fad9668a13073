/*
 * Shows the current tool's options as a row of widgets built from a state that is handed in.
 * setState either rebuilds the row, when structureKey no longer matches the stored key, or runs
 * the updaters over the widgets in place. rebuild walks the sections from toolOptionSections and
 * gives each an OptionsBuilder, whose helpers make the widgets. Toggles and steppers work out the
 * wanted value from the state and send it out; they change look only when a new state comes back.
 * One event filter serves both the sideways scrolling and the closing of the brush library.
 */
#include "panels/options/tool_options_bar.hpp"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <initializer_list>

#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/options/options_builder.hpp"
#include "panels/options/options_rules.hpp"
#include "ui/widgets/escape_guard.hpp"

namespace zek {

// Like the other helpers, this makes the widget without a parent; adding it to the row puts it
// under the bar's content, which deletes it on the next rebuild.
QLabel* OptionsBuilder::label(std::string_view key) {
  auto* l = new QLabel(text(key) + ":");
  row->addWidget(l);
  return l;
}

void OptionsBuilder::divider() {
  auto* d = new QFrame;
  d->setProperty("class", "divider");
  d->setFixedSize(1, 16);
  row->addWidget(d);
}

SegmentedControl* OptionsBuilder::segmented(std::string_view ariaKey) {
  auto* s = new SegmentedControl(text(ariaKey));
  row->addWidget(s);
  return s;
}

// The button keeps no on/off value of its own. `on` reads it from the state, both for the look and
// for the value a click sends.
QPushButton* OptionsBuilder::toggle(const QString& label, const QString& title,
                                    std::function<bool(const ToolOptionsState&)> on,
                                    std::function<void(bool)> onClick) {
  auto* t = new QPushButton(label);
  t->setProperty("class", "toggle");
  t->setToolTip(title);
  // A button without a label would have no name for assistive tools, so its title stands in.
  t->setAccessibleName(label.isEmpty() ? title : label);
  t->setCursor(Qt::PointingHandCursor);
  row->addWidget(t);
  QObject::connect(t, &QPushButton::clicked, t,
                   [&bar = bar, on, onClick] { onClick(!on(bar.state())); });
  update([t, on](const ToolOptionsState& s) {
    const bool pressed = on(s);
    // Restyles only on a real change. A style sheet doesn't react to a changed property by itself,
    // hence the explicit restyle. An unset property reads as false, so a toggle that starts off
    // needs no work.
    if (t->property("active").toBool() != pressed) {
      t->setProperty("active", pressed);
      t->setAccessibleDescription(pressed ? "pressed" : QString());
      restyle(t);
      retintThemedIcons(*t);
    }
  });
  return t;
}

// A minus button, the value and a plus button in one widget. `value` reads the current number from
// the state, `format` words it and `send` passes on a new one. addBrushSize relies on the group
// being a single widget added last to the row.
void OptionsBuilder::stepper(const QString& title, const QString& downAria, const QString& upAria,
                             int min, int max, std::function<int(const ToolOptionsState&)> value,
                             std::function<QString(int)> format, std::function<void(int)> send) {
  auto* group = new QWidget;
  group->setToolTip(title);
  auto* h = new QHBoxLayout(group);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  auto* down = new QPushButton(QString::fromUtf8("\u2212"));
  auto* up = new QPushButton(QString::fromUtf8("\uff0b"));
  auto* shown = new QLabel;
  // The name by which addBrushSize finds this label to make it the scrub handle.
  shown->setObjectName("value");
  shown->setMinimumWidth(22);
  shown->setAlignment(Qt::AlignCenter);
  for (auto* b : {down, up}) b->setProperty("class", "mini");
  down->setAccessibleName(downAria);
  up->setAccessibleName(upAria);
  h->addWidget(down);
  h->addWidget(shown);
  h->addWidget(up);
  row->addWidget(group);
  // Steps from the state's value at click time and stops at the limit: with a range of 1 to 8, up
  // at 7 sends 8. The updater below disables a button once its limit is reached.
  QObject::connect(down, &QPushButton::clicked, down,
                   [&bar = bar, value, send, min] { send(std::max(min, value(bar.state()) - 1)); });
  QObject::connect(up, &QPushButton::clicked, up,
                   [&bar = bar, value, send, max] { send(std::min(max, value(bar.state()) + 1)); });
  update([=](const ToolOptionsState& s) {
    const int v = value(s);
    shown->setText(format(v));
    down->setEnabled(v > min);
    up->setEnabled(v < max);
  });
}

ToolOptionsBar::ToolOptionsBar(const strings::StringTable& strings, QWidget* parent)
    : QWidget(parent), strings_(&strings) {
  setObjectName("toolOptions");
  stylePanel(*this);
  setFixedHeight(36);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(8, 4, 8, 4);
  row_->setSpacing(0);
  // A narrow window scrolls the bar sideways (the wheel over it too) rather than growing to
  // hold every section.
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(false);
  // Wheel events over the sections arrive at the viewport, so the filter sits there and not on the
  // bar.
  scroll_->viewport()->installEventFilter(this);
  row_->addWidget(scroll_);
  rebuild();
}

// Closing the library also takes this bar off the application's event filters while its members
// still exist.
ToolOptionsBar::~ToolOptionsBar() {
  closeLibrary();
}

// The pictures of the segments are drawn in the theme's ink, so a new theme draws the bar again;
// a new language words it again.
void ToolOptionsBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) closeLibrary();
  // `row_` is tested because styling the panel in the constructor can cause a change event before
  // there is a layout to build into.
  if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) && row_)
    rebuild();
}

void ToolOptionsBar::setStrings(const strings::StringTable& strings) {
  strings_ = &strings;
  closeLibrary();
  rebuild();
}

// Joins the values that decide which widgets exist or how they are first drawn; a difference means
// a rebuild. A pen with a round brush, solid inks, no ramp, no tiling, two fonts, no missing text
// and brush id b1 gives "pen|-|solid|solid|solid|-|-|2|-|b1". Values that updaters show in place,
// such as the brush size, stay out, since a rebuild would cut off a size drag or typing in the
// text field.
std::string ToolOptionsBar::structureKey(const ToolOptionsState& s) const {
  const bool custom = s.brushes.pen.kind == "custom";
  std::string key = s.tool;
  key += custom ? "|c" : "|-";
  for (const std::string* ink : {&s.inks.inks.pen, &s.inks.inks.fill, &s.inks.inks.shape}) {
    key += '|';
    key += *ink;
  }
  if (s.ramp) {
    key += "|r";
    key += s.ramp->name;
    key += s.ramp->first;
    key += s.ramp->last;
  } else {
    key += "|-";
  }
  key += s.tile ? "|t" : "|-";
  key += '|';
  key += std::to_string(s.fonts.size());
  key += s.textMissing.empty() ? "|-" : "|m";
  key += '|';
  key += s.brushes.pen.brushId;
  return key;
}

void ToolOptionsBar::setState(const ToolOptionsState& state) {
  // Must be worked out before `state_` is overwritten, as it compares the old tool with the new
  // one.
  const bool leftPen = state_.tool == "pen" && state.tool != "pen";
  state_ = state;
  if (leftPen) closeLibrary();
  if (structureKey(state_) != key_) {
    rebuild();
  } else {
    refresh();
  }
  // A library that is still open is built again from the new state. After leaving the pen it is
  // already closed, so nothing reopens.
  if (library_) buildLibrary();
}

void ToolOptionsBar::refresh() {
  for (auto& u : updaters_) u(state_);
}

void ToolOptionsBar::rebuild() {
  // The updaters hold plain pointers to the old widgets, so they go before those widgets do.
  updaters_.clear();
  customSegment_ = nullptr;
  if (content_) {
    // takeWidget hands the old content back, as setWidget would otherwise delete it on the spot.
    // With deleteLater it lives until control returns to the event loop, so a button whose click
    // led to this rebuild is not destroyed during its own signal.
    scroll_->takeWidget();
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget;
  auto* row = new QHBoxLayout(content_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Recorded along with the build, so the next setState compares against what the row was really
  // built from.
  key_ = structureKey(state_);
  OptionsBuilder b{*this, row, state_};
  const bool custom = state_.brushes.pen.kind == "custom";
  int gradientPart = 0, textPart = 0;
  for (const OptionItem& item : toolOptionSections(state_.tool, custom)) {
    if (item.dividerBefore) b.divider();
    switch (item.section) {
      case OptionSection::Name: {
        auto* name = new QLabel(b.text(toolNameKey(state_.tool)));
        QFont f = name->font();
        f.setBold(true);
        name->setFont(f);
        row->addWidget(name);
        break;
      }
      case OptionSection::BrushShape:
        addBrushShape(b);
        break;
      case OptionSection::BrushSize:
        addBrushSize(b);
        break;
      case OptionSection::Ink:
        // Tools other than the pen and the fill share the shapes' ink.
        addInk(b, state_.tool == "pen" ? "pen" : state_.tool == "fill" ? "fill" : "shape");
        break;
      case OptionSection::Alpha:
        addAlpha(b);
        break;
      case OptionSection::PixelPerfect:
        addPixelPerfect(b);
        break;
      case OptionSection::Symmetry:
        addSymmetry(b);
        break;
      case OptionSection::Tile:
        addTile(b);
        break;
      case OptionSection::FillAllLayers:
        addFillAllLayers(b);
        break;
      case OptionSection::GradientSource:
      case OptionSection::GradientBands:
      case OptionSection::GradientReverse:
        // The count, not the section, tells addGradient what to add, so the order in
        // toolOptionSections matters; the same goes for the text sections below.
        addGradient(b, gradientPart++);
        break;
      case OptionSection::TextField:
      case OptionSection::TextFont:
      case OptionSection::TextScale:
      case OptionSection::TextSpacing:
      case OptionSection::TextLeading:
      case OptionSection::TextMissing:
        addText(b, textPart++);
        break;
      case OptionSection::SelectionMode:
        addSelectionMode(b);
        break;
      case OptionSection::WandContiguous:
        addWandToggles(b, true);
        break;
      case OptionSection::WandAllLayers:
        addWandToggles(b, false);
        break;
      case OptionSection::MoveScope:
        addMoveScope(b);
        break;
      case OptionSection::Stairs:
        addStairs(b);
        break;
    }
  }
  row->addStretch(1);
  // Put in place once whole, so every section shows with it.
  scroll_->setWidget(content_);
  content_->setAutoFillBackground(false);
  // The segments' icons were drawn before they were in the window: now in its theme's ink.
  retintThemedIcons(*content_);
}

// Looks in the bar first and then in the open library, and returns the first widget whose
// accessible name, tooltip or button text equals `name`, or null.
QWidget* ToolOptionsBar::control(const QString& name) const {
  QList<QWidget*> roots{content_};
  if (library_) roots.push_back(library_);
  for (QWidget* root : roots) {
    if (!root) continue;
    for (QWidget* w : root->findChildren<QWidget*>()) {
      // isHidden is true only for widgets hidden explicitly, so controls are also found while the
      // window itself isn't on screen.
      if (w->isHidden()) continue;
      if (w->accessibleName() == name || w->toolTip() == name) return w;
      if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() == name) return w;
    }
  }
  return nullptr;
}

void ToolOptionsBar::toggleLibrary() {
  if (library_) {
    closeLibrary();
    return;
  }
  buildLibrary();
}

// Does nothing when the library is closed, so callers needn't check. The pointer is cleared at
// once although deletion is deferred, so later events and control() no longer see the old widget.
void ToolOptionsBar::closeLibrary() {
  if (!library_) return;
  qApp->removeEventFilter(this);
  libraryEscape_.reset();
  library_->hide();
  library_->deleteLater();
  library_ = nullptr;
  renamingBrush_ = false;
}

bool ToolOptionsBar::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // Comes before the library test, since scrolling works with the library closed too.
  if (scroll_ && watched == scroll_->viewport() && type == QEvent::Wheel) {
    const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
    QScrollBar* bar = scroll_->horizontalScrollBar();
    // Uses the horizontal movement if there is any, else the vertical. A usual wheel notch of 120
    // moves the bar by 60 px.
    bar->setValue(bar->value() - (delta.x() ? delta.x() : delta.y()) / 2);
    return true;
  }
  if (!library_) return false;
  if (type == QEvent::MouseButtonPress) {
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    auto inside = [&](QWidget* w) { return w && w->rect().contains(w->mapFromGlobal(global)); };
    // A press on the custom segment is left alone: closing here would make the click that follows
    // find no library and open it again.
    if (!inside(library_) && !inside(customSegment_)) closeLibrary();
  } else if ((watched == window() &&
              (type == QEvent::Resize || type == QEvent::WindowDeactivate)) ||
             type == QEvent::ApplicationDeactivate) {
    closeLibrary();
  }
  // The event is passed on, so the press that closes the library still reaches the widget under
  // it.
  return false;
}

}  // namespace zek
