#pragma once
// An undoable change: a name and a pair of operations that apply the change to a document and
// take it back. Commands capture copies, ids, keys and positions (never pointers into the
// document), so they stay valid when the document's fields are replaced wholesale.
#include <functional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/rect.hpp"

namespace zek {

// A rectangle of one cel's pixels (the cel by layer and frame).
struct CelArea {
  EntityId layerId;
  EntityId frameId;
  Rect rect;
};
// The cel areas a command writes, for a canvas `width` pixels wide.
using CelAreas = std::vector<CelArea>;
using CelAreasOf = std::function<CelAreas(int width)>;

struct EditCommand {
  std::string name;
  std::function<void(Document&)> apply;  // the change ("do")
  std::function<void(Document&)> undo;   // takes it back
  // The bytes of pixel data the command keeps for itself (packed pixel deltas; buffers it
  // shares with the document are not counted).
  std::size_t heldBytes = 0;
  // For a command that writes cel pixels and nothing else (both ways): where it writes. An
  // empty function: the command may change anything.
  CelAreasOf pixelAreas;
};

// Runs the children in order; undoes them in reverse order. Writes pixels only when every
// child does.
EditCommand compositeCommand(std::vector<EditCommand> children, std::string name = "composite");

}  // namespace zek
