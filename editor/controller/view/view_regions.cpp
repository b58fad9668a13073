#include <algorithm>

#include "controller/view/view_passes.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"
#include "core/model/spans.hpp"
#include "core/selection/mask_rle.hpp"

namespace zek {

namespace {

// flattenRgbaRegion of the composite the views show (layer opacity, the active variant).
void drawComposite(const Document& doc, const EntityId& frameId, const Rect& rect, Bytes& out) {
  if (!activeVariant(doc.palette)) return flattenRgbaRegion(doc, frameId, {}, true, rect, out);
  flattenRgbaRegion(withPaletteVariant(doc, VariantSelector::active()), frameId, {}, true, rect,
                    out);
}

}  // namespace

CompositePtr redrawnComposite(const Document& doc, const EntityId& frameId,
                              const CompositePtr& before, const Rect& changed, SpareBuffer& spare) {
  const auto reach = compositeReach(doc);
  const std::size_t size = cellCount(doc.width, doc.height) * 4;
  if (!before || before->size() != size)
    return std::make_shared<Bytes>(viewComposite(doc, frameId));
  // A change that may reach around the canvas redraws all of it.
  const int r = reach.value_or(0);
  const Rect grown{changed.x - r, changed.y - r, changed.w + 2 * r, changed.h + 2 * r};
  const bool everything =
      !reach || (grown.x <= 0 && grown.y <= 0 && grown.x + grown.w >= doc.width &&
                 grown.y + grown.h >= doc.height);
  if (everything) {
    // Held by the store and as the cache's active composite, nothing else: no view shows it.
    std::shared_ptr<Bytes> out = wholeBuffer(spare, before, size, 2);
    drawComposite(doc, frameId, {0, 0, doc.width, doc.height}, *out);
    return out;
  }
  const int x0 = std::max(grown.x, 0), y0 = std::max(grown.y, 0);
  const Rect inside{x0, y0, std::min(grown.x + grown.w, doc.width) - x0,
                    std::min(grown.y + grown.h, doc.height) - y0};
  if (inside.w <= 0 || inside.h <= 0) return before;
  // Held by the store and as the cache's active composite, nothing else: no view shows it, so
  // the rectangle is drawn where it stands, as a whole redraw would be; a copy of the whole
  // composite (the first change after a build has no spare yet) would cost the whole canvas.
  if (before.use_count() <= 2) {
    std::shared_ptr<Bytes> out = std::const_pointer_cast<Bytes>(before);
    drawComposite(doc, frameId, inside, *out);
    return out;
  }
  std::shared_ptr<Bytes> out = nextBuffer(spare, before, size, inside, doc.width, 4);
  drawComposite(doc, frameId, inside, *out);
  return out;
}

CompositePtr activeComposite(const Document& doc, const EntityId& frameId, ViewCache& cache) {
  CompositeStore& store = *cache.composites;
  if (store.byFrame.count(frameId) || frameIndex(doc, frameId) < 0)
    return storedComposite(store, frameId);
  // Held as the cache's active composite, nothing else (the store let it go): no view shows it.
  std::shared_ptr<Bytes> out = wholeBuffer(cache.spareComposite, cache.activeComposite,
                                           cellCount(doc.width, doc.height) * 4, 1);
  drawComposite(doc, frameId, {0, 0, doc.width, doc.height}, *out);
  store.byFrame.emplace(frameId, out);
  return out;
}

}  // namespace zek
