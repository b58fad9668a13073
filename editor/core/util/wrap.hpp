#pragma once
// Canvas wrap: folding coordinates that leave the canvas back onto it on the wrapping axes.
// A leaf header, so that every area (and the model itself) may fold coordinates.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zek {

// The tile mode names in their canonical order, as documents store them.
inline constexpr std::array<std::string_view, 3> tileModes = {"x", "y", "both"};

// Which axes of the canvas wrap; a bounded canvas is no value (std::nullopt).
enum class TileMode : std::uint8_t { X, Y, Both };

inline std::string_view tileModeName(TileMode mode) {
  return tileModes[static_cast<std::size_t>(mode)];
}

inline std::optional<TileMode> parseTileMode(std::string_view text) {
  for (std::size_t i = 0; i < tileModes.size(); ++i) {
    if (tileModes[i] == text) return static_cast<TileMode>(i);
  }
  return std::nullopt;
}

// The tile mode a document stores as text; unknown text counts as off.
inline std::optional<TileMode> tileModeOf(const std::optional<std::string>& text) {
  return text ? parseTileMode(*text) : std::nullopt;
}

inline bool isTileMode(std::string_view text) {
  return parseTileMode(text).has_value();
}

inline bool wrapsX(std::optional<TileMode> mode) {
  return mode == TileMode::X || mode == TileMode::Both;
}
inline bool wrapsY(std::optional<TileMode> mode) {
  return mode == TileMode::Y || mode == TileMode::Both;
}

inline std::optional<TileMode> tileModeFromAxes(bool wrapX, bool wrapY) {
  if (wrapX && wrapY) return TileMode::Both;
  if (wrapX) return TileMode::X;
  if (wrapY) return TileMode::Y;
  return std::nullopt;
}

// v folded onto 0..size-1 (size > 0).
inline int wrapCoord(int v, int size) {
  if (v >= 0 && v < size) return v;
  return ((v % size) + size) % size;
}

// Row-major index of (x, y) after folding the wrapping axes; -1 when the point lies off the
// canvas on an axis that does not wrap.
inline std::int64_t wrapIndex(int x, int y, int width, int height, std::optional<TileMode> mode) {
  if (width <= 0 || height <= 0) return -1;
  if (x < 0 || x >= width) {
    if (!wrapsX(mode)) return -1;
    x = wrapCoord(x, width);
  }
  if (y < 0 || y >= height) {
    if (!wrapsY(mode)) return -1;
    y = wrapCoord(y, height);
  }
  return static_cast<std::int64_t>(y) * width + x;
}

}  // namespace zek
