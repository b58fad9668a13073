#include <algorithm>
#include <numbers>

#include "core/warp/prepared_warp.hpp"
#include "core/warp/warp.hpp"
#include "core/warp/warp_messages.hpp"

namespace zek {

namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

std::optional<std::string> lineCountError(const char* axis, const std::vector<double>& lines,
                                          int cells) {
  const std::size_t need = static_cast<std::size_t>(std::max(cells, 0)) + 1;
  if (lines.size() == need) return std::nullopt;
  return warp_messages::meshLines(axis, need, lines.size());
}

}  // namespace

Result<Bytes> warpPixels(const Bytes& px, int w, int h, const DeformerParams& params) {
  if (w < 0 || h < 0 || px.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    return fail(warp_messages::sourceLength(px.size(), w, h));
  }
  return std::visit(
      Overload{
          [&](const RotateParams& p) {
            return rotateWarp(px, w, h, p.degrees * std::numbers::pi / 180);
          },
          [&](const MeshParams& p) -> Result<Bytes> {
            if (p.cols < 1 || p.rows < 1) return fail(warp_messages::meshSize(p.cols, p.rows));
            const std::size_t need =
                (static_cast<std::size_t>(p.cols) + 1) * (static_cast<std::size_t>(p.rows) + 1);
            if (p.points.size() != need)
              return fail(warp_messages::meshPoints(need, p.points.size()));
            const auto xs = p.xs ? *p.xs : evenLines(w, p.cols);
            const auto ys = p.ys ? *p.ys : evenLines(h, p.rows);
            if (auto bad = lineCountError("x", xs, p.cols)) return fail(*bad);
            if (auto bad = lineCountError("y", ys, p.rows)) return fail(*bad);
            return meshWarp(px, w, h, MeshGrid{p.cols, p.rows, gridPoints(xs, ys), p.points});
          },
          [&](const BezierMeshParams& p) {
            return bezierMeshWarp(px, w, h, p.mesh, p.subdiv.value_or(8));
          },
          [&](const PuppetParams& p) { return puppetWarp(px, w, h, p.pins); },
          [&](const FreeTransformParams& p) {
            return freeTransformWarp(px, w, h, p.corners,
                                     p.srcCorners.value_or(canvasCorners(w, h)));
          },
      },
      params);
}

Result<Bytes> warpMasked(const Bytes& px, int w, int h, const DeformerParams& params,
                         const Bytes* mask) {
  if (!mask) return warpPixels(px, w, h, params);
  return PreparedWarp(px, w, h, mask).warp(params);
}

}  // namespace zek
