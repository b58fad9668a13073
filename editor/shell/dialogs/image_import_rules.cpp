/*
 * Turns a picture's original size into the size it is imported at, by simple arithmetic on the
 * arguments. One fixed table pairs scale ids with divisors, and both the lookup by id and the
 * choice of a starting scale walk it in order. A preset scale divides each side and only stops it
 * from falling below 1, while the custom size functions go through a clamp that also caps at
 * kMaxImportSide.
 */
#include "shell/dialogs/image_import_rules.hpp"

#include <algorithm>
#include <cmath>

#include "shell/dialogs/field_numbers.hpp"

namespace zek {

namespace {

int clampSide(double value) {
  return static_cast<int>(std::clamp(std::round(value), 1.0, double(kMaxImportSide)));
}

double aspectOf(PixelSize original) {
  // A height of 0 would divide by zero, so such a picture counts as square.
  return original.height > 0 ? double(original.width) / original.height : 1.0;
}

}  // namespace

const std::array<ImportScale, 6>& importScales() {
  static const std::array<ImportScale, 6> scales{
      {{"original", 1}, {"1/2", 2}, {"1/4", 4}, {"1/8", 8}, {"1/10", 10}, {"custom", 0}}};
  return scales;
}

int importScaleDivisor(std::string_view id) {
  for (const auto& scale : importScales())
    if (id == scale.id) return scale.divisor;
  return 1;
}

std::string initialImportScale(int upscaleFactor, PixelSize original, PixelSize canvas) {
  if (upscaleFactor > 1) {
    for (const auto& scale : importScales())
      if (scale.divisor == upscaleFactor) return scale.id;
  }
  // The table runs from the largest result to the smallest, so the first fit is the biggest: 300 ×
  // 100 on a 128 × 128 canvas fails at 1 and 2 (150 wide) and passes at 4 (75 × 25).
  for (const auto& scale : importScales()) {
    if (scale.divisor == 0) continue;
    const PixelSize result = scaledImportSize(original, scale.divisor);
    if (result.width <= canvas.width && result.height <= canvas.height) return scale.id;
  }
  return "1/10";
}

PixelSize scaledImportSize(PixelSize original, int divisor) {
  const double d = std::max(1, divisor);
  return {std::max(1, int(std::round(original.width / d))),
          std::max(1, int(std::round(original.height / d)))};
}

int importFieldValue(std::string_view text) {
  const auto number = parseFieldNumber(text);
  return number ? clampSide(*number) : 1;
}

int lockedHeightFor(int width, PixelSize original) {
  return clampSide(width / aspectOf(original));
}

int lockedWidthFor(int height, PixelSize original) {
  return clampSide(height * aspectOf(original));
}

}  // namespace zek
