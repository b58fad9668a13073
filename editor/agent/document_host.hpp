#pragma once
// The agents' access to the open documents beyond the active one: looking a tab up by its id,
// opening a .zek file as a tab, saving a tab under the agents' save guard and writing exports
// next to a document. Implemented by the shell; open, save and export answer later.
#include <cstdint>
#include <optional>
#include <string>

#include "agent/agent_outcome.hpp"
#include "core/history/document_editor.hpp"
#include "core/util/json.hpp"

namespace zek {

struct HostedDocument {
  DocumentEditor* editor = nullptr;
  bool active = false;              // the tab the user is looking at
  std::optional<std::string> path;  // none for a document never saved
};

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  // The open tab whose id equals `documentId` (any JSON value; only texts can match).
  virtual std::optional<HostedDocument> getEditorById(const Json& documentId) = 0;
  // {documentId, path, alreadyOpen}.
  virtual void openDocument(const Json& path, AgentDone done) = 0;
  // {path}; `touchRevision` is the revision at which agents first edited the document. A null
  // `documentId` means the request named none (the active tab).
  virtual void saveDocument(const Json* documentId, std::optional<std::uint64_t> touchRevision,
                            AgentDone done) = 0;
  // {written, …}; a null `documentId` means the request named none.
  virtual void exportFile(const Json* documentId, const Json& params, AgentDone done) = 0;
};

}  // namespace zek
