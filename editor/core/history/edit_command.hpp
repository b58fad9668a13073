#pragma once
// An undoable change: a name and a pair of operations that apply the change to a document and
// take it back. Commands capture copies, ids, keys and positions (never pointers into the
// document), so they stay valid when the document's fields are replaced wholesale.
#include <functional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

struct EditCommand {
  std::string name;
  std::function<void(Document&)> apply;  // the change ("do")
  std::function<void(Document&)> undo;   // takes it back
  // The bytes of pixel data the command keeps for itself (packed pixel deltas; buffers it
  // shares with the document are not counted).
  std::size_t heldBytes = 0;
};

// Runs the children in order; undoes them in reverse order.
EditCommand compositeCommand(std::vector<EditCommand> children, std::string name = "composite");

}  // namespace zek
