#include "agent/host/agent_document_host.hpp"

#include "agent/host/host_lookup.hpp"
#include "agent/router/agent_messages.hpp"
#include "core/export/export_names.hpp"
#include "core/util/json.hpp"
#include "core/util/message_values.hpp"

namespace zek {
namespace {

using M = AgentMessage;

class AgentDocumentHost final : public DocumentHost {
 public:
  explicit AgentDocumentHost(DocumentHostApi api) : api_(std::move(api)) {}

  std::optional<HostedDocument> getEditorById(const Json& documentId) override {
    if (!documentId.is_string()) return std::nullopt;
    const std::string active = api_.getActiveTabId();
    for (const HostTab& tab : api_.getTabs()) {
      if (tab.id == documentId.get_ref<const std::string&>()) {
        return HostedDocument{tab.editor, tab.id == active, tab.filePath};
      }
    }
    return std::nullopt;
  }

  void openDocument(const Json& path, AgentDone done) override {
    if (!path.is_string() || !path.get_ref<const std::string&>().ends_with(".zek")) {
      return done(fail(agentMessage(M::OpenNotZek)));
    }
    const std::string text = path.get<std::string>();
    api_.openZekPath(text, [text, done = std::move(done)](Result<OpenedTab> opened) {
      if (!opened) return done(fail(opened.error()));
      done(Json{{"documentId", opened->documentId},
                {"path", text},
                {"alreadyOpen", opened->alreadyOpen}});
    });
  }

  void saveDocument(const Json* documentId, std::optional<std::uint64_t> touchRevision,
                    AgentDone done) override {
    auto tab = findHostTab(api_, documentId);
    if (!tab) return done(fail(tab.error()));
    if (!tab->filePath) return done(fail(agentMessage(M::SaveNoPath)));
    // A dirty document passes only when its last save came at or after the agents' first edit:
    // otherwise the save would commit work of the user's that they have not checkpointed.
    const bool dirty = tab->editor->revision() != tab->savedRevision;
    if (dirty && (!touchRevision || tab->savedRevision < *touchRevision)) {
      return done(fail(agentMessage(M::SaveUserChanges)));
    }
    if (api_.userEditing && api_.userEditing(tab->id)) {
      return done(fail(agentMessage(M::SaveUserBusy)));
    }
    api_.writeTab(tab->id, [done = std::move(done)](Result<std::string> path) {
      if (!path && path.error().empty()) return done(fail(agentMessage(M::SaveFailed)));
      if (!path) return done(fail(agentMessage(M::SaveFailedBecause, {path.error()})));
      done(Json{{"path", *path}});
    });
  }

  void exportFile(const Json* documentId, const Json& params, AgentDone done) override {
    auto tab = findHostTab(api_, documentId);
    if (!tab) return done(fail(tab.error()));
    if (!tab->filePath) return done(fail(agentMessage(M::ExportNoPath)));
    exportHostFile(api_, *tab, params, std::move(done));
  }

 private:
  DocumentHostApi api_;
};

}  // namespace

Result<HostTab> findHostTab(const DocumentHostApi& api, const Json* documentId) {
  if (documentId && !documentId->is_string() && !documentId->is_null()) {
    return fail(agentMessage(M::DocumentIdType, {valueTypeName(*documentId)}));
  }
  const std::vector<HostTab> tabs = api.getTabs();
  const std::string id = documentId ? valueAsText(*documentId) : api.getActiveTabId();
  std::string ids;
  for (const HostTab& tab : tabs) {
    const bool match = documentId ? documentId->is_string() && tab.id == id : tab.id == id;
    if (match && tab.editor) return tab;
    ids += (ids.empty() ? "" : ", ") + tab.id;
  }
  return fail(agentMessage(M::HostUnknownDocumentId, {quotedText(id), ids}));
}

std::string exportStem(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  name = safeFileName(name);
  return name.empty() ? "untitled" : name;
}

std::unique_ptr<DocumentHost> createDocumentHost(DocumentHostApi api) {
  return std::make_unique<AgentDocumentHost>(std::move(api));
}

}  // namespace zek
