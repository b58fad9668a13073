#pragma once
// A deep copy of a document that can be put back into the very same document object. The
// restore keeps the original cel buffers (refilled with the saved bytes), so that history
// steps still holding those buffers keep sharing them with the restored cels.
#include <unordered_map>

#include "core/model/document.hpp"

namespace zek {

struct DocumentSnapshot {
  Document copy;
  std::unordered_map<EntityId, IndexBuffer> buffers;  // image id -> the original buffer
};

DocumentSnapshot takeSnapshot(const Document& doc);
// Sets every field of the document from the snapshot, which is used up.
void restoreDocument(Document& doc, DocumentSnapshot&& snapshot);

}  // namespace zek
