#pragma once
// Exact integer shifts: a warp whose every point moves by the same whole offset copies pixels
// instead of sampling.
#include <cstddef>
#include <optional>

#include "core/model/document.hpp"
#include "core/model/geometry.hpp"

namespace zek {

struct IntShift {
  int dx = 0, dy = 0;
};

// The offset dst[i] − src[i] when it is the same for all n pairs and integral (each within
// 1e−9); none otherwise or for n = 0.
std::optional<IntShift> commonShift(const Point* src, const Point* dst, std::size_t n);

// out(x, y) = in(x − dx, y − dy), 0 off the source.
Bytes shiftPixels(const Bytes& pixels, int w, int h, IntShift shift);

}  // namespace zek
