#pragma once
// The revision of each document at the first request by which an agent edited it (an op, a
// transaction, an undo or a redo). The agents' save guard reads it. Kept per editor serial, so
// an entry ends with its editor: a document closed and opened again starts without one.
#include <cstdint>
#include <map>
#include <optional>

#include "core/history/document_editor.hpp"

namespace zek {

class AgentTouchRevisions {
 public:
  // Records the editor's current revision unless an entry exists already.
  void markAgentTouched(const DocumentEditor& editor) {
    revisions_.try_emplace(editor.serial(), editor.revision());
  }
  std::optional<std::uint64_t> touchRevision(const DocumentEditor& editor) const {
    auto it = revisions_.find(editor.serial());
    if (it == revisions_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::uint64_t, std::uint64_t> revisions_;
};

}  // namespace zek
