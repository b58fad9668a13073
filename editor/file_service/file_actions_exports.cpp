// Picture exports: the frame, slices, sprite sheets and brushes as PNG files.

#include "core/util/json_write.hpp"
#include "file_service/file_actions.hpp"
#include "file_service/file_actions_state.hpp"
#include "file_service/file_names.hpp"
#include "formats/image/image_codec.hpp"

namespace zek {

using namespace file_actions;

namespace {

// Encodes the picture and saves it where the dialog says; answers the written path.
void exportPicture(const StatePtr& state, const LogPhrase& op, const FileDialogRequest& request,
                   std::span<const std::uint8_t> rgba, int width, int height,
                   std::function<void(FileOutcome<std::string>)> done) {
  // Encoding comes before the dialog, so a picture that cannot be encoded fails without asking the
  // user for a path. It also ends the need for `rgba`: the span is read only here, and the later
  // continuation owns the finished PNG bytes, so callers may pass buffers that die when this call
  // returns.
  auto png = encodePng(rgba, width, height);
  if (!png) return done(state->failure<std::string>(op, png.error()));
  choosePath<std::string>(
      state, op, request, done,
      [op, done, png = std::move(*png)](const StatePtr& s, std::string path) mutable {
        // The path goes in twice: first as the place to write, then as the value answered once the
        // write has succeeded.
        writeThen<std::string>(s, op, path, std::move(png), path, done);
      });
}

// Writes slices[next…] into the folder one after another; answers how many were written.
void writeSlices(const StatePtr& state, std::string folder,
                 std::shared_ptr<std::vector<SliceFile>> files, std::size_t next,
                 std::function<void(FileOutcome<int>)> done) {
  static constexpr FileLog op = FileLog::ExportSlices;
  // The end of the chain, where the index equals the number written: with three files, calls 0, 1
  // and 2 each write one and call 3 answers 3. An empty list would answer 0.
  if (next == files->size()) return done(FileOutcome<int>::done(static_cast<int>(next)));
  const SliceFile& file = (*files)[next];
  // A slice name never leads out of the chosen folder.
  if (!isPlainFileName(file.filename)) {
    // A refusal or error ends the chain at this slice. If it happens at index 2, files 0 and 1
    // stay in the folder and the answer is the failure, not a count.
    return done(state->failure<int>(op, "not a plain file name: " + file.filename));
  }
  auto png = encodePng(file.rgba, file.width, file.height);
  if (!png) return done(state->failure<int>(op, png.error()));
  const std::string path = folder + "/" + file.filename;
  // The next slice is encoded only after this write has answered, so one encoded PNG is held at a
  // time. The list sits behind a shared pointer, so each continuation copies a pointer and not the
  // pixels.
  state->platform->writeFile(
      path, std::move(*png),
      then<int>(state, op, done, [folder, files, next, done](const StatePtr& s, Status written) {
        if (!written) return done(s->failure<int>(op, written.error()));
        writeSlices(s, folder, files, next + 1, done);
      }));
}

// Writes the sheet's side files one after another beside the PNG at `anchor`.
void writeSideFiles(const StatePtr& state, std::string anchor,
                    std::shared_ptr<std::vector<SheetExtra>> files, std::size_t next,
                    std::string result, std::function<void(FileOutcome<std::string>)> done) {
  static constexpr FileLog op = FileLog::ExportSpriteSheet;
  // `result` travels through every step unchanged and is answered only when the last side file is
  // written; with no side files it is answered at once.
  if (next == files->size()) return done(FileOutcome<std::string>::done(result));
  const SheetExtra& file = (*files)[next];
  // `ext` holds the complete file name here, not just an extension, because exportSpriteSheet has
  // already put the base name in front.
  state->platform->writeBeside(
      anchor, file.ext, file.text,
      then<std::string>(
          state, op, done,
          [anchor, files, next, result, done](const StatePtr& s, Result<std::string> written) {
            if (!written) return done(s->failure<std::string>(op, written.error()));
            writeSideFiles(s, anchor, files, next + 1, result, done);
          }));
}

// Checks the sheet's side files one after another beside the PNG at `anchor`, then goes on;
// a refusal ends the export before anything is written.
void checkSideFiles(const StatePtr& state, std::string anchor,
                    std::shared_ptr<std::vector<SheetExtra>> files, std::size_t next,
                    std::function<void(FileOutcome<std::string>)> done,
                    std::function<void(const StatePtr&)> onChecked) {
  static constexpr FileLog op = FileLog::ExportSpriteSheet;
  // Reached with every place accepted, or at once for an empty list. `done` has not been called at
  // this point, so `onChecked` takes over the duty to answer.
  if (next == files->size()) return onChecked(state);
  state->platform->checkBeside(
      anchor, (*files)[next].ext,
      then<std::string>(
          state, op, done,
          [anchor, files, next, done, onChecked](const StatePtr& s, Result<std::string> checked) {
            if (!checked) return done(s->failure<std::string>(op, checked.error()));
            checkSideFiles(s, anchor, files, next + 1, done, onChecked);
          }));
}

}  // namespace

void FileActions::exportPng(std::string defaultName, Done<FileOutcome<std::string>> done) {
  // Capturing by reference works because guarded runs the body before it returns; whatever has to
  // last until the dialog answers is copied further down.
  guarded<std::string>(state_, FileLog::ExportPng, done, [&] {
    const auto& inputs = state_->inputs;
    // Calling an unset std::function would throw, so a missing input gives a default size or an
    // empty buffer instead.
    const CanvasSize size = inputs.canvasSize ? inputs.canvasSize() : CanvasSize{};
    const Bytes rgba = inputs.exportPngPixels ? inputs.exportPngPixels() : Bytes{};
    exportPicture(state_, FileLog::ExportPng,
                  fileDialogRequest(FileDialogKind::ExportPng, defaultName), rgba, size.width,
                  size.height, done);
  });
}

void FileActions::exportSlicePng(SliceFile file, Done<FileOutcome<std::string>> done) {
  guarded<std::string>(state_, FileLog::ExportSlicePng, done, [&] {
    exportPicture(state_, FileLog::ExportSlicePng,
                  fileDialogRequest(FileDialogKind::SlicePng, file.filename), file.rgba, file.width,
                  file.height, done);
  });
}

void FileActions::exportBrushPng(std::string name, Bytes rgba, int width, int height,
                                 Done<FileOutcome<std::string>> done) {
  guarded<std::string>(state_, FileLog::ExportBrushPng, done, [&] {
    // An unnamed brush is proposed as "brush.png", and one named "leaf" as "leaf.png".
    const std::string proposed = (name.empty() ? std::string("brush") : name) + ".png";
    exportPicture(state_, FileLog::ExportBrushPng,
                  fileDialogRequest(FileDialogKind::BrushPngSave, proposed), rgba, width, height,
                  done);
  });
}

void FileActions::exportSlicesToFolder(std::vector<SliceFile> files, Done<FileOutcome<int>> done) {
  // Nothing to export counts as cancelled, and no folder dialog opens.
  if (files.empty()) return done(FileOutcome<int>::cancelled());
  auto shared = std::make_shared<std::vector<SliceFile>>(std::move(files));
  choosePath<int>(state_, FileLog::ExportSlices, fileDialogRequest(FileDialogKind::SliceFolder),
                  done, [shared, done](const StatePtr& s, std::string folder) {
                    writeSlices(s, std::move(folder), shared, 0, done);
                  });
}

void FileActions::exportSpriteSheet(SheetBuilder build, SheetExportOptions options,
                                    Done<FileOutcome<std::string>> done) {
  static constexpr FileLog op = FileLog::ExportSpriteSheet;
  // An empty proposal makes fileDialogRequest fall back to the "untitled" name of the sprite sheet
  // format.
  const std::string proposed = options.suggestName.value_or("");
  choosePath<std::string>(
      state_, op, fileDialogRequest(FileDialogKind::SpriteSheet, proposed), done,
      [build = std::move(build), writeJson = options.writeJson, done](const StatePtr& s,
                                                                      std::string path) {
        // Both separators count, so "C:\out\hero.png" gives "hero.png" just as "/out/hero.png"
        // does.
        const std::string fileName = lastPathSegment(path, "/\\");
        // The sheet is built only now because the builder is given the chosen file name. A missing
        // builder, or one that returns nothing, ends as cancelled with no file written.
        std::optional<SheetBuild> sheet = build ? build(fileName) : std::nullopt;
        if (!sheet) return done(FileOutcome<std::string>::cancelled());
        auto png = encodePng(sheet->rgba, sheet->width, sheet->height);
        if (!png) return done(s->failure<std::string>(op, png.error()));
        // Beside the PNG: "<base>.json" when asked for, then each extra as "<base><ext>".
        const std::string base = withoutSuffixIgnoringCase(fileName, ".png");
        // Each entry's `ext` is filled with a whole file name: for "Hero.PNG" the base is "Hero",
        // the JSON entry is "Hero.json", and an extra with ext ".txt" becomes "Hero.txt".
        auto sides = std::make_shared<std::vector<SheetExtra>>();
        if (writeJson) sides->push_back({base + ".json", dumpJson(sheet->json, 2)});
        for (auto& extra : sheet->extras)
          sides->push_back({base + extra.ext, std::move(extra.text)});
        // Every side file's place is checked first, so a refused one leaves no PNG behind.
        auto bytes = std::make_shared<Bytes>(std::move(*png));
        // The order is check all, write the PNG, then write the side files. The PNG bytes sit
        // behind a shared pointer because std::function needs a copyable callable, and because
        // this lambda is not mutable and could not move out of a captured vector.
        checkSideFiles(s, path, sides, 0, done,
                       [path, sides, fileName, done, bytes](const StatePtr& s1) {
                         s1->platform->writeFile(
                             path, std::move(*bytes),
                             then<std::string>(
                                 s1, op, done,
                                 [path, sides, fileName, done](const StatePtr& s2, Status written) {
                                   if (!written)
                                     return done(s2->failure<std::string>(op, written.error()));
                                   // The answer is the bare file name, unlike exportPicture, which
                                   // answers the full path. A side file that passes its check but
                                   // fails to write still makes the outcome failed, with the PNG
                                   // already in place.
                                   writeSideFiles(s2, path, sides, 0, fileName, done);
                                 }));
                       });
      });
}

}  // namespace zek
