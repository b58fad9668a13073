#pragma once
// The colour picker of the palette panel and the slot colour editor: model tabs (OKHSL, HSV,
// RGB) and a hex field, then a square and hue strip, or three channel rows in RGB mode. It
// reports every user edit through `onChange` and never emits on its own; the model is the
// shared setting picker.mode.
#include <QWidget>
#include <array>
#include <functional>

#include "ui/widgets/color_picker_state.hpp"
#include "ui/widgets/slider.hpp"

class QLineEdit;
class QPushButton;

namespace zek {

class SettingsStore;
namespace strings {
class StringTable;
}
using strings::StringTable;
class PickerSquare;
class HueStrip;

class ColorPicker : public QWidget {
 public:
  ColorPicker(SettingsStore& settings, const StringTable& strings, const QString& value,
              QWidget* parent = nullptr);
  ~ColorPicker() override;

  std::function<void(const QString&)> onChange;

  // The colour given by the owner ("#rrggbb" or "#rrggbbaa").
  void setValue(const QString& value);
  const ColorPickerState& state() const { return state_; }

  QPushButton* modeTab(PickerMode mode) const { return tabs_[static_cast<int>(mode)]; }
  QLineEdit* hexField() const { return hex_; }
  PickerSquare* square() const { return square_; }
  HueStrip* hueStrip() const { return strip_; }
  Slider* channelSlider(int channel) const { return channelSliders_[channel]; }
  QLineEdit* channelField(int channel) const { return channelFields_[channel]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseMode(PickerMode mode);
  void applyMode(PickerMode mode);
  void report(const std::optional<std::string>& color);
  void refresh();
  void commitHex();

  SettingsStore& settings_;
  const StringTable& strings_;
  ColorPickerState state_;
  int subscription_ = 0;
  bool typing_ = false;
  std::array<QPushButton*, 3> tabs_{};
  QLineEdit* hex_ = nullptr;
  PickerSquare* square_ = nullptr;
  HueStrip* strip_ = nullptr;
  QWidget* rgbRows_ = nullptr;
  std::array<Slider*, 3> channelSliders_{};
  std::array<QLineEdit*, 3> channelFields_{};
};

}  // namespace zek
