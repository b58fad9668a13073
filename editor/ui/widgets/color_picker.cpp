/*
 * Builds the colour picker's widgets and keeps them in step with one shared state_. User input
 * goes to state_, whose answer passes through report: a colour is announced through onChange, and
 * in either case refresh redraws the controls from the state. Values set from outside go through
 * setValue, which refreshes without announcing. The mode is also kept in the settings store, and a
 * subscription applies changes made elsewhere. Because refresh writes to the controls that report
 * input, it has to avoid triggering their handlers and overwriting text that is being typed.
 */
#include "ui/widgets/color_picker.hpp"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "core/color/color_value.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/picker_surfaces.hpp"
#include "ui/widgets/qt_text.hpp"
#include "ui/widgets/slider.hpp"

namespace zek {
namespace {

// Indexed by PickerMode, as the tab buttons are, so the order must match the enum.
constexpr std::array<const char*, 3> kModeLabels = {"OKHSL", "HSV", "RGB"};
constexpr std::array<const char*, 3> kChannelLetters = {"R", "G", "B"};

// A setting that is not a string, or names no known mode, falls back to OKHSL.
PickerMode modeSetting(const SettingsStore& settings) {
  const auto& value = settings.setting("picker.mode");
  return value.is_string()
             ? pickerModeFromText(value.get<std::string>()).value_or(PickerMode::Okhsl)
             : PickerMode::Okhsl;
}

}  // namespace

ColorPicker::ColorPicker(SettingsStore& settings, const StringTable& strings, const QString& value,
                         QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      strings_(strings),
      state_(modeSetting(settings), value.toStdString()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);  // the panel around it gives the margins
  auto* top = new QHBoxLayout;
  top->setSpacing(4);
  auto* tabList = new QWidget(this);
  setKeyedText(tabList, "picker.modeAria", strings_, TextRole::AccessibleName);
  auto* tabRow = new QHBoxLayout(tabList);
  tabRow->setContentsMargins(0, 0, 0, 0);
  tabRow->setSpacing(2);
  // A button group is exclusive by default, so checking one tab in refresh unchecks the others.
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    tabs_[i] = new QPushButton(kModeLabels[i], tabList);
    tabs_[i]->setCheckable(true);
    group->addButton(tabs_[i]);
    tabRow->addWidget(tabs_[i]);
    connect(tabs_[i], &QPushButton::clicked, this,
            [this, i] { chooseMode(static_cast<PickerMode>(i)); });
  }
  top->addWidget(tabList);
  top->addStretch();
  top->addWidget(new QLabel("#", this));
  hex_ = new QLineEdit(this);
  setKeyedText(hex_, "picker.hexAria", strings_, TextRole::AccessibleName);
  // Room for six digits however narrow the picker's column (eight scroll).
  hex_->setMinimumWidth(hex_->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDD")) + 12);
  hex_->installEventFilter(this);
  // textEdited fires for the user's edits but not for setText, so refresh can fill the field
  // without marking it as being typed in.
  connect(hex_, &QLineEdit::textEdited, this, [this] { typing_ = true; });
  // This fires on Enter and again when the focus leaves; commitHex ignores the call when nothing
  // was typed since the last commit.
  connect(hex_, &QLineEdit::editingFinished, this, [this] { commitHex(); });
  top->addWidget(hex_);
  layout->addLayout(top);

  auto* surfaces = new QHBoxLayout;
  square_ = new PickerSquare(this);
  square_->onPick = [this](double x, double y) { report(state_.pickSquare(x, y)); };
  strip_ = new HueStrip(this);
  setKeyedText(strip_, "picker.hueAria", strings_, TextRole::AccessibleName);
  strip_->onPick = [this](double h) { report(state_.pickHue(h)); };
  surfaces->addWidget(square_, 1);
  surfaces->addWidget(strip_);
  layout->addLayout(surfaces);

  rgbRows_ = new QWidget(this);
  auto* rows = new QVBoxLayout(rgbRows_);
  for (int c = 0; c < 3; ++c) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(kChannelLetters[c], rgbRows_));
    channelSliders_[c] = new Slider(0, 0, 255, 1, rgbRows_);
    channelSliders_[c]->setAccessibleName(kChannelLetters[c]);
    // valueChanged also fires when code sets the value, which is why refresh blocks the slider's
    // signals.
    connect(channelSliders_[c], &QSlider::valueChanged, this,
            [this, c](int byte) { report(state_.setChannel(c, byte)); });
    channelFields_[c] = new QLineEdit(rgbRows_);
    channelFields_[c]->setAccessibleName(
        qs(strings_.format("picker.channelValueAria", {kChannelLetters[c]})));
    // Reports on each edit, not just at the end, so the colour follows the typing.
    connect(channelFields_[c], &QLineEdit::textEdited, this,
            [this, c](const QString& text) { report(state_.typeChannel(c, text.toStdString())); });
    // A typed value that was not taken gives way to the channel's value once the edit ends.
    connect(channelFields_[c], &QLineEdit::editingFinished, this, [this, c] {
      channelFields_[c]->setText(QString::number(channelSliders_[c]->value()));
    });
    row->addWidget(channelSliders_[c], 1);
    row->addWidget(channelFields_[c]);
    rows->addLayout(row);
  }
  layout->addWidget(rgbRows_);

  // Comparing modes first skips changes to other settings and the echo of a mode this picker has
  // already applied.
  subscription_ = settings_.subscribe([this](const auto&) {
    const PickerMode mode = modeSetting(settings_);
    if (mode != state_.mode()) applyMode(mode);
  });
  // The first fill comes last because refresh touches every control created above.
  applyMode(state_.mode());
}

ColorPicker::~ColorPicker() {
  // A field holding the focus finishes its edit while QWidget's destructor deletes it, when this
  // picker's own members are gone: its handlers must not run then.
  if (hex_) hex_->disconnect(this);
  for (QLineEdit* field : channelFields_)
    if (field) field->disconnect(this);
  // The subscribed callback captures this picker, so it must be gone before the picker is.
  settings_.unsubscribe(subscription_);
}

void ColorPicker::setValue(const QString& value) {
  state_.setValue(value.toStdString());
  refresh();
}

void ColorPicker::chooseMode(PickerMode mode) {
  // If storing the setting has already run the subscription, the modes are equal by the next line
  // and the mode is not applied twice.
  settings_.setSetting("picker.mode", std::string(pickerModeText(mode)));
  if (mode != state_.mode()) applyMode(mode);
}

void ColorPicker::applyMode(PickerMode mode) {
  state_.setMode(mode);
  refresh();
}

// No colour means there is nothing to announce, but the refresh still runs, so controls return to
// what the state holds. onChange may be unset.
void ColorPicker::report(const std::optional<std::string>& color) {
  if (color && onChange) onChange(qs(*color));
  refresh();
}

void ColorPicker::refresh() {
  const PickerMode mode = state_.mode();
  tabs_[static_cast<int>(mode)]->setChecked(true);
  const bool rgb = mode == PickerMode::Rgb;
  square_->setVisible(!rgb);
  strip_->setVisible(!rgb);
  rgbRows_->setVisible(rgb);
  square_->setAccessibleName(qs(
      strings_.text(mode == PickerMode::Hsv ? "picker.squareAriaHsv" : "picker.squareAriaOkhsl")));
  square_->present(mode, state_.position());
  strip_->present(mode, state_.position().h);
  // While the user is typing, their unfinished text stays; commitHex and Escape clear the flag
  // first so that the field is filled again.
  if (!typing_) hex_->setText(qs(state_.hexText()));
  const Rgba c = unpackColor(parseHexColor(state_.value().color));
  const int bytes[] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    // Without the blocker, setting a slider would call report, which refreshes again and could
    // announce a colour the user did not pick.
    const QSignalBlocker quiet(channelSliders_[i]);
    channelSliders_[i]->setValue(bytes[i]);
    // A focused field keeps its text, so an unfinished number is not rewritten under the caret;
    // editingFinished puts the channel's value back later.
    if (!channelFields_[i]->hasFocus()) channelFields_[i]->setText(QString::number(bytes[i]));
    // The track shows what moving this one slider would do, with the other channels held: for (10,
    // 20, 30) the red track runs from (0, 20, 30) to (255, 20, 30).
    int low[] = {c.r, c.g, c.b}, high[] = {c.r, c.g, c.b};
    low[i] = 0;
    high[i] = 255;
    channelSliders_[i]->setTrackBackground(
        QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)")
            .arg(qs(formatHexColor(packColor(low[0], low[1], low[2]))),
                 qs(formatHexColor(packColor(high[0], high[1], high[2])))));
  }
}

void ColorPicker::commitHex() {
  if (!typing_) return;
  // Cleared before reporting, so that the refresh at its end can replace the typed text with the
  // state's own.
  typing_ = false;
  report(state_.commitHex(hex_->text().toStdString()));
}

bool ColorPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == hex_) {
    // The selection waits for the next turn of the event loop, because a mouse press that gives
    // the focus places the caret afterwards and would clear it. Using hex_ as context drops the
    // call if the field is deleted first.
    if (event->type() == QEvent::FocusIn)
      QTimer::singleShot(0, hex_, [this] { hex_->selectAll(); });
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && typing_) {
      // Escape gives up the typed text and restores the state's. The event is consumed here so
      // that the same key press does nothing further; with nothing typed, Escape passes on as
      // usual.
      typing_ = false;
      refresh();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zek
