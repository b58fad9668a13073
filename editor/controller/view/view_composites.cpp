#include "controller/view/document_view.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"
#include "core/model/spans.hpp"

namespace zek {

Bytes viewComposite(const Document& doc, const EntityId& frameId) {
  if (!activeVariant(doc.palette)) return flattenFrameWithOpacity(doc, frameId);
  return flattenFrameWithOpacity(withPaletteVariant(doc, VariantSelector::active()), frameId);
}

CompositePtr storedComposite(CompositeStore& store, const EntityId& frameId,
                             const CompositePtr& empty) {
  auto it = store.byFrame.find(frameId);
  if (it != store.byFrame.end()) return it->second;
  if (!store.doc || frameIndex(*store.doc, frameId) < 0) return empty;
  auto made = std::make_shared<const Bytes>(viewComposite(*store.doc, frameId));
  store.byFrame.emplace(frameId, made);
  return made;
}

CompositePtr DocumentView::compositeOf(const EntityId& frameId) const {
  if (!compositeStore) return emptyComposite;
  return storedComposite(*compositeStore, frameId, emptyComposite);
}

}  // namespace zek
