#pragma once
// The 8× image the warps sample: Scale2x three times, so a turned or bent shape follows the
// smoothed outline of the source at one eighth of a pixel and never shows a new colour.
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

// The most bytes an 8× image may take (64 bytes per source pixel).
inline constexpr std::size_t kMaxSupersampleBytes = std::size_t{256} << 20;

// 2w × 2h: each pixel splits into four, corners taking a matching neighbour's colour.
Bytes scale2x(const Bytes& pixels, int w, int h);

// 8w × 8h, refused when it would exceed kMaxSupersampleBytes.
Result<Bytes> supersample8x(const Bytes& pixels, int w, int h);

// The 8× image of one warp, built at its first sample (exact shifts and quarter turns never
// need it). A refused build reads 0 everywhere and is reported by error().
class Supersampler {
 public:
  Supersampler(const Bytes& pixels, int w, int h) : src_(pixels), w_(w), h_(h) {}

  // The value at source point (u, v) in document pixels; 0 off the source.
  std::uint8_t at(double u, double v) {
    if (!built_) build();
    const double x = std::floor(8 * u), y = std::floor(8 * v);
    if (!(x >= 0 && y >= 0 && x < 8.0 * w_ && y < 8.0 * h_) || image_.empty()) return 0;
    return image_[static_cast<std::size_t>(y) * (static_cast<std::size_t>(w_) * 8) +
                  static_cast<std::size_t>(x)];
  }

  const std::optional<std::string>& error() const { return error_; }

 private:
  void build();

  const Bytes& src_;
  int w_, h_;
  bool built_ = false;
  Bytes image_;
  std::optional<std::string> error_;
};

}  // namespace zek
