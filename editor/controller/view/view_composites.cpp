#include "controller/view/document_view.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"
#include "core/model/spans.hpp"

namespace zek {

Bytes viewComposite(const Document& doc, const EntityId& frameId) {
  if (!activeVariant(doc.palette)) return flattenFrameWithOpacity(doc, frameId);
  return flattenFrameWithOpacity(withPaletteVariant(doc, VariantSelector::active()), frameId);
}

CompositePtr storedComposite(CompositeStore& store, const EntityId& frameId) {
  auto it = store.byFrame.find(frameId);
  if (it != store.byFrame.end()) return it->second;
  if (!store.doc || frameIndex(*store.doc, frameId) < 0) return store.emptyComposite();
  // Made mutable: the view cache may take it back as a spare buffer once no view holds it.
  CompositePtr made = std::make_shared<Bytes>(viewComposite(*store.doc, frameId));
  store.byFrame.emplace(frameId, made);
  return made;
}

CompositePtr DocumentView::compositeOf(const EntityId& frameId) const {
  if (!compositeStore) return nullptr;
  return storedComposite(*compositeStore, frameId);
}

CompositePtr DocumentView::emptyComposite() const {
  return compositeStore ? compositeStore->emptyComposite() : nullptr;
}

}  // namespace zek
