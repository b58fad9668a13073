/*
 * Computes guide segments as plain geometry, holding no state. Both functions return an empty list
 * for unusable sizes or too many lines, and baseGridLines hands its isometric case to
 * isoGuideLines.
 */
#include "canvas/geometry/guide_lines.hpp"

#include <cmath>

namespace zek {

std::vector<GuideLine> isoGuideLines(double width, double height, double tileW, double ratioW,
                                     double ratioH) {
  // Written as a negated conjunction so that NaN fails too.
  if (!(width > 0 && height > 0 && tileW > 0 && ratioW > 0 && ratioH > 0)) return {};
  const double a = tileW / 2;
  const double b = tileW * ratioH / ratioW / 2;
  if (!(a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b))) return {};
  // Enough steps for both slopes to cover the canvas, plus two spare. For 64 × 64 with 16-pixel
  // tiles at 2 : 1, a is 8, b is 4, n is 14 and count is 58.
  const double n = std::ceil((width / a + height / b) / 2) + 2;
  const double count = 2 * (2 * n + 1);
  if (!std::isfinite(count) || count > kGuideLineLimit) return {};
  const double length = width + height;
  const double norm = std::sqrt(a * a + b * b);
  const double ux = a / norm, uy = b / norm;
  std::vector<GuideLine> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (double k = -n; k <= n; k += 1) {
    const double px = -k * a, py = k * b;
    lines.push_back({px - length * ux, py - length * uy, px + length * ux, py + length * uy});
    const double qx = k * a, qy = k * b;
    lines.push_back({qx + length * ux, qy - length * uy, qx - length * ux, qy + length * uy});
  }
  return lines;
}

std::vector<GuideLine> baseGridLines(double width, double height, double base, bool iso) {
  if (!(width > 0 && height > 0) || !std::isfinite(base) || base < 1) return {};
  if (iso) return isoGuideLines(width, height, base, 2, 1);
  // Counts before building: width 64 with base 16 gives floor(63 / 16) = 3 vertical lines.
  if (std::floor((width - 1) / base) + std::floor((height - 1) / base) > kGuideLineLimit) return {};
  std::vector<GuideLine> lines;
  for (double x = base; x < width; x += base) lines.push_back({x, 0, x, height});
  for (double y = base; y < height; y += base) lines.push_back({0, y, width, y});
  return lines;
}

}  // namespace zek
