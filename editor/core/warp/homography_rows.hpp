#pragma once
// The free transform's sampling: each output pixel's centre (x + 0.5, y + 0.5) maps to the
// source point X = (k0 x + k1 y + k2) / (k6 x + k7 y + 1), Y = (k3 x + k4 y + k5) / (…),
// and takes the 8× image's value at (floor(8X), floor(8Y)); a pixel whose denominator is
// below 1e−12 in size, or whose point leaves the image, is 0.
#include <array>

#include "core/warp/supersample.hpp"

namespace zek {

using Homography = std::array<double, 8>;

// Writes every pixel of out (the image's size, whatever it held). Rows are walked in segments
// on a quadratic through three exactly mapped centres, in fixed point; a pixel is taken from
// the walk only when the walk's proven error bound keeps it inside one 8× cell, and mapped
// exactly otherwise, so the result is byte for byte the per-pixel mapping.
// kind: the fastest walk this processor runs (eight pixels at a time where it has AVX2), or
// the portable one; both give the same bytes.
enum class RowWalk { Fastest, Portable };
void sampleHomography(const Homography& k, Supersampler& image, Bytes& out,
                      RowWalk kind = RowWalk::Fastest);

// One pixel mapped exactly as above (0 when the denominator is too small or off the image).
std::uint8_t sampleCentre(const Homography& k, double cx, double cy, Supersampler& image);

}  // namespace zek
