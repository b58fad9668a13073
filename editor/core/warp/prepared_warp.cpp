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
  const auto* ft = std::get_if<FreeTransformParams>(&params);
  const bool fits = lifted_.size() == static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  auto warped = ft && fits ? freeTransformWarp(lifted_, w_, h_, ft->corners,
                                               ft->srcCorners.value_or(canvasCorners(w_, h_)), image_)
                           : warpPixels(lifted_, w_, h_, params);
  if (!warped || !masked_) return warped;
  Bytes out = rest_;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (warped.value()[i]) out[i] = warped.value()[i];
  return out;
}

}  // namespace zek
