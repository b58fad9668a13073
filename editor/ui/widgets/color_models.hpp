#pragma once
// The colour picker's three models: the square-and-strip position of a colour in HSV or
// OKHSL (RGB mode keeps the OKHSL position), and the colour at a position.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zek {

enum class PickerMode { Okhsl, Hsv, Rgb };

// "okhsl", "hsv", "rgb"; anything else is none.
std::optional<PickerMode> pickerModeFromText(std::string_view text);
std::string_view pickerModeText(PickerMode mode);

struct Hsv {
  double h = 0, s = 0, v = 0;  // each 0..1
};

Hsv rgbToHsv(int r, int g, int b);
// Channels 0..255, unrounded.
std::array<double, 3> hsvToRgb(double h, double s, double v);

// h: hue, x: saturation, y: value (HSV) or lightness (OKHSL); each 0..1.
struct PickerPosition {
  double h = 0, x = 0, y = 0;
  friend bool operator==(const PickerPosition&, const PickerPosition&) = default;
};

PickerPosition positionOfColor(PickerMode mode, std::string_view color);
// "#rrggbb": each channel rounded half up and clamped to 0..255.
std::string colorAtPosition(PickerMode mode, const PickerPosition& position);

// A colour value split into "#rrggbb" and its alpha digits ("" when it has none), lower case.
struct SplitColor {
  std::string color;
  std::string alpha;
};
SplitColor splitColorValue(std::string_view value);

// A point in an element of that size, as a 0..1 fraction across (x) and up (y).
double squareAxis(double offset, double length);
// The strip's hue at that offset from the top: clamped to 0..1, never a full turn.
double stripHue(double offset, double length);

// "S 40% / V 75%" (L in place of V for OKHSL) and "210°".
std::string squareValueText(PickerMode mode, const PickerPosition& position);
std::string hueValueText(double h);

}  // namespace zek
