#pragma once
// The attached DocumentEditor and the active cel, as every part of the controller sees them.
#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/selection/mask_rle.hpp"

namespace zek {

struct AttachedDocument {
  DocumentEditor* editor = nullptr;
  EntityId layerId;  // the active layer; empty when the document has none
  EntityId frameId;  // the active frame
  Document& doc() const { return editor->doc(); }
};

// The cel's pixels when they are a picture of the canvas size (not a terrain layer's cells),
// else null.
inline Bytes* canvasPixels(Document& doc, const EntityId& layerId, const EntityId& frameId) {
  Cel* cel = getCel(doc, layerId, frameId);
  if (!cel || !cel->pixels || cel->pixels->size() != cellCount(doc.width, doc.height) ||
      celLengthFor(doc, layerId) != cel->pixels->size())
    return nullptr;
  return cel->pixels.get();
}
inline const Bytes* canvasPixels(const Document& doc, const EntityId& layerId,
                                 const EntityId& frameId) {
  return canvasPixels(const_cast<Document&>(doc), layerId, frameId);
}

}  // namespace zek
