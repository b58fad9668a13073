#pragma once
// Colour texts of the canvas ("#rrggbb" or "#rrggbbaa") and the fixed colours it draws with.
#include <string>
#include <string_view>

namespace zek {

struct CanvasRgba {
  int r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const CanvasRgba&, const CanvasRgba&) = default;
};

// The six digits after "#" and the optional two alpha digits (255 when absent); anything
// unreadable is opaque black.
CanvasRgba splitColorText(std::string_view text);

// The text with its alpha multiplied by `factor` (rounded half up, held to 0–255), written as
// two lower-case digits after the first seven characters.
std::string scaleAlpha(std::string_view text, double factor);

namespace canvas_colors {
inline constexpr std::string_view ink = "#14141A";
inline constexpr std::string_view white = "#FFFFFF";
inline constexpr std::string_view accent = "#5E78B4";
inline constexpr std::string_view alert = "#D6584E";
inline constexpr std::string_view floatBorder = "#E8C24A";
inline constexpr std::string_view seam = "#14141a4d";
inline constexpr CanvasRgba selectionFill{63, 88, 150, 51};
inline constexpr CanvasRgba whiffFill{214, 88, 78, 56};
inline constexpr CanvasRgba draftFill{63, 88, 150, 38};
inline constexpr CanvasRgba axisHalo{255, 255, 255, 217};
inline constexpr CanvasRgba sliceHalo{255, 255, 255, 204};
}  // namespace canvas_colors

}  // namespace zek
