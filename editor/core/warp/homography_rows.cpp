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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZEK_WARP_AVX2 1
#include <immintrin.h>
#endif

namespace zek {
namespace {

constexpr double kDenominatorTolerance = 1e-12;
constexpr double kUnit = 0x1p-53;           // relative rounding of one double operation
constexpr double kFix = 0x1p32;             // the walk's fixed point: 32 fraction bits
constexpr double kFixedRange = 0x1p29;      // walked 8× coordinates stay well inside int64
constexpr double kMaxError = 0x1p-10;       // a larger bound maps the row pixel by pixel
constexpr int kLongestHalf = 128;           // segments of at most 256 pixels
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
  const double third = 48 * k[6] * k[6] * cross * 1.01 / (dMin * dMin * (dMin * dMin));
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
// m is a power of two, so multiplying by the reciprocals of m and 2m² divides exactly.
Walk walk(double q0, double qm, double q2m, int m, std::uint32_t margin) {
  const double c = (q0 - 2 * qm + q2m) * (0.5 / (static_cast<double>(m) * m));
  const double b = (qm - q0) * (1.0 / m) - c * m;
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

// Walks the pixels first … n − 1 of one segment, a and b being its two walks' values, steps
// and bends at pixel first. Every sure pixel whose cell lies on the image is written and every
// unsure one is listed. within: every walked cell lies on the image. Each pixel finds its row
// and column afresh, without a branch on the row (the fastest walk where the row changes
// every pixel or two).
void walkEachPixel(Cells image, const Walk& wa, const Walk& wb, std::uint32_t inside, bool within,
                   std::uint8_t* const segment, int first, int n, Unsure& unsure) {
  std::int64_t a = wa.value, aStep = wa.step, b = wb.value, bStep = wb.step;
  const std::int64_t aBend = wa.bend, bBend = wb.bend;
  int count = unsure.count;
  for (int i = first; i < n; ++i) {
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

#ifdef ZEK_WARP_AVX2
// The walk moved on by k pixels: the same value, step and bend the walk has there (the
// fixed-point sums wrap alike).
Walk advanced(const Walk& w, int k) {
  const auto n = static_cast<std::uint64_t>(k);
  const auto value = static_cast<std::uint64_t>(w.value), step = static_cast<std::uint64_t>(w.step),
             bend = static_cast<std::uint64_t>(w.bend);
  Walk out = w;
  out.value = static_cast<std::int64_t>(value + n * step + n * (n - 1) / 2 * bend);
  out.step = static_cast<std::int64_t>(step + n * bend);
  return out;
}

#define ZEK_AVX2 __attribute__((target("avx2")))
// Four 64-bit values of v.
ZEK_AVX2 inline __m256i pick(const std::int64_t* v, int i0, int i1, int i2, int i3) {
  return _mm256_set_epi64x(v[i3], v[i2], v[i1], v[i0]);
}
// Every other 32-bit word of lo and hi (which: 0x88 the low words, 0xdd the high ones).
template <int kWhich>
ZEK_AVX2 inline __m256i words(__m256i lo, __m256i hi) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(lo), _mm256_castsi256_ps(hi), kWhich));
}
// x ≤ limit, unsigned: min(x, limit) = x.
ZEK_AVX2 inline __m256i atMost(__m256i x, __m256i limit) {
  return _mm256_cmpeq_epi32(_mm256_min_epu32(x, limit), x);
}

// walkEachPixel eight pixels at a time, whatever the slope, with the same fixed-point values
// (each of eight walks steps by eight pixels at once, which sums the same integers). The
// walks, the sure tests and where each pixel's id and cell lie are found in AVX2 registers,
// the two reads per pixel are plain loads (gathers are slower). Every pixel of the eights is
// written: off the image with 0, an unsure one with anything, since it is listed and mapped
// afterwards. Answers how many pixels it walked, a multiple of 8.
ZEK_AVX2 int walkEightsAvx2(const Cells& image, const Walk& wa, const Walk& wb,
                            std::uint32_t inside, bool within, std::uint8_t* const segment, int n,
                            Unsure& unsure) {
  const int done = n & ~7;
  if (done == 0) return 0;
  // Register halves: lo holds pixels 0, 1, 4, 5 of the eight and hi 2, 3, 6, 7, so that
  // taking every other 32-bit word of the two gives the pixels in order.
  std::int64_t av[8], aj[8], bv[8], bj[8];
  {
    using U = std::uint64_t;
    U a = static_cast<U>(wa.value), aStep = static_cast<U>(wa.step);
    U b = static_cast<U>(wb.value), bStep = static_cast<U>(wb.step);
    const U aBend = static_cast<U>(wa.bend), bBend = static_cast<U>(wb.bend);
    for (int j = 0; j < 8; ++j) {
      av[j] = static_cast<std::int64_t>(a), bv[j] = static_cast<std::int64_t>(b);
      // The move over the next eight pixels: 8 steps and 28 bends.
      aj[j] = static_cast<std::int64_t>(8 * aStep + 28 * aBend);
      bj[j] = static_cast<std::int64_t>(8 * bStep + 28 * bBend);
      a += aStep, aStep += aBend, b += bStep, bStep += bBend;
    }
  }
  __m256i aLo = pick(av, 0, 1, 4, 5), aHi = pick(av, 2, 3, 6, 7);
  __m256i bLo = pick(bv, 0, 1, 4, 5), bHi = pick(bv, 2, 3, 6, 7);
  __m256i ajLo = pick(aj, 0, 1, 4, 5), ajHi = pick(aj, 2, 3, 6, 7);
  __m256i bjLo = pick(bj, 0, 1, 4, 5), bjHi = pick(bj, 2, 3, 6, 7);
  const __m256i aBend =
      _mm256_set1_epi64x(static_cast<std::int64_t>(64 * static_cast<std::uint64_t>(wa.bend)));
  const __m256i bBend =
      _mm256_set1_epi64x(static_cast<std::int64_t>(64 * static_cast<std::uint64_t>(wb.bend)));
  const __m256i insideV = _mm256_set1_epi32(static_cast<int>(inside));
  const __m256i lastX = _mm256_set1_epi32(static_cast<int>(image.width8 - 1));
  const __m256i lastY = _mm256_set1_epi32(static_cast<int>(image.height8 - 1));
  const __m256i cols = _mm256_set1_epi32(static_cast<int>(image.cols));
  const __m256i fiftySix = _mm256_set1_epi32(56), seven = _mm256_set1_epi32(7);
  const std::uint32_t* const ids = image.ids;  // held here: the byte stores may alias image
  const std::uint8_t* const blocks = image.blocks;
  int count = unsure.count;
  for (int i = 0; i < done; i += 8) {
    const __m256i aFrac = words<0x88>(aLo, aHi), cx8 = words<0xdd>(aLo, aHi);
    const __m256i bFrac = words<0x88>(bLo, bHi), cy8 = words<0xdd>(bLo, bHi);
    aLo = _mm256_add_epi64(aLo, ajLo), aHi = _mm256_add_epi64(aHi, ajHi);
    ajLo = _mm256_add_epi64(ajLo, aBend), ajHi = _mm256_add_epi64(ajHi, aBend);
    bLo = _mm256_add_epi64(bLo, bjLo), bHi = _mm256_add_epi64(bHi, bjHi);
    bjLo = _mm256_add_epi64(bjLo, bBend), bjHi = _mm256_add_epi64(bjHi, bBend);
    const __m256i sure = atMost(_mm256_max_epu32(aFrac, bFrac), insideV);
    __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(cy8, 3), cols),
                                  _mm256_srli_epi32(cx8, 3));
    __m256i sub = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi32(cy8, 3), fiftySix),
                                  _mm256_and_si256(cx8, seven));
    // Where each pixel's id lies and its cell in its block. Within, every walked cell lies on
    // the image; otherwise a pixel off the image reads the first id's block, and is cleared
    // below.
    __m256i take = sure;
    if (!within) {
      take = _mm256_and_si256(take, _mm256_and_si256(atMost(cx8, lastX), atMost(cy8, lastY)));
      at = _mm256_and_si256(at, take), sub = _mm256_and_si256(sub, take);
    }
    alignas(32) std::uint32_t ats[8], subs[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(ats), at);
    _mm256_store_si256(reinterpret_cast<__m256i*>(subs), sub);
    std::uint8_t* const p = segment + i;
    for (int j = 0; j < 8; ++j) p[j] = blocks[std::size_t{ids[ats[j]]} * 64 + subs[j]];
    if (!within) {
      unsigned off = ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(take))) &
                     static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(sure)));
      while (off) {
        p[__builtin_ctz(off)] = 0;
        off &= off - 1;
      }
    }
    unsigned unsureBits =
        ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(sure))) & 0xffu;
    while (unsureBits) {
      unsure.at[count++] = i + __builtin_ctz(unsureBits);
      unsureBits &= unsureBits - 1;
    }
  }
  unsure.count = count;
  return done;
}

#undef ZEK_AVX2

bool haveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}
#endif

}  // namespace

std::uint8_t sampleCentre(const Homography& k, double cx, double cy, Supersampler& image) {
  const double d = k[6] * cx + k[7] * cy + 1;
  if (!(std::abs(d) >= kDenominatorTolerance)) return 0;
  return image.at((k[0] * cx + k[1] * cy + k[2]) / d, (k[3] * cx + k[4] * cy + k[5]) / d);
}

void sampleHomography(const Homography& k, Supersampler& image, Bytes& out, RowWalk kind) {
  const int w = image.width(), h = image.height();
  const BlockImage& blocks = image.blocks();
  if (blocks.ids.empty()) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return;
  }
  const auto cols = static_cast<std::uint64_t>(w);
  const std::uint64_t width8 = cols * 8, height8 = static_cast<std::uint64_t>(h) * 8;
  const Cells cells{blocks.ids.data(), blocks.blocks.data(), cols, width8, height8};
#ifdef ZEK_WARP_AVX2
  const bool eights = kind == RowWalk::Fastest && haveAvx2();
#else
  const bool eights = false;
  (void)kind;
#endif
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
      std::uint8_t* const segment = row + x0;
      if (aHi < -1 || bHi < -1 || aLo > width8 + 1.0 || bLo > height8 + 1.0) {
        std::fill(segment, segment + n, std::uint8_t{0});  // wholly off the image
        continue;
      }
      const bool within = aLo > 1 && bLo > 1 && aHi < width8 - 1.0 && bHi < height8 - 1.0;
      // Within, every pixel is walked onto the image or mapped; otherwise the walks leave the
      // pixels off the image as they are, 0 (the eights write every pixel of theirs).
      if (!within) std::fill(segment + (eights ? n & ~7 : 0), segment + n, std::uint8_t{0});
      unsure.count = 0;
      if (eights) {
#ifdef ZEK_WARP_AVX2
        const int done = walkEightsAvx2(cells, wa, wb, inside, within, segment, n, unsure);
        if (done < n)
          walkEachPixel(cells, advanced(wa, done), advanced(wb, done), inside, within, segment,
                        done, n, unsure);
#endif
      } else if (std::abs(wb.b) > kStretchSlope) {
        walkEachPixel(cells, wa, wb, inside, within, segment, 0, n, unsure);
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
