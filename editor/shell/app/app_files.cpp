#include "core/util/json.hpp"
#include "formats/registry/document_formats.hpp"
#include "formats/zek/document_file.hpp"
#include "shell/app/app.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/app/open_refusals.hpp"
#include "shell/app/save_names.hpp"
#include "shell/tabs/tab_editors.hpp"
#include "ui/strings/error_localizer.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

void App::saveTabAs(const TabId& tabId) {
  const DocumentTab* tab = tabs_->findTab(tabId);
  if (!tab) return;
  const TabId id = tab->id;
  const std::uint64_t revision = tab->editor->revision();  // before the dialog waits
  saveZek(id, std::nullopt, suggestedSaveAsName(tab->title, tab->filePath),
          [this, alive = alive_, id, revision](std::optional<std::string> path) {
            if (*alive && path) tabs_->markSaved(id, *path, revision);
          });
}

void App::writeTab(const TabId& id, WrittenTab done) {
  const DocumentTab* tab = tabs_->findTab(id);
  if (!tab) {
    if (done) done(FileOutcome<std::string>::cancelled());
    return;
  }
  const std::uint64_t revision = tab->editor->revision();  // before anything waits
  saveZekFile(tab->id, tab->filePath, suggestedSaveName(tab->title),
              [this, alive = alive_, id, revision, done](FileOutcome<std::string> outcome) {
                if (!*alive) return;
                if (outcome.isDone()) tabs_->markSaved(id, *outcome.value, revision);
                if (done) done(std::move(outcome));
              });
}

void App::saveTab(const DocumentTab& tab, SavedPath done) {
  saveZek(tab.id, tab.filePath, suggestedSaveName(tab.title), std::move(done));
}

// The file service takes the document as it is now; the dialog may answer much later.
void App::saveZek(const TabId& id, std::optional<std::string> path, const std::string& defaultName,
                  SavedPath done) {
  saveZekFile(id, std::move(path), defaultName, [done](FileOutcome<std::string> outcome) {
    if (done) done(outcome.isDone() ? outcome.value : std::nullopt);
  });
}

void App::saveZekFile(const TabId& id, std::optional<std::string> path,
                      const std::string& defaultName, WrittenTab done) {
  const DocumentTab* tab = tabs_->findTab(id);
  if (!tab) {
    if (done) done(FileOutcome<std::string>::cancelled());
    return;
  }
  Json extra = Json::object();
  if (auto floats = savedTabFloats(floats_, id)) extra["floats"] = std::move(*floats);
  auto saved = [this, alive = alive_, done](FileOutcome<std::string> outcome) {
    if (!*alive) return;
    if (outcome.isFailed()) showNotice(strings_->text("notice.fileSaveFailed"), NoticeKind::Error);
    // Marking a tab that closed meanwhile changes nothing.
    if (done) done(std::move(outcome));
  };
  // Pixels lifted by a move in progress are saved where they lay, never as holes.
  controller_->readSettled([&] {
    files_->saveZek(tab->editor->doc(), std::move(path), defaultName, std::move(extra),
                    std::move(saved));
  });
}

void App::openDocument() {
  files_->openDocumentFile([this, alive = alive_](FileOutcome<DocumentOpenResult> outcome) {
    if (*alive) openDocumentResult(std::move(outcome));
  });
}

void App::openDocumentResult(FileOutcome<DocumentOpenResult> outcome) {
  if (outcome.isCancelled()) return;
  std::unique_ptr<DocumentEditor> editor;
  std::string reason = outcome.error;  // logged by the file service, or below
  std::optional<Failure> refusal = outcome.refusal;
  if (outcome.isDone() && outcome.value->format && outcome.value->format->editorFile) {
    auto read = editorFromFileJson(outcome.value->raw, outcome.value->images);
    outcome.value->images = {};  // the file's text, no longer needed
    if (read) {
      editor = std::move(read).value();
    } else {
      log("Failed to load file: not a document: " + outcome.value->path + ": " +
          (reason = read.error()));
      refusal = read.failure();
    }
  } else if (outcome.isDone() && outcome.value->format && outcome.value->format->readDocument) {
    return dialogs_->openImported(std::move(*outcome.value));
  }
  if (!editor) {
    // A refusal the window has words of its own for (a file of too many layers) says it in
    // them; any other reason is worded by the open refusals' table.
    const std::string text = refusal ? strings::localizeFileError(*refusal, *strings_) : "";
    showNotice(refusal && text != refusal->message ? text : openRefusalNotice(reason, *strings_),
               NoticeKind::Error);
    return;
  }
  openParsed(std::move(editor), outcome.value->path, std::move(outcome.value->raw));
}

OpenedDocument App::openParsed(std::unique_ptr<DocumentEditor> editor, const std::string& path,
                               Json file) {
  Json floats = Json::object();
  if (file.is_object())
    if (auto it = file.find("floats"); it != file.end()) floats["floats"] = std::move(*it);
  file = Json();
  bool alreadyOpen = false;
  for (const auto& tab : tabs_->tabs())
    if (tab->filePath && samePath(*tab->filePath, path)) alreadyOpen = true;
  const TabId id = tabs_->openTab(std::move(editor), path);
  if (!alreadyOpen) restoreTabFloats(floats_, id, floats, floatArea());
  return {id, alreadyOpen};
}

void App::openZekPath(const std::string& path, std::function<void(Result<OpenedDocument>)> done) {
  services_.host.invoke(
      "agent_read_zek", {{"path", path}},
      [this, alive = alive_, path, done](Result<nlohmann::json> answer) {
        if (!*alive) return;
        if (!answer) return done(fail(answer.error()));
        if (!answer->is_string()) return done(fail("failed to parse .zek file: " + path));
        // The text is taken over, not copied; it goes once the document is read.
        auto file = parseDocumentFile(std::move(answer->get_ref<std::string&>()));
        *answer = nullptr;
        if (!file) return done(fail(file.error()));
        auto editor = editorFromFileJson(file->file, file->images);
        file->images = {};
        if (!editor)
          return done(fail("failed to parse .zek file: " + path + ": " + editor.error()));
        done(openParsed(std::move(editor).value(), path, std::move(file->file)));
      });
}

}  // namespace zek
