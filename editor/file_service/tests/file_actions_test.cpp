// The file service over a fake desktop: dialogs, what is written where, and how failures
// reach the caller and the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "fake_file_platform.hpp"
#include "file_service/file_actions.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"
#include "formats/registry/document_formats.hpp"
#include "formats/zek/document_file.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

using testing::FakeFilePlatform;
using Mode = FileDialogRequest::Mode;

// Keeps the last answer of an operation.
template <class T>
struct Last {
  std::optional<FileOutcome<T>> outcome;
  // Counts answers over all uses of this object, so a test can tell one answer from two, or from
  // none.
  int answers = 0;
  std::function<void(FileOutcome<T>)> operator()() {
    // The callback writes through this, so the object must stay where it is for as long as an
    // operation may still answer.
    return [this](FileOutcome<T> o) {
      outcome = std::move(o);
      ++answers;
    };
  }
  // All three questions are false before the first answer. When the object is used again, they
  // speak of the previous operation until the new one answers.
  bool done() const { return outcome && outcome->isDone(); }
  bool cancelled() const { return outcome && outcome->isCancelled(); }
  bool failed() const { return outcome && outcome->isFailed(); }
};

// The top row is opaque red, green and blue; the bottom row is white at alpha 128, a fully
// transparent pixel and opaque black. Swapped channels, swapped rows or lost alpha therefore
// change the result. It takes 3 * 2 * 4 = 24 bytes.
RgbaImage picture3x2() {
  return {3, 2, {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                 255, 255, 255, 128, 0, 0,   0, 0,   0, 0, 0,   255}};
}

Bytes pngOf(const RgbaImage& image) {
  return *encodePng(image);
}

class FileActionsTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeFilePlatform> platform = std::make_shared<FakeFilePlatform>();
  std::vector<std::string> log;
  RgbaImage frame = picture3x2();
  // Must stay the last member: make() uses the platform and hands out callbacks that reach log and
  // frame through this, so those have to be built first. Members are destroyed in reverse order,
  // so the service also goes before them.
  std::unique_ptr<FileActions> files = make();

  // Fills in just the sources a test leaves out, so a test names only what it wants to replace.
  // Assigning the result to files destroys the previous service.
  std::unique_ptr<FileActions> make(FileActionsInputs inputs = {}) {
    // Reads frame when the export asks for pixels, not when the service is made, so a test can
    // change the picture in between.
    if (!inputs.exportPngPixels) inputs.exportPngPixels = [this] { return frame.rgba; };
    if (!inputs.canvasSize)
      inputs.canvasSize = [this] { return CanvasSize{frame.width, frame.height}; };
    // Set without a check, unlike the other two: a log passed in by a test is replaced, and lines
    // from each service made here end up in the same list.
    inputs.log = [this](const std::string& line) { log.push_back(line); };
    return std::make_unique<FileActions>(platform, std::move(inputs));
  }
  // Refers into the queue, so the reference is good only until that dialog is answered. A dialog
  // must be open.
  const FileDialogRequest& dialog() { return platform->dialogs.front().request; }
};

// Each operation opens its own dialog; cancelling it writes nothing and logs nothing.
TEST_F(FileActionsTest, EachOperationOpensItsDialogAndACancelDoesNothing) {
  Document doc = newDocument(2, 2);
  struct Case {
    const char* name;
    std::function<void(std::function<void(bool)>)> run;  // answers whether it was cancelled
    FileDialogRequest expected;
  };
  // The operations answer with different outcome types. This generic wrapper reduces each of them
  // to one bool, which lets a single table hold them all.
  auto cancelled = [](auto report) { return [report](auto o) { report(o.isCancelled()); }; };
  const std::vector<Case> cases = {
      {"saveZek",
       [&](auto r) { files->saveZek(doc, std::nullopt, "hero.zek", {}, cancelled(r)); },
       {Mode::Save, {{"Zek Editor File", {"zek"}}}, "hero.zek"}},
      {"openDocumentFile",
       [&](auto r) { files->openDocumentFile(cancelled(r)); },
       {Mode::Open,
        {{"Zek Editor / PSD / Aseprite", {"zek", "vurle", "psd", "ase", "aseprite"}}},
        ""}},
      {"openPaletteFile",
       [&](auto r) { files->openPaletteFile(cancelled(r)); },
       {Mode::Open, {{"Palette (.hex / .gpl)", {"hex", "gpl"}}}, ""}},
      {"importImage",
       [&](auto r) { files->importImage(cancelled(r)); },
       {Mode::Open, {{"Image", {"png", "jpg", "jpeg", "gif", "webp"}}}, ""}},
      {"pickImageRgba",
       [&](auto r) { files->pickImageRgba(cancelled(r)); },
       {Mode::Open, {{"Image", {"png", "jpg", "jpeg", "gif", "webp"}}}, ""}},
      {"exportPng",
       [&](auto r) { files->exportPng({}, cancelled(r)); },
       {Mode::Save, {{"PNG Image", {"png"}}}, "untitled.png"}},
      {"exportSlicesToFolder",
       [&](auto r) {
         files->exportSlicesToFolder({{"a.png", frame.rgba, 3, 2}}, cancelled(r));
       },
       {Mode::Folder, {}, ""}},
      {"exportSlicePng",
       [&](auto r) {
         files->exportSlicePng({"hero-idle.png", frame.rgba, 3, 2}, cancelled(r));
       },
       {Mode::Save, {{"PNG Image", {"png"}}}, "hero-idle.png"}},
      {"exportSpriteSheet",
       [&](auto r) { files->exportSpriteSheet({}, {}, cancelled(r)); },
       {Mode::Save, {{"PNG Image", {"png"}}}, "untitled.png"}},
      {"exportGif",
       [&](auto r) {
         // The GIF source has to be given for this row, as make() supplies none. The new service
         // stays in place for the rows that follow, until another row replaces it.
         files = make({.exportGifBytes = [](bool) { return Result<Bytes>(Bytes{'G', 'I', 'F'}); }});
         files->exportGif(false, {}, cancelled(r));
       },
       {Mode::Save, {{"Animated GIF", {"gif"}}}, "untitled.gif"}},
      {"exportAse",
       [&](auto r) {
         files = make({.writers = {{"aseprite", [](const Document&, const Json&) {
                                      return Result<Bytes>(Bytes{1});
                                    }}}});
         // The empty name makes the export fall back to "untitled" with the extension of its
         // format, as the expected request shows.
         files->exportDocument("aseprite", doc, {}, "", cancelled(r));
       },
       {Mode::Save, {{"Aseprite", {"aseprite", "ase"}}}, "untitled.aseprite"}},
      {"exportPsd",
       [&](auto r) {
         files = make({.writers = {{"psd", [](const Document&, const Json&) {
                                      return Result<Bytes>(Bytes{1});
                                    }}}});
         files->exportDocument("psd", doc, {}, "", cancelled(r));
       },
       {Mode::Save, {{"Photoshop", {"psd"}}}, "untitled.psd"}},
      {"exportTimelapseVideo mp4",
       [&](auto r) { files->exportTimelapseVideo({1}, "mp4", "hero-timelapse.mp4", cancelled(r)); },
       {Mode::Save, {{"MP4 Video", {"mp4"}}}, "hero-timelapse.mp4"}},
      {"exportTimelapseVideo gif",
       [&](auto r) { files->exportTimelapseVideo({1}, "gif", "hero-timelapse.gif", cancelled(r)); },
       {Mode::Save, {{"Animated GIF", {"gif"}}}, "hero-timelapse.gif"}},
      {"exportBrushPng",
       [&](auto r) { files->exportBrushPng("dots", frame.rgba, 3, 2, cancelled(r)); },
       {Mode::Save, {{"PNG Image", {"png"}}}, "dots.png"}},
      {"exportBrushPng unnamed",
       [&](auto r) { files->exportBrushPng("", frame.rgba, 3, 2, cancelled(r)); },
       {Mode::Save, {{"PNG Image", {"png"}}}, "brush.png"}},
      {"openBrushPng",
       [&](auto r) { files->openBrushPng(cancelled(r)); },
       {Mode::Open, {{"PNG Image", {"png"}}}, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<bool> wasCancelled;
    c.run([&](bool b) { wasCancelled = b; });
    // cancel() removes the dialog it answers, so a size of one also shows that the row before left
    // nothing open.
    ASSERT_EQ(platform->dialogs.size(), 1u);
    EXPECT_EQ(dialog(), c.expected);
    EXPECT_FALSE(wasCancelled.has_value()) << "answered before the dialog closed";
    platform->cancel();
    // Compared as an optional, so an operation that never answered fails here just as one that
    // answered something other than a cancel.
    EXPECT_EQ(wasCancelled, true);
  }
  // Checked after the loop, because neither list is cleared between rows: one write or log line
  // from any operation would show here.
  EXPECT_TRUE(platform->writes.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(FileActionsTest, SaveWritesTheDocumentAsItWasWhenSaveWasChosen) {
  Document doc = newDocument(2, 2);
  Json extra = {{"floats", Json::array({{{"kind", "doc"}}})}, {"width", 99}};
  // The expected text comes from the same writer the service is measured against, so this test is
  // about how the extra members are merged and where the text goes, not about the document format
  // itself.
  Json expected = writeDocumentFile(doc);
  expected["floats"] = extra["floats"];
  expected["width"] = 99;  // an extra member replaces the document's own
  const std::string expectedText = documentFileText(expected);

  // With a path: written at once, no dialog.
  Last<std::string> direct;
  files->saveZek(doc, "/work/a.zek", "untitled.zek", extra, direct());
  EXPECT_TRUE(platform->dialogs.empty());
  ASSERT_TRUE(direct.done());
  EXPECT_EQ(*direct.outcome->value, "/work/a.zek");
  EXPECT_EQ(platform->text("/work/a.zek"), expectedText);
  // The saved text ends with its last character of JSON, without a closing line break.
  EXPECT_NE(expectedText.back(), '\n');

  // Through the dialog: a change made while it is open is not part of this save.
  Last<std::string> chosen;
  files->saveZek(doc, std::nullopt, "untitled.zek", extra, chosen());
  doc.width = 5;
  platform->choose("/work/b.zek");
  ASSERT_TRUE(chosen.done());
  EXPECT_EQ(*chosen.outcome->value, "/work/b.zek");
  EXPECT_EQ(platform->text("/work/b.zek"), expectedText);
  EXPECT_TRUE(log.empty());
}

TEST_F(FileActionsTest, AFailedSaveIsReportedAndLoggedNotAnsweredAsWritten) {
  Document doc = newDocument(2, 2);
  // The old content is there to show that a failed save leaves the earlier file as it was.
  platform->putText("/work/a.zek", "old");
  platform->failingWrites.insert("/work/a.zek");
  Last<std::string> save;
  files->saveZek(doc, "/work/a.zek", "untitled.zek", {}, save());
  ASSERT_TRUE(save.failed());
  EXPECT_EQ(save.answers, 1);
  // The caller gets the bare error of the platform; the log line puts the operation's phrase in
  // front of it. Both texts are matched exactly, so a change of wording has to be made here too.
  EXPECT_EQ(save.outcome->error, "No space left on device (os error 28)");
  EXPECT_EQ(log,
            std::vector<std::string>{"Failed to save file: No space left on device (os error 28)"});
  EXPECT_EQ(platform->text("/work/a.zek"), "old");
}

// A name no document format takes is the editor's own file when it holds one, else the row
// of files the editor does not read, whose import names their kind; neither is a failure.
TEST_F(FileActionsTest, OpenDocumentTellsTheFormatByExtensionIgnoringCase) {
  // Three pixels wide, which is the value looked for in the parsed result below.
  const std::string zekText = documentFileText(writeDocumentFile(newDocument(3, 1)));
  const Bytes zekBytes(zekText.begin(), zekText.end());
  struct Case {
    std::string path;
    std::string format;  // the row of the format table
    Bytes bytes;
    std::string kind;  // what the unread row's import names
  };
  // The same editor text sits under several names. With .PSD or .ase the extension alone picks the
  // row and the content is not questioned, while picture.png reaches the editor's row because its
  // name fits no document format and its text is a document. The last row opens like JSON but
  // breaks off, so it stays unread.
  const Case cases[] = {
      {"/d/Sprite.PSD", "psd", zekBytes},
      {"/d/walk.ase", "aseprite", zekBytes},
      {"/d/walk.Aseprite", "aseprite", zekBytes},
      {"/d/old.vurle", "zek", zekBytes},
      {"/d/new.zek", "zek", zekBytes},
      {"/d/picture.png", "zek", zekBytes},
      {"/d/poster.psb", "unread", {'8', 'B', 'P', 'S', 0, 2, 0, 0}, "PSB (large document format)"},
      {"/d/photo.PNG", "unread", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "PNG picture"},
      {"/d/notes.txt", "unread", {'h', 'i', 0xff}, "unknown kind"},
      {"/d/none", "unread", {'{', '"', 'v'}, "unknown kind"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    platform->files[c.path] = c.bytes;
    Last<DocumentOpenResult> open;
    files->openDocumentFile(open());
    platform->choose(c.path);
    ASSERT_TRUE(open.done());
    const DocumentOpenResult& result = *open.outcome->value;
    ASSERT_TRUE(result.format);
    EXPECT_EQ(result.format->id, c.format);
    EXPECT_EQ(result.path, c.path);
    EXPECT_EQ(result.format->editorFile, c.format == "zek");
    // The editor's own file arrives already parsed in raw, with bytes left empty. For the other
    // rows bytes holds the file unchanged, to be read later by the format's own reader.
    if (c.format == "zek") {
      EXPECT_EQ(result.raw["width"], 3);
      EXPECT_TRUE(result.bytes.empty());
    } else {
      EXPECT_EQ(result.bytes, c.bytes);
    }
    // The unread row still has a reader, whose answer carries the kind in detail: the bytes of
    // photo.PNG give "PNG picture". Here the test calls it itself, as opening the file does not.
    if (c.format == "unread")
      EXPECT_EQ(result.format->readDocument(result.bytes, {}).detail, c.kind);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(FileActionsTest, OpenFailuresAreLoggedWithTheirPhrase) {
  // The text stops after a comma, so the read succeeds and the parse fails. That sends this row
  // down a different path from the missing files, to the same phrase.
  platform->putText("/d/broken.zek", "{\"version\": 4,");
  struct Case {
    std::function<void(std::function<void(bool)>)> run;
    std::string path;
    // Compared as a prefix, since the broken document's line goes on with the parser's own words,
    // which this test leaves open.
    std::string logStart;
  };
  auto failed = [](auto report) { return [report](auto o) { report(o.isFailed()); }; };
  const Case cases[] = {
      {[&](auto r) { files->openDocumentFile(failed(r)); }, "/d/broken.zek",
       "Failed to load file: "},
      {[&](auto r) { files->openDocumentFile(failed(r)); }, "/d/missing.psd",
       "Failed to load file: No such file or directory (os error 2)"},
      {[&](auto r) { files->openPaletteFile(failed(r)); }, "/d/missing.gpl",
       "Failed to read palette file: No such file or directory (os error 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Emptied for each row, so that the single line expected below belongs to this operation.
    log.clear();
    bool wasFailed = false;
    c.run([&](bool b) { wasFailed = b; });
    platform->choose(c.path);
    EXPECT_TRUE(wasFailed);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with(c.logStart)) << log[0];
  }
  // More than one path is no choice.
  Last<PaletteFile> palette;
  platform->putText("/d/a.hex", "ff0000\n");
  files->openPaletteFile(palette());
  // The paths are counted, not compared: the same file twice is still two paths. The answer is a
  // cancel, not a failure.
  platform->choose(std::vector<std::string>{"/d/a.hex", "/d/a.hex"});
  EXPECT_TRUE(palette.cancelled());
  files->openPaletteFile(palette());
  platform->choose("/d/a.hex");
  ASSERT_TRUE(palette.done());
  // Despite its name, the member holds the whole chosen path and not just the last part.
  EXPECT_EQ(palette.outcome->value->filename, "/d/a.hex");
  EXPECT_EQ(palette.outcome->value->text, "ff0000\n");
}

TEST_F(FileActionsTest, ImportedPicturesBecomeThePendingImportAndBadOnesAreRefused) {
  const Bytes png = pngOf(picture3x2());
  platform->files["/p/hero.walk.png"] = png;
  Last<std::monostate> import;
  files->importImage(import());
  platform->choose("/p/hero.walk.png");
  ASSERT_TRUE(import.done());
  const auto& pending = files->pendingImport();
  ASSERT_TRUE(pending);
  // Only the last extension is dropped, so "hero.walk.png" keeps its inner dot and becomes
  // "hero.walk".
  EXPECT_EQ(pending->name, "hero.walk");
  EXPECT_EQ(pending->originalWidth, 3);
  EXPECT_EQ(pending->originalHeight, 2);
  EXPECT_EQ(pending->imageData, picture3x2());
  ASSERT_TRUE(pending->imageUrl);
  // The preview is the file's own bytes, not a new encoding of the decoded pixels.
  EXPECT_EQ(*pending->imageUrl, png);

  // A corrupt file and a header claiming a huge picture fail; the pending import stays.
  Bytes cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  platform->files["/p/cut.png"] = cut;
  // The formats tests' picture of a header claiming 100000 pixels a side.
  const auto hugeFile = (std::filesystem::path(ZEK_TEST_DATA_DIR) / ".." / ".." / ".." / "formats" /
                         "tests" / "data" / "images" / "huge-header.png")
                            .lexically_normal();
  // If this file cannot be opened the bytes are simply empty. The row would then fail on its
  // message, which must name the claimed size, instead of passing unnoticed.
  std::ifstream huge(hugeFile, std::ios::binary);
  platform->files["/p/huge.png"] = Bytes(std::istreambuf_iterator<char>(huge), {});
  const std::pair<const char*, std::string> refused[] = {
      {"/p/cut.png", "Failed to import image: Failed to decode image: "},
      {"/p/huge.png", "Failed to import image: " + image_messages::tooLarge(100000, 100000)}};
  // The first message is open at its end for the decoder's words. The second has to name 100000 by
  // 100000, a picture that would take 40,000,000,000 bytes as RGBA, so it must be refused on what
  // the header claims.
  for (const auto& [path, message] : refused) {
    SCOPED_TRACE(path);
    log.clear();
    files->importImage(import());
    platform->choose(path);
    EXPECT_TRUE(import.failed());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with(message)) << log[0];
    // A refused picture replaces nothing: the import from the start of the test is still pending
    // after each failure.
    EXPECT_EQ(files->pendingImport()->name, "hero.walk");
  }

  Last<NamedImage> pick;
  files->pickImageRgba(pick());
  platform->choose("/p/hero.walk.png");
  ASSERT_TRUE(pick.done());
  // Picking keeps the file name with its extension, whereas importing and opening a brush drop it.
  // Callers of the three cannot treat the names alike.
  EXPECT_EQ(pick.outcome->value->name, "hero.walk.png");
  EXPECT_EQ(pick.outcome->value->image, picture3x2());

  // A picture is told by its bytes whatever its name says: a name without an extension, or
  // with a document format's, is read by the picture format.
  for (const char* path : {"/p/shot", "/p/shot.psd"}) {
    SCOPED_TRACE(path);
    platform->files[path] = png;
    files->importImage(import());
    platform->choose(path);
    ASSERT_TRUE(import.done());
    EXPECT_EQ(files->pendingImport()->imageData, picture3x2());
  }

  platform->files["/p/Dots.PNG"] = png;
  Last<NamedImage> brush;
  files->openBrushPng(brush());
  platform->choose("/p/Dots.PNG");
  ASSERT_TRUE(brush.done());
  // The extension is dropped although it is in capitals, and the case of the rest is kept.
  EXPECT_EQ(brush.outcome->value->name, "Dots");
}

TEST_F(FileActionsTest, PasteTakesAFileOrTheBitmapAndStopsAtOtherFiles) {
  // A file that is not a picture: nothing pasted, the bitmap is never read.
  platform->clipboardStatus = ClipboardFileStatus{ClipboardFileStatus::Kind::NonImage, ""};
  // A usable bitmap is present on purpose: if the paste went on past the unsuitable file, a
  // pending import and a counted read would give it away.
  platform->bitmap = std::optional<RgbaImage>(picture3x2());
  Last<std::monostate> paste;
  files->pasteImage(paste());
  EXPECT_TRUE(paste.cancelled());
  EXPECT_EQ(platform->bitmapReads, 0);
  EXPECT_FALSE(files->pendingImport());

  // A picture file: read and named after the file.
  platform->files["/p/ref.photo.png"] = pngOf(picture3x2());
  platform->clipboardStatus =
      ClipboardFileStatus{ClipboardFileStatus::Kind::Image, "/p/ref.photo.png"};
  files->pasteImage(paste());
  ASSERT_TRUE(paste.done());
  EXPECT_EQ(files->pendingImport()->name, "ref.photo");
  // The bitmap from before is still on the clipboard, so a count of zero shows that a picture file
  // takes precedence over it.
  EXPECT_EQ(platform->bitmapReads, 0);

  // No file: the bitmap, named "Clipboard", previewed as its PNG.
  platform->clipboardStatus = ClipboardFileStatus{};
  files->pasteImage(paste());
  ASSERT_TRUE(paste.done());
  const auto& pending = files->pendingImport();
  EXPECT_EQ(pending->name, "Clipboard");
  EXPECT_EQ(pending->imageData, picture3x2());
  // Compared after decoding, so the check depends on the pixels and not on how the encoder packs
  // them.
  EXPECT_EQ(decodePng(*pending->imageUrl)->rgba, picture3x2().rgba);

  // An empty optional means the clipboard holds no picture. That is a cancel without a log line,
  // unlike the malformed bitmaps below.
  platform->bitmap = std::optional<RgbaImage>{};
  files->pasteImage(paste());
  EXPECT_TRUE(paste.cancelled());
  EXPECT_TRUE(log.empty());

  // Bitmaps that disagree with their size, or are too large, are refused before any copy.
  const RgbaImage bad[] = {{3, 2, Bytes(8)}, {20000, 1, Bytes(4)}};
  // The first bitmap needs 3 * 2 * 4 = 24 bytes and has 8. The second claims 20000 by 1, which
  // would be 80000 bytes, and has 4, so trusting the claimed size would read past the buffer.
  for (const auto& bitmap : bad) {
    log.clear();
    platform->bitmap = std::optional<RgbaImage>(bitmap);
    files->pasteImage(paste());
    EXPECT_TRUE(paste.failed());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("Failed to paste image: ")) << log[0];
  }
  // As with files, a refused bitmap leaves the last good import pending.
  EXPECT_EQ(files->pendingImport()->name, "Clipboard");
}

TEST_F(FileActionsTest, ConfirmScalesByNearestNeighbourIntoColourTexts) {
  // With nothing pending there is nothing to scale, and the answer is empty.
  EXPECT_FALSE(files->confirmImport(2, 2));
  platform->bitmap = std::optional<RgbaImage>(picture3x2());
  Last<std::monostate> paste;
  files->pasteImage(paste());
  ASSERT_TRUE(files->pendingImport());

  auto confirmed = files->confirmImport(6, 1);
  ASSERT_TRUE(confirmed);
  // Confirming uses up the pending import, so a second confirm would need a new paste or import.
  EXPECT_FALSE(files->pendingImport());
  EXPECT_EQ(confirmed->name, "Clipboard");
  EXPECT_EQ(confirmed->width, 6);
  EXPECT_EQ(confirmed->height, 1);
  // Row centre 0.5 of 1 samples source row 1 (y = 1 of 2); each column doubles.
  using Row = std::vector<std::string>;
  // Columns sample at (x + 0.5) * 3 / 6, which is 0.25, 0.75, 1.25 and so on, giving source
  // columns 0, 0, 1, 1, 2, 2. Alpha 128 is written as the trailing 80, alpha 0 becomes
  // "transparent", and full alpha is left out of the text.
  EXPECT_EQ(confirmed->pixels(), std::vector<Row>({{"#ffffff80", "#ffffff80", "transparent",
                                                    "transparent", "#000000", "#000000"}}));
  EXPECT_EQ(confirmed->rgba.size(), 6u * 4);

  files->pasteImage(paste());
  files->cancelImport();
  EXPECT_FALSE(files->pendingImport());
  // Cancelling drops the picture too, so a later confirm finds nothing.
  EXPECT_FALSE(files->confirmImport(1, 1));
}

TEST_F(FileActionsTest, SpriteSheetWritesThePngThenItsJsonAndExtrasBeside) {
  std::vector<std::string> builtFor;
  // The builder is given the name chosen in the dialog, because the sheet's JSON has to name its
  // picture. It can therefore run only once the dialog has been answered.
  SheetBuilder build = [&](const std::string& name) -> std::optional<SheetBuild> {
    builtFor.push_back(name);
    SheetBuild sheet{frame.rgba, 3, 2, {{"meta", {{"image", name}, {"scale", 1.0}}}}, {}};
    // Each extra is a suffix and its text. The suffix replaces the picture's extension, so ".tres"
    // next to hero.PNG becomes hero.tres.
    sheet.extras = {{".tres", "[gd_resource]"}, {".tsx", "<tileset/>"}};
    return sheet;
  };
  Last<std::string> sheet;
  files->exportSpriteSheet(build, {"hero.png", true}, sheet());
  EXPECT_EQ(dialog().defaultPath, "hero.png");
  platform->choose("/out/hero.PNG");
  ASSERT_TRUE(sheet.done());
  // The answer is the bare file name, unlike a document save, which answers the full path.
  EXPECT_EQ(*sheet.outcome->value, "hero.PNG");
  EXPECT_EQ(builtFor, std::vector<std::string>{"hero.PNG"});
  EXPECT_EQ(platform->writes, (std::vector<std::string>{"/out/hero.PNG", "/out/hero.json",
                                                        "/out/hero.tres", "/out/hero.tsx"}));
  EXPECT_EQ(decodePng(platform->files["/out/hero.PNG"])->rgba, frame.rgba);
  // The JSON is indented by two spaces, has no closing line break, and writes the double 1.0 as 1.
  // The name keeps the capitals chosen in the dialog.
  EXPECT_EQ(platform->text("/out/hero.json"),
            "{\n  \"meta\": {\n    \"image\": \"hero.PNG\",\n    \"scale\": 1\n  }\n}");

  // Without writeJson no JSON; a builder that answers nothing writes nothing.
  platform->writes.clear();
  files->exportSpriteSheet(build, {std::nullopt, false}, sheet());
  platform->choose("/out/walk.png");
  EXPECT_EQ(platform->writes,
            (std::vector<std::string>{"/out/walk.png", "/out/walk.tres", "/out/walk.tsx"}));
  platform->writes.clear();
  // An empty build counts as a cancel, although a path was chosen.
  files->exportSpriteSheet([](const std::string&) { return std::optional<SheetBuild>{}; }, {},
                           sheet());
  platform->choose("/out/none.png");
  EXPECT_TRUE(sheet.cancelled());
  EXPECT_TRUE(platform->writes.empty());

  // A failure half-way keeps what was written and reports the error.
  platform->failingWrites.insert("/out/run.tres");
  files->exportSpriteSheet(build, {std::nullopt, true}, sheet());
  platform->choose("/out/run.png");
  ASSERT_TRUE(sheet.failed());
  // The .tres file fails after the PNG and the JSON are in place. These two are not removed, and
  // the .tsx file after it is not attempted.
  EXPECT_EQ(platform->writes, (std::vector<std::string>{"/out/run.png", "/out/run.json"}));
  EXPECT_EQ(log, std::vector<std::string>{
                     "Failed to export sprite sheet: Permission denied (os error 13)"});
}

// Each side file's place is checked before the PNG is written: one that is a link refuses the
// whole export, with nothing written.
TEST_F(FileActionsTest, ASpriteSheetWithALinkedSideFileWritesNothing) {
  SheetBuilder build = [&](const std::string& name) -> std::optional<SheetBuild> {
    SheetBuild sheet{frame.rgba, 3, 2, {{"meta", {{"image", name}}}}, {}};
    sheet.extras = {{".tres", "[gd_resource]"}, {".tsx", "<tileset/>"}};
    return sheet;
  };
  // One link is the first side file to be checked and the other the last. The second case shows
  // that even a late refusal comes before the PNG is written.
  for (const char* linked : {"/out/sheet.json", "/out/sheet.tsx"}) {
    platform->linkedPaths = {linked};
    platform->checks.clear();
    log.clear();
    Last<std::string> sheet;
    files->exportSpriteSheet(build, {std::nullopt, true}, sheet());
    platform->choose("/out/sheet.png");
    ASSERT_TRUE(sheet.failed()) << linked;
    EXPECT_TRUE(platform->writes.empty()) << linked;
    // The checks stop at the link, so the refused path is the last one recorded.
    EXPECT_EQ(platform->checks.back(), linked);
    EXPECT_EQ(log,
              std::vector<std::string>{"Failed to export sprite sheet: target is a symbolic link"});
  }
  platform->linkedPaths.clear();
  platform->checks.clear();
  Last<std::string> sheet;
  files->exportSpriteSheet(build, {std::nullopt, true}, sheet());
  platform->choose("/out/sheet.png");
  ASSERT_TRUE(sheet.done());
  // The side files are checked in the order they are later written. The PNG's own path is not
  // among them, as that one was chosen in the dialog.
  EXPECT_EQ(platform->checks,
            (std::vector<std::string>{"/out/sheet.json", "/out/sheet.tres", "/out/sheet.tsx"}));
  EXPECT_EQ(platform->writes, (std::vector<std::string>{"/out/sheet.png", "/out/sheet.json",
                                                        "/out/sheet.tres", "/out/sheet.tsx"}));
}

TEST_F(FileActionsTest, SlicesGoIntoTheChosenFolderInOrderAndNeverOutsideIt) {
  Last<int> slices;
  // With no slices there is nothing to ask a folder for, so the export answers a cancel at once.
  files->exportSlicesToFolder({}, slices());
  EXPECT_TRUE(slices.cancelled());
  EXPECT_TRUE(platform->dialogs.empty());

  // The names are given out of alphabetical order, so the writes below show that the caller's
  // order is kept.
  files->exportSlicesToFolder({{"b.png", frame.rgba, 3, 2}, {"a.png", {0, 0, 0, 0}, 1, 1}},
                              slices());
  platform->choose("/out/slices");
  ASSERT_TRUE(slices.done());
  // The answer is the number of files written, not a path.
  EXPECT_EQ(*slices.outcome->value, 2);
  EXPECT_EQ(platform->writes, (std::vector<std::string>{"/out/slices/b.png", "/out/slices/a.png"}));

  platform->writes.clear();
  files->exportSlicesToFolder({{"ok.png", frame.rgba, 3, 2}, {"../escape.png", frame.rgba, 3, 2}},
                              slices());
  platform->choose("/out/slices");
  ASSERT_TRUE(slices.failed());
  // Names are judged as their turn comes, so the good slice before the bad one is already written
  // and stays. Joined to the folder, "../escape.png" would have landed in /out.
  EXPECT_EQ(platform->writes, std::vector<std::string>{"/out/slices/ok.png"});
  EXPECT_EQ(log, std::vector<std::string>{
                     "Failed to export slices: not a plain file name: ../escape.png"});
}

TEST_F(FileActionsTest, ExportsWriteWhatTheirSourceGivesAndReportItsFailures) {
  Last<std::string> png;
  files->exportPng({}, png());
  platform->choose("/out/frame.png");
  ASSERT_TRUE(png.done());
  EXPECT_EQ(decodePng(platform->files["/out/frame.png"])->rgba, frame.rgba);

  // Pixels that do not fill the canvas never reach a dialog.
  frame.rgba.pop_back();
  // The buffer now holds 23 bytes where 3 * 2 * 4 = 24 are needed. The size is compared before the
  // dialog opens, so the user is not asked for a name in vain.
  files->exportPng({}, png());
  EXPECT_TRUE(png.failed());
  EXPECT_TRUE(platform->dialogs.empty());

  files = make({.exportGifBytes = [](bool bake) {
    return bake ? Result<Bytes>(fail("too many colour events"))
                : Result<Bytes>(Bytes{'G', 'I', 'F'});
  }});
  Last<std::string> gif;
  files->exportGif(false, {}, gif());
  platform->choose("/out/a.gif");
  EXPECT_TRUE(gif.done());
  EXPECT_EQ(platform->text("/out/a.gif"), "GIF");
  // No dialog is answered here: the GIF bytes are made first, and a failure in making them ends
  // the export before it asks for a path.
  files->exportGif(true, {}, gif());
  EXPECT_TRUE(gif.failed());

  // Without writers of their own, the Aseprite and PSD exports take the format table's.
  Last<std::string> ase;
  files->exportDocument("aseprite", newDocument(1, 1), {}, "", ase());
  platform->choose("/out/a.aseprite");
  EXPECT_TRUE(ase.done());
  // An Aseprite file starts with a four-byte size, so its magic number is found at offset 4, low
  // byte first.
  EXPECT_EQ(platform->text("/out/a.aseprite").substr(4, 2), "\xE0\xA5");
  Last<std::string> psd;
  files->exportDocument("psd", newDocument(2, 1), {{"frames", "animation"}}, "", psd());
  platform->choose("/out/a.psd");
  EXPECT_TRUE(psd.done());
  EXPECT_EQ(platform->text("/out/a.psd").substr(0, 4), "8BPS");

  Last<std::string> video;
  platform->failingWrites.insert("/out/t.mp4");
  files->exportTimelapseVideo({1, 2}, "mp4", "t.mp4", video());
  platform->choose("/out/t.mp4");
  EXPECT_TRUE(video.failed());
  // The log is not cleared in this test, so these three lines in this order also show that the
  // successful exports in between logged nothing.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Failed to export PNG: pixel buffer holds 23 bytes, 3\u00d72 needs 24",
                     "Failed to export GIF: too many colour events",
                     "Failed to export timelapse: No space left on device (os error 28)"}));
}

// A document export is its format's row: the row's dialog, its writer, and its name in the
// logged failure; a format that is not in the table or cannot write fails before any dialog.
TEST_F(FileActionsTest, DocumentExportsFailWithTheirFormatsPhrase) {
  // This writer refuses whatever it is given. Putting it in place of a format's own writer leaves
  // the phrase in front as the one thing that differs between the first three rows.
  const auto refuse = [](const Document&, const Json&) { return Result<Bytes>(fail("too large")); };
  files = make({.writers = {{"aseprite", refuse}, {"psd", refuse}, {"gif", refuse}}});
  struct Case {
    std::string format;
    std::string logged;
  };
  // The last two rows fail without a writer being called: mp4 has a row but nothing to write it
  // with, while webm has no row at all and so falls back to the general save phrase.
  const Case cases[] = {
      {"aseprite", "Failed to export Aseprite file: too large"},
      {"psd", "Failed to export PSD: too large"},
      {"gif", "Failed to export GIF: too large"},
      {"mp4", "Failed to export mp4: no mp4 writer in this build"},
      {"webm", "Failed to save file: no file format webm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    log.clear();
    Last<std::string> exported;
    files->exportDocument(c.format, newDocument(1, 1), {}, "", exported());
    EXPECT_TRUE(exported.failed());
    EXPECT_EQ(log, std::vector<std::string>{c.logged});
  }
  // Nothing was queued in any row, so the writer has to run before the dialog opens.
  EXPECT_TRUE(platform->dialogs.empty());
}

TEST_F(FileActionsTest, NothingThrowsToTheCallerAndNothingRunsAfterTheServiceIsGone) {
  // The source throws instead of answering. The service turns that into a failed outcome, with the
  // exception's text as the error.
  files = make({.exportPngPixels = []() -> Bytes { throw std::runtime_error("no active frame"); }});
  Last<std::string> png;
  files->exportPng({}, png());
  ASSERT_TRUE(png.failed());
  EXPECT_EQ(log.back(), "Failed to export PNG: no active frame");

  platform->throwOnDialog = true;
  Last<DocumentOpenResult> open;
  // The fake throws without calling done, so the answer has to come from the service catching the
  // exception, not from the platform.
  files->openDocumentFile(open());
  ASSERT_TRUE(open.failed());
  EXPECT_EQ(log.back(), "Failed to load file: dialog service is gone");
  platform->throwOnDialog = false;

  // A dialog that cannot open is a failure, not a cancel.
  Last<std::string> gif;
  files = make({.exportGifBytes = [](bool) { return Result<Bytes>(Bytes{1}); }});
  files->exportGif(false, {}, gif());
  platform->choose(fail("dialog.save not allowed"));
  ASSERT_TRUE(gif.failed());
  EXPECT_EQ(log.back(), "Failed to export GIF: dialog.save not allowed");

  Last<std::monostate> import;
  files->importImage(import());
  // Destroys the service while its dialog is still open. The test's own pointer keeps the platform
  // alive, and with it the queued callback.
  files.reset();
  // The picture is present and valid, so the missing answer below can come only from the service
  // being gone, not from a read that went wrong.
  platform->files["/p/a.png"] = pngOf(picture3x2());
  // The late answer reaches a callback whose service no longer exists. It must do nothing, neither
  // touch the service nor call the test back.
  platform->choose("/p/a.png");
  EXPECT_EQ(import.answers, 0);
}

TEST_F(FileActionsTest, ClipboardHasImageIsAskedAtStartAndOnRefresh) {
  // The fixture's service asked while it was being made and got the fake's default, false. Later
  // changes to the fake are not seen until a refresh.
  EXPECT_FALSE(files->clipboardHasImage());
  platform->hasImageAnswer = true;
  int changes = 0;
  files->refreshClipboardHasImage([&] { ++changes; });
  EXPECT_TRUE(files->clipboardHasImage());
  files->refreshClipboardHasImage([&] { ++changes; });
  // The callback runs only when the answer differs from the one held: false to true counts, true
  // to true does not.
  EXPECT_EQ(changes, 1);
  // A clipboard that cannot be asked counts as one without a picture, so the earlier true is taken
  // back.
  platform->hasImageAnswer = fail("no clipboard");
  files->refreshClipboardHasImage();
  EXPECT_FALSE(files->clipboardHasImage());
  // Made while the clipboard still fails: the question asked at the start must not keep the
  // service from being built.
  auto started = make();
  EXPECT_FALSE(started->clipboardHasImage());
}

}  // namespace
}  // namespace zek
