#include "formats/zek/document_file.hpp"
#include "shell/app/app.hpp"
#include "shell/app/native_host.hpp"
#include "shell/app/save_names.hpp"
#include "shell/app/zek_files.hpp"
#include "shell/strings/string_table.hpp"
#include "shell/tabs/tab_editors.hpp"

namespace zek {

namespace {

const FileFilter kZekFilter{"Zek Editor File", {"zek"}};
const FileFilter kOpenFilter{"Zek Editor File", {"zek", "vurle"}};

}  // namespace

void App::onSave() {
  writeTab(tabs_->activeTabId());
}

void App::onSaveAs() {
  const DocumentTab& tab = tabs_->activeTab();
  const TabId id = tab.id;
  const std::uint64_t revision = tab.editor->revision();
  saveZek(id, std::nullopt, suggestedSaveAsName(tab.title, tab.filePath),
          [this, alive = alive_, id, revision](std::optional<std::string> path) {
            if (*alive && path) tabs_->markSaved(id, *path, revision);
          });
}

void App::writeTab(const TabId& id, PathChosen done) {
  const DocumentTab* tab = tabs_->findTab(id);
  if (!tab) {
    if (done) done(std::nullopt);
    return;
  }
  const std::uint64_t revision = tab->editor->revision();  // before anything waits
  saveTab(*tab, [this, alive = alive_, id, revision, done](std::optional<std::string> path) {
    if (!*alive) return;
    if (path) tabs_->markSaved(id, *path, revision);
    if (done) done(std::move(path));
  });
}

void App::saveTab(const DocumentTab& tab, PathChosen done) {
  saveZek(tab.id, tab.filePath, suggestedSaveName(tab.title), std::move(done));
}

void App::saveZek(const TabId& id, std::optional<std::string> path, const std::string& defaultName,
                  PathChosen done) {
  auto write = [this, alive = alive_, id, done](std::optional<std::string> target) {
    if (!*alive) return;
    // The tab may have closed while the dialog was open.
    const DocumentTab* tab = target ? tabs_->findTab(id) : nullptr;
    if (!tab) {
      if (done) done(std::nullopt);
      return;
    }
    if (auto error = writeZekFile(*target, zekFileText(tab->editor->doc(), floats_.saved(id)))) {
      log("Failed to save file: " + *error);
      showNotice(strings_->text("notice.fileSaveFailed"), NoticeKind::Error);
      if (done) done(std::nullopt);
      return;
    }
    if (done) done(std::move(target));
  };
  if (path)
    write(std::move(path));
  else
    services_.dialogs.chooseSavePath(defaultName, kZekFilter, std::move(write));
}

void App::onOpen() {
  services_.dialogs.chooseOpenPath({kOpenFilter},
                                   [this, alive = alive_](std::optional<std::string> path) {
                                     if (*alive && path) openDocumentPath(*path);
                                   });
}

void App::openDocumentPath(const std::string& path) {
  auto file = readZekFile(path);
  auto editor = file ? editorFromFileJson(*file) : nullptr;
  if (!editor) {
    log("Failed to load file: " + (file ? "not a document: " + path : file.error()));
    showNotice(strings_->text("notice.fileLoadFailed"), NoticeKind::Error);
    return;
  }
  openParsed(std::move(editor), path, *file);
}

OpenedDocument App::openParsed(std::unique_ptr<DocumentEditor> editor, const std::string& path,
                               const nlohmann::ordered_json& file) {
  bool alreadyOpen = false;
  for (const auto& tab : tabs_->tabs())
    if (tab->filePath && samePath(*tab->filePath, path)) alreadyOpen = true;
  const TabId id = tabs_->openTab(std::move(editor), path);
  if (!alreadyOpen) floats_.restore(id, file, std::nullopt);
  return {id, alreadyOpen};
}

void App::openZekPath(const std::string& path, std::function<void(Result<OpenedDocument>)> done) {
  if (!services_.host) {
    done(fail("command agent_read_zek is not available in this build"));
    return;
  }
  services_.host->invoke("agent_read_zek", {{"path", path}},
                         [this, alive = alive_, path, done](Result<nlohmann::json> answer) {
                           if (!*alive) return;
                           if (!answer) return done(fail(answer.error()));
                           if (!answer->is_string())
                             return done(fail("failed to parse .zek file: " + path));
                           auto file = parseDocumentFileText(answer->get<std::string>());
                           if (!file) return done(fail(file.error()));
                           auto editor = editorFromFileJson(*file);
                           if (!editor) return done(fail("failed to parse .zek file: " + path));
                           done(openParsed(std::move(editor), path, *file));
                         });
}

}  // namespace zek
