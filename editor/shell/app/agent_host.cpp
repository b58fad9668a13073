#include "shell/app/agent_host.hpp"

#include "agent/host/agent_document_host.hpp"
#include "controller/editor_controller.hpp"
#include "shell/app/native_host.hpp"
#include "shell/app/tab_files.hpp"
#include "shell/tabs/document_tabs.hpp"

namespace zek {
namespace {

// A native command that answers a path, or its failure text.
void invokeForPath(NativeHost& host, const char* command, const nlohmann::json& args,
                   std::function<void(Result<std::string>)> done) {
  host.invoke(command, args, [done = std::move(done)](Result<nlohmann::json> answer) {
    if (!answer) return done(fail(answer.error()));
    if (!answer->is_string()) return done(fail("the host answered no path"));
    done(answer->get<std::string>());
  });
}

}  // namespace

std::unique_ptr<DocumentHost> makeShellDocumentHost(TabFiles& files, const DocumentTabs& tabs,
                                                    const EditorController& controller,
                                                    NativeHost& host) {
  DocumentHostApi api;
  api.getTabs = [&tabs] {
    std::vector<HostTab> out;
    for (const auto& tab : tabs.tabs()) {
      out.push_back({tab->id, tab->filePath, tab->editor.get(), tab->savedRevision});
    }
    return out;
  };
  api.getActiveTabId = [&tabs] { return tabs.activeTabId(); };
  api.openZekPath = [&files](const std::string& path, std::function<void(Result<OpenedTab>)> done) {
    files.openZekPath(path, [done = std::move(done)](Result<OpenedDocument> opened) {
      if (!opened) return done(fail(opened.error()));
      done(OpenedTab{opened->documentId, opened->alreadyOpen});
    });
  };
  api.writeTab = [&files](const std::string& id, std::function<void(Result<std::string>)> done) {
    files.writeTab(id, [done = std::move(done)](FileOutcome<std::string> outcome) {
      if (outcome.isDone()) return done(std::move(*outcome.value));
      done(fail(outcome.error));  // no reason when nothing was tried
    });
  };
  api.writeFile = [&host](const std::string& docPath, const std::string& rel, const Bytes& bytes,
                          std::function<void(Result<std::string>)> done) {
    invokeForPath(host, "agent_write_file", {{"docPath", docPath}, {"rel", rel}, {"bytes", bytes}},
                  std::move(done));
  };
  api.checkFile = [&host](const std::string& docPath, const std::string& rel,
                          std::function<void(Result<std::string>)> done) {
    invokeForPath(host, "agent_check_file", {{"docPath", docPath}, {"rel", rel}}, std::move(done));
  };
  api.userEditing = [&tabs, &controller](const std::string& id) {
    return tabs.activeTabId() == id &&
           (controller.selectionAndMove().floating() || controller.transforms().session() ||
            controller.tweenSessions().path || controller.tweenSessions().wave);
  };
  return createDocumentHost(std::move(api));
}

}  // namespace zek
