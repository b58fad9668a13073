#pragma once
// The blob-47 autotile convention shared by terrain layers, the autotile sheet and the tileset
// sidecars: neighbour bits, the 47 canonical masks and the quadrant table that says which
// quarter of which base tile fills each quarter of a tile. A leaf header: no dependencies.
#include <array>
#include <cstdint>
#include <string_view>

namespace zek {

struct BlobBit {
  std::string_view key;
  int dx, dy;
  int bit;
};

// One bit per neighbour of a tile, in this key order.
inline constexpr std::array<BlobBit, 8> blobBits{{
    {"tl", -1, -1, 1},
    {"t", 0, -1, 2},
    {"tr", 1, -1, 4},
    {"l", -1, 0, 8},
    {"r", 1, 0, 16},
    {"bl", -1, 1, 32},
    {"b", 0, 1, 64},
    {"br", 1, 1, 128},
}};

// Of the low 8 bits, the edge bits stay; a corner bit stays only with both adjacent edges.
constexpr int canonicalMask(int mask) {
  const int m = mask & 0xff;
  int out = m & (2 | 8 | 16 | 64);
  auto corner = [&](int c, int e1, int e2) {
    if ((m & c) && (m & e1) && (m & e2)) out |= c;
  };
  corner(1, 2, 8);
  corner(4, 2, 16);
  corner(32, 64, 8);
  corner(128, 64, 16);
  return out;
}

// The distinct canonical masks, ascending; a tile's index is its mask's position here.
inline constexpr std::array<std::uint8_t, 47> blobMasks = [] {
  std::array<std::uint8_t, 47> out{};
  std::size_t n = 0;
  for (int m = 0; m < 256; ++m) {
    if (canonicalMask(m) == m) out[n++] = static_cast<std::uint8_t>(m);
  }
  return out;
}();

// Position of a canonical mask in blobMasks, or -1.
constexpr int blobTileIndex(int mask) {
  for (std::size_t i = 0; i < blobMasks.size(); ++i) {
    if (blobMasks[i] == mask) return static_cast<int>(i);
  }
  return -1;
}

enum class Quadrant : std::uint8_t { TL, TR, BL, BR };
enum class QuadrantCase : std::uint8_t { Fill, EdgeH, EdgeV, Outer, Inner };

inline constexpr std::array<Quadrant, 4> quadrantOrder{Quadrant::TL, Quadrant::TR, Quadrant::BL,
                                                       Quadrant::BR};
inline constexpr std::array<std::string_view, 4> quadrantNames{"tl", "tr", "bl", "br"};
inline constexpr std::array<std::string_view, 5> quadrantCaseNames{"fill", "edgeH", "edgeV",
                                                                   "outer", "inner"};

struct BlobXY {
  int x, y;
};

// Offsets of the quadrants in half tiles.
inline constexpr std::array<BlobXY, 4> quadrantOffsets{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

struct QuadrantEdges {
  int vertical, horizontal, diagonal;  // blob bits
};
inline constexpr std::array<QuadrantEdges, 4> quadrantEdges{{
    {2, 8, 1},     // tl: t, l, tl
    {2, 16, 4},    // tr: t, r, tr
    {64, 8, 32},   // bl: b, l, bl
    {64, 16, 128}  // br: b, r, br
}};

constexpr QuadrantCase quadrantCase(int mask, Quadrant q) {
  const int m = canonicalMask(mask);
  const QuadrantEdges e = quadrantEdges[static_cast<std::size_t>(q)];
  const bool v = m & e.vertical, h = m & e.horizontal;
  if (v && h) return (m & e.diagonal) ? QuadrantCase::Fill : QuadrantCase::Inner;
  if (v) return QuadrantCase::EdgeV;
  if (h) return QuadrantCase::EdgeH;
  return QuadrantCase::Outer;
}

// The base tile (column 0–1, row 0–2 of the 2 × 3 block) whose same quadrant is copied, per
// quadrant and case (columns in QuadrantCase order). Tile (0, 0) is never read.
inline constexpr std::array<std::array<BlobXY, 5>, 4> quadrantTable{{
    {{{1, 2}, {1, 1}, {0, 2}, {0, 1}, {1, 0}}},  // tl
    {{{0, 2}, {0, 1}, {1, 2}, {1, 1}, {1, 0}}},  // tr
    {{{1, 1}, {1, 2}, {0, 1}, {0, 2}, {1, 0}}},  // bl
    {{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 0}}},  // br
}};

constexpr BlobXY quadrantTile(Quadrant q, QuadrantCase c) {
  return quadrantTable[static_cast<std::size_t>(q)][static_cast<std::size_t>(c)];
}

}  // namespace zek
