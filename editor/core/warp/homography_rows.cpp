// Why the walk is exact: for one row, with t = x + 0.5, the mapped 8× coordinate is
// R(t) = 8 A(t) / D(t), A and D linear. The value a pixel really gets, q(t), is R(t) with the
// rounding of its own evaluation, at most `rounding` away. The quadratic P through q at
// three nodes 0, m, 2m of a segment differs from R by at most |R'''| / 6 · 0.385 m³ plus
// 1.25 times the nodes' rounding; the fixed-point walk adds its own known error. When the
// walked value lies farther than that total from every whole 8× cell edge, floor(q(t)) is
// the walked cell; otherwise the pixel is mapped exactly.
#include "core/warp/homography_rows.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zek {
namespace {

constexpr double kDenominatorTolerance = 1e-12;
constexpr double kUnit = 0x1p-53;        // relative rounding of one double operation
constexpr double kFix = 0x1p32;          // the walk's fixed point: 32 fraction bits
constexpr double kFixedRange = 0x1p29;   // walked 8× coordinates stay well inside int64
constexpr double kMaxError = 0x1p-10;    // a larger bound maps the row pixel by pixel
constexpr int kLongestHalf = 64;         // segments of at most 128 pixels
constexpr double kStretchSlope = 1.0 / 32;  // 8x rows per pixel: flatter rows walk in stretches

// What the walk of one row may rely on: its segment half-length and error bound.
struct RowPlan {
  int half = 0;  // 0: map every pixel exactly
  double error = 0;
};

struct Centre {
  double qa, qb;  // 8× coordinates
};
Centre mapped(const Homography& k, double cx, double cy) {
  const double d = k[6] * cx + k[7] * cy + 1;
  return {8 * ((k[0] * cx + k[1] * cy + k[2]) / d), 8 * ((k[3] * cx + k[4] * cy + k[5]) / d)};
}

// The bound of one coordinate (numerator k[n] t + k[n+1] cy + k[n+2]) over t in [0, tEnd].
double coordinateBound(const Homography& k, int n, double cy, double tEnd, double dMin,
                       double dError, int half) {
  const double rest = std::abs(k[n + 1] * cy) + std::abs(k[n + 2]);
  const double aMax = std::abs(k[n]) * tEnd + rest;  // |A| and its terms' sum
  const double aError = 4 * kUnit * aMax;
  const double rounding = 8 * (2 * aError / dMin + 2 * aMax * dError / (dMin * dMin) +
                               2 * kUnit * (aMax + aError) / dMin);
  const double cross = std::abs(k[n]) * (std::abs(k[7] * cy) + 1) + rest * std::abs(k[6]);
  const double third = 48 * k[6] * k[6] * cross * 1.01 / std::pow(dMin, 4);
  const double m = half;
  const double qMax = 8 * (aMax + aError) * 2 / dMin;
  const double walk = (2 * m + 4 * m * m + 4) / kFix + 64 * kUnit * qMax;
  if (!(qMax < kFixedRange)) return INFINITY;
  return 2 * (third / 6 * 0.385 * m * m * m + 2.25 * rounding + walk) + 0x1p-40;
}

RowPlan planRow(const Homography& k, double cy, int w) {
  const double tEnd = w + 2.0 * kLongestHalf + 0.5;
  const double dFirst = k[6] * 0.5 + k[7] * cy + 1, dLast = k[6] * tEnd + k[7] * cy + 1;
  const double dError = 4 * kUnit * (std::abs(k[6]) * tEnd + std::abs(k[7] * cy) + 1);
  if (!((dFirst > 0) == (dLast > 0))) return {};
  const double dMin = std::min(std::abs(dFirst), std::abs(dLast)) - dError;
  if (!(dMin > 4 * dError && dMin > 2 * kDenominatorTolerance)) return {};
  for (int half = kLongestHalf; half >= 2; half /= 2) {
    const double error = std::max(coordinateBound(k, 0, cy, tEnd, dMin, dError, half),
                                  coordinateBound(k, 3, cy, tEnd, dMin, dError, half));
    if (error <= kMaxError) return {half, error};
  }
  return {};
}

// One coordinate's walk over a segment: the quadratic q0 + b i + c i² through q0, qm, q2m at
// i = 0, m, 2m, walked as value, first and second difference in fixed point. The value is
// kept `margin` below the walked one: a value whose fraction is at most `inside` then lies
// at least the margin inside its cell, and its whole part is the cell's.
struct Walk {
  double b, c;
  std::int64_t value, step, bend;
  // Whether every walked cell of the first n pixels lies inside 1 … limit − 1 / outside
  // -1 … limit + 1 (the walk stays far closer than one cell to the quadratic).
  std::pair<double, double> range(int n) const {
    const double last = n - 1.0;
    double lo = std::min(0.0, b * last + c * last * last),
           hi = std::max(0.0, b * last + c * last * last);
    if (c != 0) {
      const double vertex = -b / (2 * c);
      if (vertex > 0 && vertex < last) {
        lo = std::min(lo, b * vertex + c * vertex * vertex);
        hi = std::max(hi, b * vertex + c * vertex * vertex);
      }
    }
    const double q0 = static_cast<double>(value) / kFix;
    return {q0 + lo, q0 + hi};
  }
};
Walk walk(double q0, double qm, double q2m, int m, std::uint32_t margin) {
  const double c = (q0 - 2 * qm + q2m) / (2.0 * m * m);
  const double b = (qm - q0) / m - c * m;
  return {b, c, static_cast<std::int64_t>(q0 * kFix) - margin,
          static_cast<std::int64_t>((b + c) * kFix), static_cast<std::int64_t>(2 * c * kFix)};
}

// The 8x image as the walk reads it.
struct Cells {
  const std::uint32_t* ids;
  const std::uint8_t* blocks;
  std::uint64_t cols, width8, height8;
};

// The pixels of a segment left for the exact mapping.
struct Unsure {
  int at[2 * kLongestHalf];
  int count = 0;
};

// Walks the pixels of one segment, a and b being its two walks' values, steps and bends.
// Every sure pixel whose cell lies on the image is written and every unsure one is listed.
// within: every walked cell lies on the image. Each pixel finds its row and column afresh,
// without a branch on the row (the fastest walk where the row changes every pixel or two).
void walkEachPixel(Cells image, const Walk& wa, const Walk& wb, std::uint32_t inside, bool within,
                   std::uint8_t* const segment, int n, Unsure& unsure) {
  std::int64_t a = wa.value, aStep = wa.step, b = wb.value, bStep = wb.step;
  const std::int64_t aBend = wa.bend, bBend = wb.bend;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const bool sure =
        (static_cast<std::uint32_t>(a) <= inside) & (static_cast<std::uint32_t>(b) <= inside);
    const auto cx8 = static_cast<std::uint64_t>(a >> 32), cy8 = static_cast<std::uint64_t>(b >> 32);
    a += aStep, aStep += aBend, b += bStep, bStep += bBend;
    if (!sure) {
      unsure.at[count++] = i;
    } else if (within || ((cx8 < image.width8) & (cy8 < image.height8))) {
      segment[i] = image.blocks[std::size_t{image.ids[(cy8 >> 3) * image.cols + (cx8 >> 3)]} * 64 +
                                ((cy8 & 7) << 3) + (cx8 & 7)];
    }
  }
  unsure.count = count;
}

// The same where the 8x row changes only every few pixels, so a stretch of pixels whose walked row
// value stays sure inside one cell keeps that row's ids and its row within a block: the row value
// is walked as its offset in the cell (sure while at most `inside`) and only the column is
// found per pixel. A uniform block's value is its id (< 256), read without the block. What
// the stretch does not use is read through references, so it stays out of the registers
// the stretch needs.
template <bool kWithin>
void walkSegment(const Cells& image, const Walk& wa, const Walk& wb, std::uint32_t inside,
                 std::uint8_t* const segment, std::uint8_t* const end, Unsure& unsure) {
  std::int64_t a = wa.value, aStep = wa.step;
  auto b = static_cast<std::uint64_t>(wb.value), bStep = static_cast<std::uint64_t>(wb.step);
  const std::int64_t aBend = wa.bend;
  const auto bBend = static_cast<std::uint64_t>(wb.bend);
  for (std::uint8_t* p = segment; p < end;) {
    const bool rowSure = static_cast<std::uint32_t>(b) <= inside;
    const auto cy8 = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) >> 32);
    if (rowSure && (kWithin || cy8 < image.height8)) {
      const std::uint32_t* const idRow = image.ids + (cy8 >> 3) * image.cols;
      const std::uint8_t* const cellRow = image.blocks + ((cy8 & 7) << 3);
      const std::uint64_t bCell = b & ~std::uint64_t{0xffffffffu};
      std::uint64_t offset = b - bCell;
      // The stretch: it stops before a pixel whose row leaves the cell, or at one whose
      // column is unsure or off the image.
      do {
        if (static_cast<std::uint32_t>(a) > inside) break;
        const auto cx8 = static_cast<std::uint64_t>(a >> 32);
        if (!kWithin && !(cx8 < image.width8)) break;
        std::uint32_t value = idRow[cx8 >> 3];
        if (value > 255) value = cellRow[std::size_t{value} * 64 + (cx8 & 7)];
        *p = static_cast<std::uint8_t>(value);
        a += aStep, aStep += aBend, offset += bStep, bStep += bBend;
      } while (++p < end && offset <= inside);
      b = bCell + offset;
      if (p == end || offset > inside) continue;
    }
    // Pixel p is unsure, or off the image.
    if (!rowSure || static_cast<std::uint32_t>(a) > inside)
      unsure.at[unsure.count++] = static_cast<int>(p - segment);
    a += aStep, aStep += aBend, b += bStep, bStep += bBend;
    ++p;
  }
}

}  // namespace

std::uint8_t sampleCentre(const Homography& k, double cx, double cy, Supersampler& image) {
  const double d = k[6] * cx + k[7] * cy + 1;
  if (!(std::abs(d) >= kDenominatorTolerance)) return 0;
  return image.at((k[0] * cx + k[1] * cy + k[2]) / d, (k[3] * cx + k[4] * cy + k[5]) / d);
}

void sampleHomography(const Homography& k, Supersampler& image, Bytes& out) {
  const int w = image.width(), h = image.height();
  const BlockImage& blocks = image.blocks();
  if (blocks.ids.empty()) return;
  const auto cols = static_cast<std::uint64_t>(w);
  const std::uint64_t width8 = cols * 8, height8 = static_cast<std::uint64_t>(h) * 8;
  const Cells cells{blocks.ids.data(), blocks.blocks.data(), cols, width8, height8};
  Unsure unsure;
  for (int y = 0; y < h; ++y) {
    const double cy = y + 0.5;
    std::uint8_t* const row = &out[static_cast<std::size_t>(y) * cols];
    const RowPlan plan = planRow(k, cy, w);
    if (plan.half == 0) {
      for (int x = 0; x < w; ++x) row[x] = sampleCentre(k, x + 0.5, cy, image);
      continue;
    }
    const int m = plan.half;
    const std::uint32_t margin = static_cast<std::uint32_t>(plan.error * kFix) + 1;
    const std::uint32_t inside = 0xffffffffu - 2 * margin;
    Centre start = mapped(k, 0.5, cy);
    for (int x0 = 0; x0 < w; x0 += 2 * m) {
      const Centre mid = mapped(k, x0 + m + 0.5, cy), end = mapped(k, x0 + 2 * m + 0.5, cy);
      const Walk wa = walk(start.qa, mid.qa, end.qa, m, margin);
      const Walk wb = walk(start.qb, mid.qb, end.qb, m, margin);
      start = end;
      const int n = std::min(w - x0, 2 * m);
      const auto [aLo, aHi] = wa.range(n);
      const auto [bLo, bHi] = wb.range(n);
      if (aHi < -1 || bHi < -1 || aLo > width8 + 1.0 || bLo > height8 + 1.0) continue;
      const bool within = aLo > 1 && bLo > 1 && aHi < width8 - 1.0 && bHi < height8 - 1.0;
      std::uint8_t* const segment = row + x0;
      unsure.count = 0;
      if (std::abs(wb.b) > kStretchSlope) {
        walkEachPixel(cells, wa, wb, inside, within, segment, n, unsure);
      } else if (within) {
        walkSegment<true>(cells, wa, wb, inside, segment, segment + n, unsure);
      } else {
        walkSegment<false>(cells, wa, wb, inside, segment, segment + n, unsure);
      }
      for (int i = 0; i < unsure.count; ++i)
        segment[unsure.at[i]] = sampleCentre(k, x0 + unsure.at[i] + 0.5, cy, image);
    }
  }
}

}  // namespace zek
