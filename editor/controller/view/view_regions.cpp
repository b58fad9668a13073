#include <algorithm>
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

CompositePtr redrawnComposite(const Document& doc, const EntityId& frameId,
                              const CompositePtr& before, const Rect& changed, SpareBuffer& spare) {
  const auto reach = compositeReach(doc);
  const std::size_t size = cellCount(doc.width, doc.height) * 4;
  if (!reach || !before || before->size() != size)
    return std::make_shared<Bytes>(viewComposite(doc, frameId));
  const Rect grown{changed.x - *reach, changed.y - *reach, changed.w + 2 * *reach,
                   changed.h + 2 * *reach};
  const bool everything = grown.x <= 0 && grown.y <= 0 && grown.x + grown.w >= doc.width &&
                          grown.y + grown.h >= doc.height;
  if (everything) {
    // Held by the store and as the cache's active composite, nothing else: no view shows it.
    std::shared_ptr<Bytes> out = wholeBuffer(spare, before, size, 2);
    const Rect whole{0, 0, doc.width, doc.height};
    if (!activeVariant(doc.palette)) {
      flattenRgbaRegion(doc, frameId, {}, true, whole, *out);
    } else {
      flattenRgbaRegion(withPaletteVariant(doc, VariantSelector::active()), frameId, {}, true,
                        whole, *out);
    }
    return out;
  }
  const int x0 = std::max(grown.x, 0), y0 = std::max(grown.y, 0);
  const Rect inside{x0, y0, std::min(grown.x + grown.w, doc.width) - x0,
                    std::min(grown.y + grown.h, doc.height) - y0};
  if (inside.w <= 0 || inside.h <= 0) return before;
  std::shared_ptr<Bytes> out = nextBuffer(spare, before, size, inside, doc.width, 4);
  if (!activeVariant(doc.palette)) {
    flattenRgbaRegion(doc, frameId, {}, true, inside, *out);
  } else {
    flattenRgbaRegion(withPaletteVariant(doc, VariantSelector::active()), frameId, {}, true, inside,
                      *out);
  }
  return out;
}

}  // namespace zek
