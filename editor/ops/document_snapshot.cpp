#include "ops/document_snapshot.hpp"

#include <unordered_set>

#include "core/model/new_document.hpp"

namespace zek {

DocumentSnapshot takeSnapshot(const Document& doc) {
  DocumentSnapshot snap{cloneDocument(doc), {}};
  snap.buffers.reserve(doc.cels.size());
  for (const auto& [key, cel] : doc.cels) snap.buffers.emplace(cel.imageId, cel.pixels);
  return snap;
}

void restoreDocument(Document& doc, DocumentSnapshot&& snapshot) {
  doc = std::move(snapshot.copy);
  // Swap the saved bytes into the original buffers: no copy, and the buffer identity that
  // older undo steps hold survives.
  std::unordered_set<const Bytes*> refilled;
  for (auto& [key, cel] : doc.cels) {
    auto it = snapshot.buffers.find(cel.imageId);
    if (it == snapshot.buffers.end() || !it->second || !cel.pixels) continue;
    if (it->second == cel.pixels) continue;
    if (refilled.insert(it->second.get()).second) it->second->swap(*cel.pixels);
    cel.pixels = it->second;
  }
}

}  // namespace zek
