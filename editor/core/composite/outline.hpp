#pragma once
// Generated outlines: a border traced around a layer's pixels, never stored in a cel.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/document.hpp"
#include "core/util/wrap.hpp"

namespace zek {

inline constexpr std::array<std::string_view, 4> outlineShapes{"square", "circle", "horizontal",
                                                               "vertical"};
inline constexpr std::array<std::string_view, 3> outlinePlaces{"outside", "inside", "both"};

// {color 1, width 1, shape "square", place "outside"}.
LayerOutline defaultOutline();

// The outline can be drawn with a palette of paletteLength colours.
bool isValidOutline(const LayerOutline& outline, int paletteLength);

// "color:width:shape:place".
std::string outlineKey(const LayerOutline& outline);

// The mask grown `steps` times by the shape's neighbours; neighbours wrap on the tile mode's
// axes and do not count off the canvas on the others. An unknown shape grows nothing.
Bytes dilateMask(const Bytes& mask, int width, int height, std::string_view shape, int steps,
                 std::optional<TileMode> tile);

// Buffers holding the outline colour: `under` is drawn below the layer, `over` above it.
struct OutlineMaps {
  IndexBuffer under, over;  // null when absent
  bool empty() const { return !under && !over; }
};

OutlineMaps outlineMaps(const Bytes& buffer, int width, int height, const LayerOutline& outline,
                        std::optional<TileMode> tile);

}  // namespace zek
