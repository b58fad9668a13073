/*
 * Turns a brush into the offsets it covers around the stamping point. Round and square brushes
 * come from a cache shared by all threads, with small round ones read from a table and larger ones
 * rasterised as filled ellipses. Custom brushes are worked out from their cells on each call.
 */
#include <array>
#include <memory>
#include <mutex>

#include "core/raster/brush.hpp"
#include "core/raster/ellipse.hpp"

namespace zek {
namespace {

constexpr int kMaxBrushSize = 64;

// Run widths of the rows of the round bitmaps of sizes 1..16, top to bottom; each run is
// centred in its row.
const std::vector<int> kRoundRuns[16] = {
    {1},
    {2, 2},
    {1, 3, 1},
    {2, 4, 4, 2},
    {3, 5, 5, 5, 3},
    {2, 4, 6, 6, 4, 2},
    {3, 5, 7, 7, 7, 5, 3},
    {4, 6, 8, 8, 8, 8, 6, 4},
    {3, 5, 7, 9, 9, 9, 7, 5, 3},
    {4, 6, 8, 10, 10, 10, 10, 8, 6, 4},
    {5, 7, 9, 11, 11, 11, 11, 11, 9, 7, 5},
    {4, 8, 10, 10, 12, 12, 12, 12, 10, 10, 8, 4},
    {5, 7, 9, 11, 13, 13, 13, 13, 13, 11, 9, 7, 5},
    {4, 8, 10, 12, 12, 14, 14, 14, 14, 12, 12, 10, 8, 4},
    {5, 9, 11, 13, 13, 15, 15, 15, 15, 15, 13, 13, 11, 9, 5},
    {4, 8, 10, 12, 14, 14, 16, 16, 16, 16, 14, 14, 12, 10, 8, 4},
};

// The size must already be 1 to 64. Halving rounds down, so size 4 spans offsets -2 to 1 and size
// 3 spans -1 to 1.
Footprint buildFootprint(BrushKind kind, int s) {
  const int half = s / 2;
  Footprint out;
  if (kind == BrushKind::Square) {
    for (int row = 0; row < s; ++row)
      for (int col = 0; col < s; ++col) out.push_back({col - half, row - half, std::nullopt});
  } else if (s <= 16) {
    const auto& runs = kRoundRuns[s - 1];
    for (int row = 0; row < s; ++row) {
      // Each run has the same parity as its size, so it centres exactly: the top row of size 5 has
      // width 3 and starts at column 1, giving offsets -1 to 1.
      int width = runs[static_cast<size_t>(row)], first = (s - width) / 2;
      for (int col = first; col < first + width; ++col)
        out.push_back({col - half, row - half, std::nullopt});
    }
  } else {
    // The box includes both corners, so s - 1 gives s pixels per side. These cells come in the
    // order the ellipse reached its rows, not top to bottom.
    for (PixelPoint p : ellipsePoints(0, 0, s - 1, s - 1, true))
      out.push_back({p.x - half, p.y - half, std::nullopt});
  }
  return out;
}

// Round and square footprints, built on first use and kept.
const Footprint& cachedFootprint(BrushKind kind, int size) {
  static std::mutex mutex;
  static std::array<std::unique_ptr<const Footprint>, 2 * kMaxBrushSize> cache;
  const int s = clampBrushSize(size);
  // Round sizes take slots 0 to 63 and squares 64 to 127: a square of size 3 is in slot 66.
  // Clamping keeps the index in range.
  auto& slot = cache[static_cast<size_t>((kind == BrushKind::Square ? kMaxBrushSize : 0) + s - 1)];
  // The lock covers both the test and the build. The reference stays valid after it is released,
  // because a filled slot is never replaced.
  std::lock_guard lock(mutex);
  if (!slot) slot = std::make_unique<const Footprint>(buildFootprint(kind, s));
  return *slot;
}

Footprint customFootprint(const BrushSpec& spec) {
  Footprint out;
  if (spec.w <= 0 || spec.h <= 0) return out;
  const int ox = spec.w / 2, oy = spec.h / 2;
  // A list shorter than w*h leaves the remaining cells transparent, and entries past w*h are
  // ignored.
  const size_t count =
      std::min(spec.cells.size(), static_cast<size_t>(spec.w) * static_cast<size_t>(spec.h));
  for (size_t i = 0; i < count; ++i) {
    if (!spec.cells[i]) continue;
    int col = static_cast<int>(i % static_cast<size_t>(spec.w)),
        row = static_cast<int>(i / static_cast<size_t>(spec.w));
    // A mask keeps only the shape: its cells carry no colour text, even where the source cell had
    // one.
    out.push_back(
        {col - ox, row - oy, spec.mode == BrushMode::Colors ? spec.cells[i] : std::nullopt});
  }
  return out;
}

}  // namespace

Footprint brushCells(const BrushSpec& spec) {
  switch (spec.kind) {
    case BrushKind::Round:
    case BrushKind::Square:
      return cachedFootprint(spec.kind, spec.size);
    case BrushKind::Custom:
      return customFootprint(spec);
    // An unresolved pattern has an empty footprint, so a stroke with it yields no cells.
    case BrushKind::Pattern:
      break;
  }
  return {};
}

}  // namespace zek
