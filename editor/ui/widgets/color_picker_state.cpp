/*
 * Turns edits of the picker into colour text for the owner and decides when the position has to be
 * worked out anew. An edit returns its text and notes the colour part in last_, but leaves value_
 * as it was until the owner hands the new value back through setValue. That echo then matches
 * last_, so it refreshes value_ without recomputing the position.
 */
#include "ui/widgets/color_picker_state.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/color/color_value.hpp"
#include "core/util/rounding.hpp"

namespace zek {

ColorPickerState::ColorPickerState(PickerMode mode, std::string_view value)
    : mode_(mode), value_(splitColorValue(value)) {
  last_ = value_.color;
  position_ = positionOfColor(mode_, last_);
}

std::string ColorPickerState::hexText() const {
  std::string text =
      value_.color.substr(value_.color.empty() || value_.color[0] != '#' ? 0 : 1) + value_.alpha;
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return text;
}

void ColorPickerState::setValue(std::string_view value) {
  value_ = splitColorValue(value);
  // The alpha is already taken over here, so going from #11223380 to #112233ff updates value_ and
  // leaves the position alone.
  if (value_.color == last_) return;
  last_ = value_.color;
  position_ = positionOfColor(mode_, last_);
}

void ColorPickerState::setMode(PickerMode mode) {
  mode_ = mode;
  position_ = positionOfColor(mode_, value_.color);
}

std::string ColorPickerState::emitColor(const std::string& color) {
  last_ = color;
  return color + value_.alpha;
}

std::string ColorPickerState::pickSquare(double x, double y) {
  position_.x = x;
  position_.y = y;
  return emitColor(colorAtPosition(mode_, position_));
}

std::string ColorPickerState::pickHue(double h) {
  position_.h = h;
  return emitColor(colorAtPosition(mode_, position_));
}

std::string ColorPickerState::setChannel(int channel, int byte) {
  // The two other channels come from value_, not from last_. With #102030, channel 1 and byte 300
  // the bytes become 16, 255 and 48.
  Rgba c = unpackColor(parseHexColor(value_.color));
  int* channels[] = {&c.r, &c.g, &c.b};
  *channels[std::clamp(channel, 0, 2)] = std::clamp(byte, 0, 255);
  return emitColor(formatHexColor(packColor(c.r, c.g, c.b)));
}

std::optional<std::string> ColorPickerState::typeChannel(int channel, std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars skips no leading blanks and may stop early, so both " 12" and "12px" are refused.
  // The range is checked before the cast to int.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !isIntegral(number) || number < 0 || number > 255)
    return std::nullopt;
  return setChannel(channel, static_cast<int>(number));
}

std::optional<std::string> ColorPickerState::commitHex(std::string_view text) {
  std::string digits;
  for (unsigned char ch : text)
    if (ch != '#' && !std::isspace(ch)) digits += static_cast<char>(std::tolower(ch));
  const bool hex = std::all_of(digits.begin(), digits.end(),
                               [](unsigned char ch) { return std::isxdigit(ch) != 0; });
  if (!hex) return std::nullopt;
  if (digits.size() == 6) return emitColor(std::string("#").append(digits));
  // Eight digits bring their own alpha, so emitColor, which would append the old one, is bypassed:
  // 11223380 puts #112233 in last_ and returns all eight digits.
  if (digits.size() == 8) {
    last_ = std::string("#").append(digits, 0, 6);
    return std::string("#").append(digits);
  }
  return std::nullopt;
}

}  // namespace zek
