// Saving and opening documents and palettes, and the exports of bytes that a writer makes
// (a format's row, the GIF, the time-lapse).

#include "core/util/json.hpp"
#include "file_service/file_actions.hpp"
#include "file_service/file_actions_state.hpp"
#include "file_service/file_names.hpp"
#include "formats/registry/document_formats.hpp"
#include "formats/registry/unread_format.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {

using namespace file_actions;

namespace {

Bytes textBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// A file whose extension no document format takes: the editor's own file when it holds one,
// else one the editor does not read (a PSB, a picture, anything else), whose import says so.
DocumentOpenResult unnamedFile(const std::string& path, Bytes& bytes) {
  if (!fileKindOf(bytes)) {
    auto raw = parseDocumentFileText(std::string(bytes.begin(), bytes.end()));
    if (raw) return {{}, std::move(*raw), path, &documentFormatForPath(path)};
  }
  return {std::move(bytes), {}, path, &unreadFileFormat()};
}

// Exports the bytes a writer made to the path the save dialog gives.
void exportBytes(const StatePtr& state, const LogPhrase& operation, const FileDialogRequest& dialog,
                 Result<Bytes> bytes, std::function<void(FileOutcome<std::string>)> done) {
  if (!bytes) return done(state->failure<std::string>(operation, bytes.error()));
  choosePath<std::string>(
      state, operation, dialog, done,
      [operation, done, bytes = std::move(*bytes)](const StatePtr& s, std::string path) mutable {
        writeThen<std::string>(s, operation, path, std::move(bytes), path, done);
      });
}

}  // namespace

void FileActions::saveZek(const Document& doc, std::optional<std::string> path,
                          std::string defaultName, Json extra,
                          Done<FileOutcome<std::string>> done) {
  guarded<std::string>(state_, FileLog::SaveFile, done, [&] {
    // The content is the document as it is now, whatever happens while the dialog is open.
    Json file = writeDocumentFile(doc);
    if (extra.is_object()) {
      for (auto& [key, value] : extra.items()) file[key] = value;
    }
    std::string text = documentFileText(file);
    file = Json();  // before the copy into bytes: a large document's text is its size again
    Bytes bytes = textBytes(text);
    text = std::string();
    if (path)
      return writeThen<std::string>(state_, FileLog::SaveFile, *path, std::move(bytes), *path,
                                    done);
    choosePath<std::string>(
        state_, FileLog::SaveFile, fileDialogRequest(FileDialogKind::SaveZek, defaultName), done,
        [done, bytes = std::move(bytes)](const StatePtr& s, std::string chosen) mutable {
          writeThen<std::string>(s, FileLog::SaveFile, chosen, std::move(bytes), chosen, done);
        });
  });
}

void FileActions::openDocumentFile(Done<FileOutcome<DocumentOpenResult>> done) {
  using Outcome = FileOutcome<DocumentOpenResult>;
  static constexpr FileLog op = FileLog::LoadFile;
  choosePath<DocumentOpenResult>(
      state_, op, fileDialogRequest(FileDialogKind::OpenDocument), done,
      [done](const StatePtr& s, std::string path) {
        // The extension picks the format; a name no format takes is the editor's own file
        // when its text is one, else a file the editor does not read, told by its bytes.
        const DocumentFormat* named = formatForPath(path);
        const bool unnamed = !named || !named->opensAsDocument;
        const DocumentFormat* format = &documentFormatForPath(path);
        if (unnamed || !format->editorFile) {
          return s->platform->readFile(
              path, then<DocumentOpenResult>(
                        s, op, done,
                        [done, path, format, unnamed](const StatePtr& s2, Result<Bytes> bytes) {
                          if (!bytes)
                            return done(s2->failure<DocumentOpenResult>(op, bytes.error()));
                          if (unnamed) return done(Outcome::done(unnamedFile(path, *bytes)));
                          done(Outcome::done({std::move(*bytes), {}, path, format}));
                        }));
        }
        s->platform->readTextFile(
            path,
            then<DocumentOpenResult>(
                s, op, done, [done, path, format](const StatePtr& s2, Result<std::string> text) {
                  if (!text) return done(s2->failure<DocumentOpenResult>(op, text.error()));
                  auto parsed = parseDocumentFile(std::move(*text));
                  if (!parsed) {
                    auto failed = s2->failure<DocumentOpenResult>(op, parsed.error());
                    failed.refusal = parsed.failure();
                    return done(std::move(failed));
                  }
                  done(Outcome::done(
                      {{}, std::move(parsed->file), path, format, std::move(parsed->images)}));
                }));
      });
}

void FileActions::openPaletteFile(Done<FileOutcome<PaletteFile>> done) {
  static constexpr FileLog op = FileLog::ReadPalette;
  choosePath<PaletteFile>(
      state_, op, fileDialogRequest(FileDialogKind::OpenPalette), done,
      [done](const StatePtr& s, std::string path) {
        s->platform->readTextFile(
            path, then<PaletteFile>(
                      s, op, done, [done, path](const StatePtr& s2, Result<std::string> text) {
                        if (!text) return done(s2->failure<PaletteFile>(op, text.error()));
                        done(FileOutcome<PaletteFile>::done({path, std::move(*text)}));
                      }));
      });
}

void FileActions::exportDocument(const std::string& formatId, const Document& doc, Json options,
                                 std::string defaultName, Done<FileOutcome<std::string>> done) {
  const DocumentFormat* format = findDocumentFormat(formatId);
  if (!format)
    return done(state_->failure<std::string>(FileLog::SaveFile, "no file format " + formatId));
  const LogPhrase phrase = LogPhrase::exportOf(*format);
  guarded<std::string>(state_, phrase, done, [&] {
    const auto given = state_->inputs.writers.find(formatId);
    const auto& writer =
        given != state_->inputs.writers.end() ? given->second : format->writeDocument;
    exportBytes(state_, phrase, formatSaveDialog(*format, defaultName),
                writer ? writer(doc, options)
                       : Result<Bytes>(fail("no " + formatId + " writer in this build")),
                done);
  });
}

void FileActions::exportGif(bool bakeCycles, std::string defaultName,
                            Done<FileOutcome<std::string>> done) {
  guarded<std::string>(state_, FileLog::ExportGif, done, [&] {
    auto& gif = state_->inputs.exportGifBytes;
    exportBytes(state_, FileLog::ExportGif, fileDialogRequest(FileDialogKind::Gif, defaultName),
                gif ? gif(bakeCycles) : Result<Bytes>(fail("no GIF encoder in this build")), done);
  });
}

void FileActions::exportTimelapseVideo(Bytes bytes, std::string kind, std::string defaultName,
                                       Done<FileOutcome<std::string>> done) {
  guarded<std::string>(state_, FileLog::ExportTimelapse, done, [&] {
    const auto dialog = kind == "gif" ? FileDialogKind::TimelapseGif : FileDialogKind::TimelapseMp4;
    exportBytes(state_, FileLog::ExportTimelapse, fileDialogRequest(dialog, defaultName),
                std::move(bytes), done);
  });
}

}  // namespace zek
