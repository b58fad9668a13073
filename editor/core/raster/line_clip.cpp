#include "core/raster/line_clip.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zek {
namespace {

using i64 = std::int64_t;
__extension__ typedef __int128 i128;  // products of two 64-bit coordinates

// A line whose point k (0..length) lies k steps along the major axis and minor(k) steps along
// the minor one; minor never decreases.
struct MonotoneLine {
  i64 x0, y0;
  int majorSign, minorSign;
  bool xMajor;
  i64 length;
  std::function<i64(i64)> minor;
};

// The steps whose coordinate start + sign · f(k) lies in [lo, hi], f non-decreasing.
std::pair<i64, i64> stepsWithin(i64 start, int sign, i64 lo, i64 hi, i64 n,
                                const std::function<i64(i64)>& f) {
  // Offsets allowed along the axis, as a range of f values.
  i64 fLo = sign >= 0 ? lo - start : start - hi;
  i64 fHi = sign >= 0 ? hi - start : start - lo;
  if (sign == 0) {
    if (start < lo || start > hi) return {1, 0};
    return {0, n};
  }
  // First k with f(k) >= fLo, last k with f(k) <= fHi.
  i64 a = 0, b = n + 1;
  while (a < b) {
    const i64 mid = a + (b - a) / 2;
    if (f(mid) >= fLo) {
      b = mid;
    } else {
      a = mid + 1;
    }
  }
  const i64 first = a;
  a = -1;
  b = n;
  while (a < b) {
    const i64 mid = b - (b - a) / 2;
    if (f(mid) <= fHi) {
      a = mid;
    } else {
      b = mid - 1;
    }
  }
  return {first, a};
}

void visitMonotone(const MonotoneLine& line, const ClipBox& box, const LineVisit& visit) {
  const auto identity = [](i64 k) { return k; };
  const i64 xLo = box.left, xHi = box.right, yLo = box.top, yHi = box.bottom;
  auto [majFirst, majLast] =
      line.xMajor ? stepsWithin(line.x0, line.majorSign, xLo, xHi, line.length, identity)
                  : stepsWithin(line.y0, line.majorSign, yLo, yHi, line.length, identity);
  auto [minFirst, minLast] =
      line.xMajor ? stepsWithin(line.y0, line.minorSign, yLo, yHi, line.length, line.minor)
                  : stepsWithin(line.x0, line.minorSign, xLo, xHi, line.length, line.minor);
  const i64 first = std::max(majFirst, minFirst), last = std::min(majLast, minLast);
  for (i64 k = first; k <= last; ++k) {
    const i64 major = k * line.majorSign, minor = line.minor(k) * line.minorSign;
    if (line.xMajor) {
      visit(line.x0 + major, line.y0 + minor, k);
    } else {
      visit(line.x0 + minor, line.y0 + major, k);
    }
  }
}

int signOf(i64 v) {
  return (v > 0) - (v < 0);
}

}  // namespace

ClipBox canvasClip(int width, int height, bool wrapX, bool wrapY, int reach) {
  ClipBox box;
  if (!wrapX) box.left = -reach, box.right = i64{width} - 1 + reach;
  if (!wrapY) box.top = -reach, box.bottom = i64{height} - 1 + reach;
  return box;
}

void visitBresenhamIn(i64 x0, i64 y0, i64 x1, i64 y1, const ClipBox& box, const LineVisit& visit) {
  // The walk's minor offset at major step k has the closed form
  // floor((2 · minor · k + major) / (2 · major)).
  const i64 dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const bool xMajor = dx >= dy;
  const i64 major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  MonotoneLine line{x0,
                    y0,
                    xMajor ? (x0 < x1 ? 1 : -1) : (y0 < y1 ? 1 : -1),
                    xMajor ? signOf(y1 - y0) : signOf(x1 - x0),
                    xMajor,
                    major,
                    [major, minor](i64 k) -> i64 {
                      if (major == 0) return 0;
                      return static_cast<i64>((i128{2} * minor * k + major) / (i128{2} * major));
                    }};
  visitMonotone(line, box, visit);
}

void visitPatternLineIn(i64 x0, i64 y0, i64 x1, i64 y1, const LinePattern& pattern,
                        const ClipBox& box, const LineVisit& visit) {
  const LinePattern& given = pattern.empty() ? defaultLinePattern() : pattern;
  std::vector<i64> starts{0};  // where each run of one period starts
  for (int run : given) starts.push_back(starts.back() + std::max(1, run));
  const i64 period = starts.back();
  const i64 runs = static_cast<i64>(given.size());
  const i64 dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const i64 majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
  const i64 minorLength = std::llabs(minorDelta);
  // The minor offset of point h: the number of runs completed before it, at most minorLength.
  auto minor = [&starts, period, runs, minorLength](i64 h) -> i64 {
    const i64 cycles = h / period, rest = h % period;
    const auto it = std::upper_bound(starts.begin(), starts.end(), rest);
    const i64 run = cycles * runs + static_cast<i64>(it - starts.begin()) - 1;
    return std::min(run, minorLength);
  };
  MonotoneLine line{
      x0, y0, majorDelta < 0 ? -1 : 1, signOf(minorDelta), xMajor, std::llabs(majorDelta), minor};
  visitMonotone(line, box, visit);
}

}  // namespace zek
