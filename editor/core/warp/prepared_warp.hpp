#pragma once
// One source warped again and again by changing parameters (an interactive preview): the
// split into the masked part and the rest, and the 8× image the free transform samples, are
// made once instead of at every warp. Each warp answers what warpMasked answers.
#include "core/warp/warp.hpp"

namespace zek {

class PreparedWarp {
 public:
  // mask null: the whole source moves.
  PreparedWarp(const Bytes& pixels, int w, int h, const Bytes* mask);
  PreparedWarp(const PreparedWarp&) = delete;
  PreparedWarp& operator=(const PreparedWarp&) = delete;

  Result<Bytes> warp(const DeformerParams& params);
  // The same into `out`, reusing its storage; on failure `out` holds nothing useful.
  Status warpInto(const DeformerParams& params, Bytes& out);

 private:
  int w_, h_;
  bool masked_;
  Bytes lifted_, rest_;
  Supersampler image_;  // of lifted_
};

}  // namespace zek
