#pragma once
// What the colour picker remembers between edits: the mode, the position (so the hue of a
// grey stays where the user left it) and the last colour it emitted or received. Each edit
// answers the colour text to report, or none.
#include <optional>
#include <string>
#include <string_view>

#include "ui/widgets/color_models.hpp"

namespace zek {

class ColorPickerState {
 public:
  ColorPickerState(PickerMode mode, std::string_view value);

  PickerMode mode() const { return mode_; }
  const PickerPosition& position() const { return position_; }
  const SplitColor& value() const { return value_; }
  // The hex field's text when nobody is typing: colour and alpha without "#", upper case.
  std::string hexText() const;

  // A new incoming value; the position moves only when its colour part differs from the last.
  void setValue(std::string_view value);
  void setMode(PickerMode mode);

  std::string pickSquare(double x, double y);
  std::string pickHue(double h);
  // Channel 0..2 (R, G, B) set to a byte.
  std::string setChannel(int channel, int byte);
  // A number typed into a channel field: only an integer 0..255 counts.
  std::optional<std::string> typeChannel(int channel, std::string_view text);
  // The hex field committed: 6 digits keep the alpha, 8 set it, anything else is nothing.
  std::optional<std::string> commitHex(std::string_view text);

 private:
  std::string emitColor(const std::string& color);

  PickerMode mode_;
  SplitColor value_;
  std::string last_;
  PickerPosition position_;
};

}  // namespace zek
