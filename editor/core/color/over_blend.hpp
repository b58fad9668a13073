#pragma once
// Straight-alpha "over" on exact integer products, halves rounding up: the one rule behind
// blendOver and the compositor's per-pixel blend.
#include <algorithm>
#include <cstdint>

namespace zek::over {

// n / d rounded half up, for n >= 0 and d > 0.
constexpr std::uint32_t divRound(std::uint32_t n, std::uint32_t d) {
  return (2 * n + d) / (2 * d);
}

// With a top alpha a over a bottom alpha A: rest = A·(255 − a), so that A·(255 − a) / 255 is
// rest / 255 without rounding.
constexpr std::uint32_t rest(std::uint32_t a, std::uint32_t A) {
  return A * (255 - a);
}

// round(a + A·(255 − a) / 255).
constexpr std::uint32_t alpha(std::uint32_t a, std::uint32_t rest) {
  return divRound(255 * a + rest, 255);
}

// round((c·a + C·A·(255 − a) / 255) / out), held at 255; out > 0.
constexpr std::uint32_t channel(std::uint32_t c, std::uint32_t a, std::uint32_t C,
                                std::uint32_t rest, std::uint32_t out) {
  return std::min<std::uint32_t>(divRound(255 * c * a + C * rest, 255 * out), 255);
}

}  // namespace zek::over
