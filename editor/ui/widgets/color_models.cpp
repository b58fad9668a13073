/*
 * Converts between "#rrggbb" colours and positions on the picker's square and hue strip, and
 * formats those positions as text. positionOfColor and colorAtPosition are opposite directions of
 * one mapping and must branch on the mode alike: HSV uses the conversions here, and the other two
 * modes share OKHSL. Since channels are rounded to bytes on the way out, a position can shift
 * slightly on a round trip. The functions keep no state.
 */
#include "ui/widgets/color_models.hpp"

#include <algorithm>
#include <cmath>

#include "core/color/color_value.hpp"
#include "core/color/okhsl.hpp"
#include "core/util/rounding.hpp"

namespace zek {

namespace {
// Indexed by PickerMode in both directions, so the order must match the enum.
constexpr std::array<std::string_view, 3> kModeTexts = {"okhsl", "hsv", "rgb"};
// A hue of exactly 1 would fall in the same sector as 0, so the strip's end stops just short of
// it.
constexpr double kMaxHue = 0.999999;

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
std::string percent(double v) {
  return std::to_string(static_cast<long long>(roundHalfUp(100 * v))) + "%";
}
}  // namespace

std::optional<PickerMode> pickerModeFromText(std::string_view text) {
  for (std::size_t i = 0; i < kModeTexts.size(); ++i)
    if (kModeTexts[i] == text) return static_cast<PickerMode>(i);
  return std::nullopt;
}

std::string_view pickerModeText(PickerMode mode) {
  return kModeTexts[static_cast<int>(mode)];
}

Hsv rgbToHsv(int r, int g, int b) {
  const int max = std::max({r, g, b});
  const int min = std::min({r, g, b});
  const double d = max - min;
  double h = 0;
  if (d != 0) {
    if (max == r) {
      // Adding 6 before the remainder keeps hues on the blue side of red positive: (255, 0, 128)
      // gives -0.502 + 6 = 5.498, and after the division by 6 about 0.916.
      h = std::fmod((g - b) / d + 6, 6);
    } else if (max == g) {
      h = (b - r) / d + 2;
    } else {
      h = (r - g) / d + 4;
    }
    h /= 6;
  }
  // Black has no largest channel to divide by, so its saturation is 0. Greys have d = 0 and keep
  // hue 0.
  return {h, max == 0 ? 0 : d / max, max / 255.0};
}

// The hue circle is cut into six sectors: i picks the sector and f is the way through it. For h =
// 0.5 with s = v = 1, i is 3 and f is 0, so p = 0 and q = 1, giving {0, 255, 255}.
std::array<double, 3> hsvToRgb(double h, double s, double v) {
  const double i = std::floor(6 * h);
  const double f = 6 * h - i;
  const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  std::array<double, 3> rgb;
  // The wrap brings a hue of 1, where i is 6, back to sector 0, the same red as hue 0.
  switch (static_cast<int>(modNonNeg(i, 6.0))) {
    case 0:
      rgb = {v, t, p};
      break;
    case 1:
      rgb = {q, v, p};
      break;
    case 2:
      rgb = {p, v, t};
      break;
    case 3:
      rgb = {p, q, v};
      break;
    case 4:
      rgb = {t, p, v};
      break;
    default:
      rgb = {v, p, q};
      break;
  }
  for (double& c : rgb) c *= 255;
  return rgb;
}

PickerPosition positionOfColor(PickerMode mode, std::string_view color) {
  const Rgba c = unpackColor(parseHexColor(color));
  if (mode == PickerMode::Hsv) {
    const Hsv hsv = rgbToHsv(c.r, c.g, c.b);
    return {hsv.h, hsv.s, hsv.v};
  }
  const Okhsl o = rgbToOkhsl(c.r, c.g, c.b);
  return {o.h, clamp01(o.s), o.l};
}

std::string colorAtPosition(PickerMode mode, const PickerPosition& p) {
  if (mode == PickerMode::Hsv) {
    const auto rgb = hsvToRgb(p.h, p.x, p.y);
    return formatHexColor(packColor(toByte(rgb[0]), toByte(rgb[1]), toByte(rgb[2])));
  }
  const RgbBytes rgb = okhslToRgb(p.h, p.x, p.y);
  return formatHexColor(packColor(rgb.r, rgb.g, rgb.b));
}

SplitColor splitColorValue(std::string_view value) {
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  // Nine characters mean "#rrggbbaa": "#FF8800CC" splits into "#ff8800" and "cc". Other input
  // comes back whole in lower case, without being checked.
  if (lower.size() == 9 && lower[0] == '#') return {lower.substr(0, 7), lower.substr(7)};
  return {lower, ""};
}

double squareAxis(double offset, double length) {
  // An element without size yet gives 0 instead of a division by zero.
  return length > 0 ? clamp01(offset / length) : 0;
}

double stripHue(double offset, double length) {
  return std::min(squareAxis(offset, length), kMaxHue);
}

std::string squareValueText(PickerMode mode, const PickerPosition& p) {
  return "S " + percent(p.x) + " / " + (mode == PickerMode::Hsv ? "V " : "L ") + percent(p.y);
}

std::string hueValueText(double h) {
  return std::to_string(static_cast<long long>(roundHalfUp(360 * h))) + "°";
}

}  // namespace zek
