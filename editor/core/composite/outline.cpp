/*
 * Traces a border by growing masks. outlineMaps splits a buffer into solid and empty pixels:
 * growing the solid ones reaches the ring outside the shape, growing the empty ones the ring
 * inside it. paint then keeps just the newly reached pixels, since a grown mask still contains the
 * one it started from.
 */
#include "core/composite/outline.hpp"

#include <algorithm>
#include <memory>

namespace zek {

namespace {

struct Offset {
  int dx, dy;
};

// Neighbours per shape, in outlineShapes order.
const std::vector<Offset>& offsetsFor(std::string_view shape) {
  // Rows are found by their position in outlineShapes, so both lists must keep the same order and
  // length. The table is static because callers hold a reference into it.
  static const std::array<std::vector<Offset>, 4> table{{
      {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}},
      {{0, -1}, {-1, 0}, {1, 0}, {0, 1}},
      {{-1, 0}, {1, 0}},
      {{0, -1}, {0, 1}},
  }};
  static const std::vector<Offset> none;
  for (std::size_t i = 0; i < outlineShapes.size(); ++i) {
    if (outlineShapes[i] == shape) return table[i];
  }
  return none;
}

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& names, std::string_view v) {
  return std::find(names.begin(), names.end(), v) != names.end();
}

// The outline colour wherever grown is set and solid equals wantSolid; null when nothing is.
IndexBuffer paint(const Bytes& grown, const Bytes& solid, bool wantSolid, int color) {
  // Both masks must have the same length. Null instead of a blank buffer lets OutlineMaps::empty
  // tell that nothing is drawn.
  auto out = std::make_shared<Bytes>(grown.size(), 0);
  bool any = false;
  for (std::size_t i = 0; i < grown.size(); ++i) {
    if (grown[i] && (solid[i] != 0) == wantSolid) {
      (*out)[i] = static_cast<std::uint8_t>(color);
      any = true;
    }
  }
  return any ? out : nullptr;
}

}  // namespace

LayerOutline defaultOutline() {
  return LayerOutline{};
}

bool isValidOutline(const LayerOutline& o, int paletteLength) {
  // Index 0 marks an empty pixel, so it cannot be an outline colour. A palette of 4 colours allows
  // 1 to 3.
  return o.color >= 1 && o.color < paletteLength && o.width >= 1 && o.width <= 8 &&
         oneOf(outlineShapes, o.shape) && oneOf(outlinePlaces, o.place);
}

std::string outlineKey(const LayerOutline& o) {
  return std::to_string(o.color) + ":" + std::to_string(o.width) + ":" + o.shape + ":" + o.place;
}

Bytes dilateMask(const Bytes& mask, int width, int height, std::string_view shape, int steps,
                 std::optional<TileMode> tile) {
  const auto& offsets = offsetsFor(shape);
  Bytes cur = mask;
  for (int s = 0; s < steps; ++s) {
    // Reading cur while writing next limits growth to one ring per step; in place, a pixel set
    // early in the scan would spread again in the same pass. With "horizontal" and 2 steps, a
    // single pixel at x = 2 covers 1 to 3, then 0 to 4.
    Bytes next = cur;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * width + x;
        if (cur[i]) continue;
        for (const Offset& o : offsets) {
          // A negative index is a neighbour off the canvas on an axis that does not wrap.
          const std::int64_t j = wrapIndex(x + o.dx, y + o.dy, width, height, tile);
          if (j >= 0 && cur[j]) {
            next[i] = 1;
            break;
          }
        }
      }
    }
    cur = std::move(next);
  }
  return cur;
}

OutlineMaps outlineMaps(const Bytes& buffer, int width, int height, const LayerOutline& outline,
                        std::optional<TileMode> tile) {
  OutlineMaps maps;
  if (width <= 0 || height <= 0 ||
      buffer.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return maps;
  }
  Bytes solid(buffer.size()), empty(buffer.size());
  bool anySolid = false, anyEmpty = false;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    solid[i] = buffer[i] != 0;
    empty[i] = !solid[i];
    anySolid |= solid[i] != 0;
    anyEmpty |= empty[i] != 0;
  }
  // A border needs both kinds of pixel. A completely filled canvas therefore gets no inside
  // outline, as the canvas edge does not count as empty.
  if (!anySolid || !anyEmpty) return maps;
  const bool outside = outline.place == "outside" || outline.place == "both";
  const bool inside = outline.place == "inside" || outline.place == "both";
  if (outside) {
    maps.under = paint(dilateMask(solid, width, height, outline.shape, outline.width, tile), solid,
                       false, outline.color);
  }
  if (inside) {
    maps.over = paint(dilateMask(empty, width, height, outline.shape, outline.width, tile), solid,
                      true, outline.color);
  }
  return maps;
}

}  // namespace zek
