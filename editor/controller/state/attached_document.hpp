#pragma once
// The attached DocumentEditor and the active cel, as every part of the controller sees them.
#include "core/history/document_editor.hpp"

namespace zek {

struct AttachedDocument {
  DocumentEditor* editor = nullptr;
  EntityId layerId;  // the active layer; empty when the document has none
  EntityId frameId;  // the active frame
  Document& doc() const { return editor->doc(); }
};

}  // namespace zek
