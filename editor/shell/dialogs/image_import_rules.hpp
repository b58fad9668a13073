#pragma once
// The image import dialog's rules: the scale it starts on, the size a scale gives and the
// custom size fields with their locked aspect ratio.
#include <array>
#include <string>
#include <string_view>

namespace zek {

struct ImportScale {
  const char* id;  // "original", "1/2", "1/4", "1/8", "1/10", "custom"
  int divisor;     // 0 for "custom"
};
const std::array<ImportScale, 6>& importScales();
int importScaleDivisor(std::string_view id);

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

inline constexpr int kMaxImportSide = 2048;

// The scale that undoes an enlargement by `upscaleFactor` (above 1), else the first divisor
// whose result fits the canvas, else "1/10".
std::string initialImportScale(int upscaleFactor, PixelSize original, PixelSize canvas);
// round(side ÷ divisor) on each side, at least 1.
PixelSize scaledImportSize(PixelSize original, int divisor);
// A custom size field: whole numbers 1 … 2048; text that is not a number counts as 1.
int importFieldValue(std::string_view text);
// The other side of a locked custom size: round(width ÷ aspect) or round(height × aspect),
// kept within 1 … 2048; aspect = original width ÷ height.
int lockedHeightFor(int width, PixelSize original);
int lockedWidthFor(int height, PixelSize original);

}  // namespace zek
