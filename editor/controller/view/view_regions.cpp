#include <cstring>

#include "controller/view/view_passes.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"
#include "core/selection/mask_rle.hpp"

namespace zek {

std::optional<Rect> differingRect(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                  int width, int height) {
  const std::size_t n = cellCount(width, height);
  if (n == 0 || a.size() != n || b.size() != n) return std::nullopt;
  const auto w = static_cast<std::size_t>(width);
  auto rowDiffers = [&](int y) { return std::memcmp(&a[y * w], &b[y * w], w) != 0; };
  int top = 0, bottom = height - 1;
  while (top < height && !rowDiffers(top)) ++top;
  if (top == height) return std::nullopt;
  while (!rowDiffers(bottom)) --bottom;
  int left = width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::size_t row = y * w;
    for (int x = 0; x < left; ++x)
      if (a[row + x] != b[row + x]) left = x;
    for (int x = width - 1; x > right; --x)
      if (a[row + x] != b[row + x]) right = x;
  }
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

CompositePtr redrawnComposite(const Document& doc, const EntityId& frameId, const Bytes& before,
                              const Rect& changed) {
  const auto reach = compositeReach(doc);
  if (!reach || before.size() != cellCount(doc.width, doc.height) * 4)
    return std::make_shared<const Bytes>(viewComposite(doc, frameId));
  const Rect grown{changed.x - *reach, changed.y - *reach, changed.w + 2 * *reach,
                   changed.h + 2 * *reach};
  const bool everything = grown.x <= 0 && grown.y <= 0 && grown.x + grown.w >= doc.width &&
                          grown.y + grown.h >= doc.height;
  if (everything) return std::make_shared<const Bytes>(viewComposite(doc, frameId));
  auto out = std::make_shared<Bytes>(before);
  if (!activeVariant(doc.palette)) {
    flattenRgbaRegion(doc, frameId, {}, true, grown, *out);
  } else {
    flattenRgbaRegion(withPaletteVariant(doc, VariantSelector::active()), frameId, {}, true, grown,
                      *out);
  }
  return out;
}

}  // namespace zek
