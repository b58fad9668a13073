#include "shell/app/agent_host.hpp"

#include "agent/host/agent_document_host.hpp"
#include "shell/app/app.hpp"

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

std::unique_ptr<DocumentHost> makeShellDocumentHost(App& app, NativeHost& host) {
  DocumentHostApi api;
  api.getTabs = [&app] {
    std::vector<HostTab> tabs;
    for (const auto& tab : app.tabs().tabs()) {
      tabs.push_back({tab->id, tab->filePath, tab->editor.get(), tab->savedRevision});
    }
    return tabs;
  };
  api.getActiveTabId = [&app] { return app.tabs().activeTabId(); };
  api.openZekPath = [&app](const std::string& path, std::function<void(Result<OpenedTab>)> done) {
    app.openZekPath(path, [done = std::move(done)](Result<OpenedDocument> opened) {
      if (!opened) return done(fail(opened.error()));
      done(OpenedTab{opened->documentId, opened->alreadyOpen});
    });
  };
  api.writeTab = [&app](const std::string& id,
                        std::function<void(std::optional<std::string>)> done) {
    app.writeTab(id, std::move(done));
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
  api.userEditing = [&app](const std::string& id) {
    const EditorController& controller = app.controller();
    return app.tabs().activeTabId() == id && (controller.floating() || controller.transform() ||
                                              controller.pathSession() || controller.waveSession());
  };
  return createDocumentHost(std::move(api));
}

}  // namespace zek
