#pragma once
// Deformer warps: rotate, mesh, Bézier mesh, puppet and free transform. Every output pixel is
// transparent or an index copied from the source; the source is never changed and off-source
// samples read 0 (the canvas never wraps here). Sampling warps read the 8× image and fail only
// when that image would exceed kMaxSupersampleBytes or the parameters do not fit together.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/model/deformer_params.hpp"
#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "core/warp/supersample.hpp"

namespace zek {

using Triangle = std::array<Point, 3>;

// Draws destination triangle dst from source triangle src into out (outW × outH): an exact
// integer shift copies source pixels, anything else samples the 8× image; only non-zero
// values are written, over whatever an earlier triangle wrote.
void rasterizeTriangle(Bytes& out, int outW, int outH, const Bytes& source, int w, int h,
                       Supersampler& image, const Triangle& src, const Triangle& dst);

// What rasterizeTriangle will cost drawing dst into outW × outH: one step for the triangle
// and one for each pixel of its bounds on the canvas.
std::uint64_t plannedTriangleWork(int outW, int outH, const Triangle& dst);

// k · length / n for k = 0 … n.
std::vector<double> evenLines(double length, int n);
// Every (xs[i], ys[j]), row by row, each row left to right.
std::vector<Point> gridPoints(const std::vector<double>& xs, const std::vector<double>& ys);

struct MeshGrid {
  int cols = 1, rows = 1;
  std::vector<Point> src, dst;  // (cols + 1) · (rows + 1) each
};

// The most a mesh or Bézier mesh warp may plan, in the steps of plannedTriangleWork summed
// over the triangles it draws: about a second and a half. A mesh whose points stay near the
// canvas keeps within it, the largest Bézier mesh at the largest subdivision included (about
// 45,000,000 steps on 200 × 200); a mesh whose points lie far off the canvas, where each
// triangle covers most of it, is refused, naming its size and the limit, before anything is
// allocated.
inline constexpr std::uint64_t kMaxMeshWarpWork = 60'000'000;
// What meshWarp and bezierMeshWarp will cost on a w × h canvas, counted until the count passes
// kMaxMeshWarpWork; none when the mesh does not fit together (the warp then refuses it).
std::optional<std::uint64_t> plannedMeshWork(const MeshGrid& grid, int w, int h);
std::optional<std::uint64_t> plannedBezierMeshWork(const BezierMesh& mesh, double subdiv, int w,
                                                   int h);
Result<Bytes> meshWarp(const Bytes& pixels, int w, int h, const MeshGrid& grid);
Result<Bytes> bezierMeshWarp(const Bytes& pixels, int w, int h, const BezierMesh& mesh,
                             double subdiv = 8);
// θ in radians, clockwise on the screen; exact quarter turns on a square canvas.
Result<Bytes> rotateWarp(const Bytes& pixels, int w, int h, double theta);
Bytes quarterTurn(const Bytes& pixels, int w, int h, int turns);
// The most a puppet warp may plan, in pins times canvas pixels (every pixel weighs every pin):
// about a tenth of a second. More is refused, naming the pins and the canvas, before anything
// is allocated.
inline constexpr std::uint64_t kMaxPuppetWork = 20'000'000;
// What puppetWarp will cost: pins times pixels, or the pixels alone when every pin moves alike
// (a shift).
std::uint64_t plannedPuppetWork(const std::vector<PuppetPin>& pins, int w, int h);
Result<Bytes> puppetWarp(const Bytes& pixels, int w, int h, const std::vector<PuppetPin>& pins);
// Rigid moving-least-squares map of a destination point back to the source.
Point rigidMlsPoint(Point v, const std::vector<PuppetPin>& pins);

using Quad = std::array<Point, 4>;
Quad canvasCorners(int w, int h);
// h0 … h7 of the map from destination to source, or none when the corners are degenerate.
std::optional<std::array<double, 8>> solveHomography(const Quad& corners, const Quad& srcCorners);
Result<Bytes> freeTransformWarp(const Bytes& pixels, int w, int h, const Quad& corners,
                                const Quad& srcCorners);
// The same, sampling an 8× image of `pixels` that the caller keeps between warps.
Result<Bytes> freeTransformWarp(const Bytes& pixels, int w, int h, const Quad& corners,
                                const Quad& srcCorners, Supersampler& image);
// The same into `out`, whose storage is reused (an interactive preview warps again and again).
Status freeTransformWarpInto(const Bytes& pixels, int w, int h, const Quad& corners,
                             const Quad& srcCorners, Supersampler& image, Bytes& out);

Result<Bytes> warpPixels(const Bytes& pixels, int w, int h, const DeformerParams& params);
// Warps only the pixels under the mask (1); they leave transparency behind and land on top of
// the rest. mask null = warpPixels.
Result<Bytes> warpMasked(const Bytes& pixels, int w, int h, const DeformerParams& params,
                         const Bytes* mask);

}  // namespace zek
