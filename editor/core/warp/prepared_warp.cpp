#include "core/warp/prepared_warp.hpp"

namespace zek {

PreparedWarp::PreparedWarp(const Bytes& px, int w, int h, const Bytes* mask)
    : w_(w), h_(h), masked_(mask != nullptr), lifted_(px), image_(lifted_, w, h) {
  if (!mask) return;
  rest_ = px;
  for (std::size_t i = 0; i < px.size(); ++i) {
    const bool selected = i < mask->size() && (*mask)[i];
    (selected ? rest_ : lifted_)[i] = 0;
  }
}

Result<Bytes> PreparedWarp::warp(const DeformerParams& params) {
  Bytes out;
  if (auto done = warpInto(params, out); !done.ok()) return fail(done.failure());
  return out;
}

Status PreparedWarp::warpInto(const DeformerParams& params, Bytes& out) {
  const auto* ft = std::get_if<FreeTransformParams>(&params);
  const bool fits = lifted_.size() == static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  if (ft && fits) {
    const Quad src = ft->srcCorners.value_or(canvasCorners(w_, h_));
    if (auto done = freeTransformWarpInto(lifted_, w_, h_, ft->corners, src, image_, out);
        !done.ok())
      return done;
  } else {
    auto warped = warpPixels(lifted_, w_, h_, params);
    if (!warped) return fail(warped.failure());
    out = std::move(warped.value());
  }
  if (!masked_) return {};
  for (std::size_t i = 0; i < out.size() && i < rest_.size(); ++i)
    if (!out[i]) out[i] = rest_[i];
  return {};
}

}  // namespace zek
