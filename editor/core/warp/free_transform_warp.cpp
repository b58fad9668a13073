/*
 * Warps a pixel layer so that the source quad lands on the target quad. When commonShift finds one
 * offset for the corners, the pixels are just shifted; otherwise solveHomography gives the map
 * from output back to source and sampleHomography fills the output through it. Both
 * freeTransformWarp overloads end in freeTransformWarpInto, which lets a caller reuse the
 * Supersampler and the output buffer.
 */
#include <cmath>

#include "core/warp/homography_rows.hpp"
#include "core/warp/shift.hpp"
#include "core/warp/warp.hpp"

namespace zek {

namespace {
constexpr double kPivotTolerance = 1e-12;
}

Quad canvasCorners(int w, int h) {
  return {Point{0, 0}, Point{static_cast<double>(w), 0},
          Point{static_cast<double>(w), static_cast<double>(h)}, Point{0, static_cast<double>(h)}};
}

std::optional<std::array<double, 8>> solveHomography(const Quad& corners, const Quad& srcCorners) {
  std::array<std::array<double, 9>, 8> m{};
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i].x, y = corners[i].y, X = srcCorners[i].x, Y = srcCorners[i].y;
    // X = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), multiplied out to be linear in h; Y gives the
    // second row. Column 8 is the right-hand side.
    m[2 * i] = {x, y, 1, 0, 0, 0, -x * X, -y * X, X};
    m[2 * i + 1] = {0, 0, 0, x, y, 1, -x * Y, -y * Y, Y};
  }
  for (int col = 0; col < 8; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 8; ++r) {
      if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
    }
    // Negated so that a NaN pivot is rejected too.
    if (!(std::abs(m[pivot][col]) >= kPivotTolerance)) return std::nullopt;
    std::swap(m[col], m[pivot]);
    const double p = m[col][col];
    for (double& v : m[col]) v /= p;
    // Clearing the column above the diagonal as well as below leaves the solution in column 8,
    // without back substitution.
    for (int r = 0; r < 8; ++r) {
      if (r == col || m[r][col] == 0) continue;
      const double f = m[r][col];
      for (int k = 0; k < 9; ++k) m[r][k] -= f * m[col][k];
    }
  }
  std::array<double, 8> h{};
  for (int i = 0; i < 8; ++i) h[i] = m[i][8];
  return h;
}

Result<Bytes> freeTransformWarp(const Bytes& px, int w, int h, const Quad& corners,
                                const Quad& srcCorners) {
  Supersampler image(px, w, h);
  return freeTransformWarp(px, w, h, corners, srcCorners, image);
}

Result<Bytes> freeTransformWarp(const Bytes& px, int w, int h, const Quad& corners,
                                const Quad& srcCorners, Supersampler& image) {
  Bytes out;
  if (auto done = freeTransformWarpInto(px, w, h, corners, srcCorners, image, out); !done.ok())
    return fail(done.failure());
  return out;
}

Status freeTransformWarpInto(const Bytes& px, int w, int h, const Quad& corners,
                             const Quad& srcCorners, Supersampler& image, Bytes& out) {
  if (auto s = commonShift(srcCorners.data(), corners.data(), 4)) {
    out = shiftPixels(px, w, h, *s);
    return {};
  }
  const auto hm = solveHomography(corners, srcCorners);
  if (!hm) {
    // Corners without a solvable map give an all-zero layer and count as success.
    out.assign(px.size(), 0);
    return {};
  }
  out.resize(px.size());  // every pixel is written: a reused buffer is not cleared first
  sampleHomography(*hm, image, out);
  // Checked after sampling, so on failure `out` has already been overwritten.
  if (image.error()) return fail(*image.error());
  return {};
}

}  // namespace zek
