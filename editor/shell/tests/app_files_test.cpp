#include <unistd.h>
#include <QBuffer>
#include <QImage>

#include "app_fixture.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/model/planned_pixels.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"
#include "shell/app/save_names.hpp"
#include "shell/dialogs/psd_import_dialog.hpp"
#include "ui/widgets/button.hpp"

namespace zek::testing {
namespace {

std::string documentText(int width, int height, const Json& floats = nullptr) {
  auto file = writeDocumentFile(newDocument(width, height));
  if (!floats.is_null()) file["floats"] = floats;
  return documentFileText(file);
}

// A few hundred bytes declaring one layer and three frames of 16384 × 16384: past the pixel budget.
constexpr const char* kOverBudgetText =
    R"({"version": 4, "width": 16384, "height": 16384, "meta": {}, "palette": ["transparent"],)"
    R"( "frames": [{"durationMs": 100}, {"durationMs": 100}, {"durationMs": 100}], "layers":)"
    R"( [{"id": "layer-0", "name": "L0", "visible": true, "opacity": 1}], "images": [],)"
    R"( "cels": []})";
constexpr const char* kOverBudgetReason =
    "document plans too many pixels: 805306368 bytes (1 layer \u00d7 3 frames of 16384x16384), "
    "at most 536870912 (512 MiB) in one document";

using host::testing::readText;
using host::testing::writeText;

Result<Json> readZekFile(const std::string& path) {
  return parseDocumentFileText(readText(path));
}

Document readBack(const std::string& path) {
  auto file = readZekFile(path);
  EXPECT_TRUE(file.ok()) << file.error();
  auto doc = readDocumentFile(*file);
  EXPECT_TRUE(doc.ok()) << doc.error();
  return doc.ok() ? *doc : Document{};
}

std::string pngBase64() {
  QImage image(2, 2, QImage::Format_RGBA8888);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toBase64().toStdString();
}

TEST(SaveNames, ProposalsFollowTheTitleAndTheFile) {
  struct Case {
    std::string title;
    std::optional<std::string> path;
    std::string save, saveAs;
  };
  const Case cases[] = {
      {"untitled-1", std::nullopt, "untitled-1.zek", "untitled-1.zek"},
      {"hero.zek", std::nullopt, "hero.zek", "hero.zek"},
      {"old.vurle", std::nullopt, "old.zek", "old.zek"},
      {"old.vurle", "/d/old.vurle", "old.zek", "old.zek"},
      {"b.zek", "/d/b.zek", "b.zek", "b.zek"},
      {"x.vurle.zek", std::nullopt, "x.vurle.zek", "x.vurle.zek"},
      // A tab renamed to a text with separators proposes a name in the dialog's folder.
      {"a/b", std::nullopt, "a_b.zek", "a_b.zek"},
      {"..\\c:d.zek", std::nullopt, ".._c_d.zek", ".._c_d.zek"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(suggestedSaveName(c.title), c.save) << c.title;
    EXPECT_EQ(suggestedSaveAsName(c.title, c.path), c.saveAs) << c.title;
  }
}

TEST_F(AppTest, SaveAsksOnceThenWritesAFileTheReaderReadsBack) {
  start(R"({"ui.language": "en", "doc.newWidth": 6, "doc.newHeight": 3})");
  edit(active());
  ASSERT_TRUE(active().dirty());

  app->runCommand("onSave");
  ASSERT_EQ(openDialogs(), 1u);
  EXPECT_TRUE(lastRequest().save);
  EXPECT_EQ(lastRequest().defaultPath, path("untitled-1.zek"))
      << "an untitled document starts in the home folder";
  ASSERT_EQ(lastRequest().filters.size(), 1u);
  EXPECT_EQ(lastRequest().filters[0].name, "Zek Editor File");
  EXPECT_EQ(lastRequest().filters[0].extensions, std::vector<std::string>{"zek"});
  answer(path("art.zek"));

  EXPECT_FALSE(active().dirty());
  EXPECT_EQ(active().title, "art.zek");
  EXPECT_EQ(active().filePath, path("art.zek"));
  const Document back = readBack(path("art.zek"));
  EXPECT_EQ(back.width, 6);
  EXPECT_EQ(back.height, 3);
  const std::string text = readText(path("art.zek"));
  EXPECT_EQ(text.back(), '}') << "no trailing newline";
  EXPECT_EQ(text.find("\"floats\""), std::string::npos) << "no floats key without float windows";

  edit(active());
  app->runCommand("onSave");
  EXPECT_EQ(openDialogs(), 0u) << "a tab with a file saves without asking";
  EXPECT_FALSE(active().dirty());
  EXPECT_FALSE(app->notice().has_value()) << "saving shows no notice";
  EXPECT_TRUE(console.empty());
}

TEST_F(AppTest, ASaveDuringALiftedMoveWritesThePixelsWhereTheyLay) {
  start(R"({"ui.language": "en", "doc.newWidth": 4, "doc.newHeight": 2})");
  EditorController& c = app->controller();
  c.tools().setCurrentColor("#ff0000");
  c.strokes().start();
  c.strokes().setPixel(1, 0);
  c.strokes().setPixel(2, 0);
  c.endStroke();
  const Bytes painted =
      *getCel(active().editor->doc(), c.activeLayerId(), c.activeFrameId())->pixels;
  ASSERT_TRUE(c.moveActions().beginMove(1, 0, false).has_value());
  c.selectionAndMove().moveFloatingTo(1, 1);

  app->runCommand("onSave");
  answer(path("moving.zek"));
  const Document back = readBack(path("moving.zek"));
  const Document& live = active().editor->doc();
  ASSERT_EQ(back.layers.size(), live.layers.size());
  ASSERT_EQ(back.frames.size(), live.frames.size());
  std::size_t layerAt = 0, frameAt = 0;  // the file names layers and frames by position
  while (live.layers[layerAt].id != c.activeLayerId()) ++layerAt;
  while (live.frames[frameAt].id != c.activeFrameId()) ++frameAt;
  const Cel* cel = getCel(back, back.layers[layerAt].id, back.frames[frameAt].id);
  ASSERT_NE(cel, nullptr);
  EXPECT_EQ(*cel->pixels, painted) << "the lifted pixels are saved in their places, not as holes";
  ASSERT_TRUE(c.selectionAndMove().floating().has_value()) << "the move goes on after the save";
  EXPECT_EQ(getCel(active().editor->doc(), c.activeLayerId(), c.activeFrameId())->pixels->at(1), 0)
      << "the canvas still shows the hole";

  c.clipboardActions().commitFloating();
  const Bytes& moved =
      *getCel(active().editor->doc(), c.activeLayerId(), c.activeFrameId())->pixels;
  EXPECT_EQ(moved, (Bytes{0, 0, 0, 0, 0, painted[1], painted[2], 0}));
}

TEST_F(AppTest, CancelledSaveDialogWritesNothingAndKeepsTheTabDirty) {
  start();
  edit(active());
  std::optional<std::string> answered = "unset";
  tabFiles().writeTab(active().id, [&](FileOutcome<std::string> p) { answered = p.value; });
  answer(std::nullopt);
  EXPECT_EQ(answered, std::nullopt);
  EXPECT_TRUE(active().dirty());
  EXPECT_TRUE(active().untitled());
  EXPECT_FALSE(app->notice().has_value());
  EXPECT_TRUE(console.empty()) << "a cancelled dialog is no failure";
}

TEST_F(AppTest, AnEditWhileTheSaveDialogIsOpenKeepsTheTabDirtyAtTheNewerRevision) {
  start();
  const TabId id = active().id;
  const std::uint64_t before = active().editor->revision();
  app->runCommand("onSave");
  // An agent request is served while the dialog waits: it paints the first pixel.
  active().editor->apply(EditCommand{
      "agent paint",
      [](Document& d) { (*ensureCel(d, d.layers[0].id, d.frames[0].id).pixels)[0] = 1; },
      [](Document&) {}});
  answer(path("race.zek"));

  const DocumentTab& tab = *app->tabs().findTab(id);
  EXPECT_EQ(tab.savedRevision, before);
  EXPECT_TRUE(tab.dirty());
  EXPECT_EQ(tab.filePath, path("race.zek"));
  // The file holds the document of the revision the tab was marked saved at.
  const Document back = readBack(path("race.zek"));
  const Cel* cel = getCel(back, back.layers[0].id, back.frames[0].id);
  EXPECT_TRUE(!cel || (*cel->pixels)[0] == 0);
}

TEST_F(AppTest, ATabClosedWhileItsSaveDialogIsOpenLeavesTheOtherTabsAlone) {
  start();
  app->runCommand("onNewTab");
  const TabId second = active().id;
  std::optional<std::string> answered;
  tabFiles().writeTab(second, [&](FileOutcome<std::string> p) { answered = p.value; });
  app->tabs().requestCloseTab(second);  // clean: closes without asking
  ASSERT_EQ(app->tabs().findTab(second), nullptr);
  answer(path("gone.zek"));
  EXPECT_EQ(answered, path("gone.zek")) << "the chosen file was written";
  ASSERT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_TRUE(active().untitled());
  EXPECT_FALSE(active().dirty());
}

TEST_F(AppTest, AFailedWriteShowsAnErrorKeepsTheTabDirtyAndLeavesNoTemporaryFile) {
  start();
  writeText(home.path / "plain.txt", "x");
  std::filesystem::create_directories(home.path / "folder.zek");
  std::filesystem::create_directories(home.path / "locked");
  std::filesystem::permissions(home.path / "locked", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
  std::vector<std::string> targets{path("plain.txt") + "/x.zek", path("folder.zek")};
  // A read-only folder refuses the write unless the tests run with rights that ignore it.
  if (::access((home.path / "locked").c_str(), W_OK) != 0) targets.push_back(path("locked/x.zek"));
  const auto entries = [&] {
    return std::distance(std::filesystem::recursive_directory_iterator(home.path),
                         std::filesystem::recursive_directory_iterator());
  };

  for (const auto& target : targets) {
    SCOPED_TRACE(target);
    edit(active());
    const auto before = entries();
    console.clear();
    app->runCommand("onSaveAs");
    answer(target);
    EXPECT_TRUE(active().dirty());
    EXPECT_TRUE(active().untitled());
    ASSERT_TRUE(app->notice().has_value());
    EXPECT_EQ(app->notice()->text, "Could not save the file");
    EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].rfind("Failed to save file: ", 0), 0u) << console[0];
    EXPECT_EQ(entries(), before);
  }
  EXPECT_EQ(readText(home.path / "plain.txt"), "x");
}

TEST_F(AppTest, LegacyFileSavesBackInPlaceAndSaveAsProposesTheZekName) {
  writeText(home.path / "old.vurle", documentText(4, 4));
  start();
  app->runCommand("onOpen");
  answer(path("old.vurle"));
  ASSERT_EQ(active().title, "old.vurle");
  edit(active());
  app->runCommand("onSave");
  EXPECT_EQ(openDialogs(), 0u);
  EXPECT_FALSE(active().dirty());
  EXPECT_EQ(readBack(path("old.vurle")).width, 4);

  app->runCommand("onSaveAs");
  ASSERT_EQ(openDialogs(), 1u);
  EXPECT_EQ(lastRequest().defaultPath, path("old.zek")) << "beside the document";
  answer(path("new.zek"));
  EXPECT_EQ(active().title, "new.zek");
  EXPECT_EQ(active().filePath, path("new.zek"));
  EXPECT_EQ(readBack(path("new.zek")).width, 4);
}

TEST_F(AppTest, OpenReadsZekAndVurleIntoTabsAndAnOpenPathOnlyActivatesItsTab) {
  writeText(home.path / "a.zek", documentText(3, 2));
  writeText(home.path / "b.vurle", documentText(5, 5));
  start();
  app->runCommand("onOpen");
  ASSERT_EQ(openDialogs(), 1u);
  EXPECT_FALSE(lastRequest().save);
  ASSERT_EQ(lastRequest().filters.size(), 1u);
  EXPECT_EQ(lastRequest().filters[0].extensions,
            (std::vector<std::string>{"zek", "vurle", "psd", "ase", "aseprite"}));
  answer(path("a.zek"));
  app->runCommand("onOpen");
  answer(path("b.vurle"));

  ASSERT_EQ(app->tabs().tabs().size(), 3u);
  EXPECT_EQ(active().title, "b.vurle");
  EXPECT_EQ(active().editor->doc().width, 5);
  EXPECT_FALSE(active().dirty());
  EXPECT_EQ(&app->controller().editor(), active().editor.get());

  app->runCommand("onOpen");
  answer(path("a.zek"));
  EXPECT_EQ(app->tabs().tabs().size(), 3u);
  EXPECT_EQ(active().title, "a.zek");
  EXPECT_EQ(&app->controller().editor(), active().editor.get());

  app->runCommand("onOpen");
  answer(std::nullopt);
  EXPECT_EQ(app->tabs().tabs().size(), 3u);
  EXPECT_FALSE(app->notice().has_value());
}

TEST_F(AppTest, FilesThatAreNotDocumentsShowTheLoadNoticeAndOpenNoTab) {
  writeText(home.path / "text.zek", "not json");
  writeText(home.path / "object.zek", R"({"version": 99})");
  writeText(home.path / "art.psd", "8BPS");
  writeText(home.path / "huge.zek", kOverBudgetText);
  start();
  // A file the document reader refuses is logged with the reader's reason.
  const std::map<std::string, std::string> reasons{
      {"object.zek", "document version 99 is newer than this editor reads (5)"},
      {"huge.zek", kOverBudgetReason}};
  for (const std::string name : {"text.zek", "object.zek", "missing.zek", "art.psd", "huge.zek"}) {
    SCOPED_TRACE(name);
    console.clear();
    app->runCommand("onOpen");
    answer(path(name));
    // A PSD file opens its import dialog first.
    if (auto* psd =
            dynamic_cast<PsdImportDialog*>(app->dialogFlows().dialog(FlowDialog::PsdImport))) {
      psd->confirmButton()->click();
      settle();
    }
    EXPECT_EQ(app->tabs().tabs().size(), 1u);
    // A PSD of its signature alone ends where its header should go on.
    EXPECT_EQ(noticeText(),
              name == "art.psd"
                  ? "Could not open the file: it is cut short (its data ends too early)"
                  : "Could not open the file");
    EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].rfind("Failed to load file: ", 0), 0u) << console[0];
    if (auto reason = reasons.find(name); reason != reasons.end())
      EXPECT_EQ(console[0],
                "Failed to load file: not a document: " + path(name) + ": " + reason->second);
  }
}

// A file of more layers than a document may hold says so in the notice, in the window's
// language, with the count and the limit; no tab opens.
class TooManyLayersTest : public AppTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TooManyLayersTest, AFileOfTooManyLayersSaysSoInTheNotice) {
  std::string layers;
  for (std::size_t i = 0; i <= kMaxDocumentLayers; ++i) layers += i ? ",{}" : "{}";
  writeText(home.path / "long.zek",
            R"({"version":4,"width":1,"height":1,"palette":["transparent"],)"
            R"("frames":[{"durationMs":100}],"cels":[],"layers":[)" +
                layers + "]}");
  const std::map<std::string, std::string> notices{
      {"en",
       "Could not open the file: it holds 131073 layers, and a document may hold at most 131072"},
      {"ja",
       "ファイルを開けませんでした: レイヤーが 131073 個あります（1 つのドキュメントは最大 "
       "131072 個）"}};
  start(std::string(R"({"ui.language": ")") + GetParam() + "\"}");
  app->runCommand("onOpen");
  answer(path("long.zek"));
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_EQ(noticeText(), notices.at(GetParam()));
  EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
}

INSTANTIATE_TEST_SUITE_P(Languages, TooManyLayersTest, ::testing::Values("en", "ja"));

TEST_F(AppTest, FloatEntriesOfAnOpenedFileAreClampedKeptThroughSaveAndDroppedWithTheTab) {
  FileFloat doc;
  doc.x = -50;
  doc.y = 9000;
  doc.zoom = 40;
  doc.frameIdx = 2;
  FileFloat picture;
  picture.kind = FileFloat::Kind::Image;
  picture.x = 10;
  picture.y = 20;
  picture.zoom = 0.5;
  picture.name = "ref";
  picture.png = pngBase64();
  FileFloat broken = picture;
  broken.name = "broken";
  broken.png = "bm90IGEgcG5n";  // "not a png"
  writeText(home.path / "f.zek", documentText(4, 4, writeFloats({doc, broken, picture})));
  start();
  app->runCommand("onOpen");
  answer(path("f.zek"));
  const TabId id = active().id;

  const auto& kept = app->floats().floats();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].tabId, id);
  EXPECT_EQ(kept[0].x, 0);
  EXPECT_EQ(kept[0].y, kUnknownStageExtent - 24);
  EXPECT_EQ(kept[0].zoom, 20);
  EXPECT_EQ(kept[1].name, "ref");
  EXPECT_EQ(kept[1].width(), 2);

  edit(active());
  app->runCommand("onSave");
  auto saved = readZekFile(path("f.zek"));
  ASSERT_TRUE(saved.ok());
  doc.x = 0, doc.y = kUnknownStageExtent - 24, doc.zoom = 20;
  EXPECT_EQ(readFloats(*saved), (std::vector<FileFloat>{doc, picture}));

  // Opening the same path again restores nothing a second time.
  app->runCommand("onOpen");
  answer(path("f.zek"));
  EXPECT_EQ(app->floats().floats().size(), 2u);

  app->tabs().requestCloseTab(id);
  EXPECT_TRUE(app->floats().floats().empty());
}

// Floats inside the stage, a turned and pinned document preview of a variant and a placed
// picture whose PNG is kept as written: saving gives back the very same file.
TEST_F(AppTest, AFileWithFloatsSavesBackByteForByte) {
  FileFloat doc;
  doc.x = 12.5, doc.y = 30, doc.zoom = 3;
  doc.pinned = true;
  doc.rot = 3, doc.flipV = true;
  doc.frameIdx = 1;
  doc.variantId = std::optional<std::string>();
  doc.tiled = false;
  FileFloat picture;
  picture.kind = FileFloat::Kind::Image;
  picture.name = "ref";
  picture.zoom = 0.25;
  picture.smooth = false;
  picture.png = pngBase64();
  picture.placed = UnderlayPlacement{1.5, -2, 0.75, 0.4, true, true, false};
  const std::string text = documentText(4, 4, writeFloats({picture, doc}));
  writeText(home.path / "same.zek", text);
  start();
  app->runCommand("onOpen");
  answer(path("same.zek"));
  ASSERT_EQ(app->floats().floats().size(), 2u);
  EXPECT_TRUE(app->underlay().active());
  app->runCommand("onSave");
  EXPECT_EQ(readText(path("same.zek")), text);
}

TEST_F(AppTest, AgentOpenReadsThroughTheHostAndReportsAnAlreadyOpenTab) {
  std::map<std::string, host::CommandResult> files{
      {path("a.zek"), host::CommandResult::success(documentText(2, 2))},
      {path("bad.zek"), host::CommandResult::success(R"({"version": 99})")},
      {path("text.zek"), host::CommandResult::success("{")},
      {path("denied.zek"), host::CommandResult::failure("Permission denied (os error 13)")},
      {path("huge.zek"), host::CommandResult::success(kOverBudgetText)}};
  builder.commandBody("agent_read_zek",
                      [&files](const host::AppHandle&, const host::DecodedArgs& args) {
                        return files.at(args.text("path"));
                      });
  start();

  std::vector<std::string> results;
  auto record = [&](Result<OpenedDocument> r) {
    results.push_back(r ? r->documentId + (r->alreadyOpen ? " again" : " new") : r.error());
  };
  for (const std::string name : {"a.zek", "a.zek", "bad.zek", "denied.zek", "text.zek", "huge.zek"})
    tabFiles().openZekPath(path(name), record);
  ASSERT_EQ(results.size(), 6u);
  EXPECT_EQ(results[0], "tab-2 new");
  EXPECT_EQ(results[1], "tab-2 again");
  // A file the reader refuses: the path, then what the reader refused.
  EXPECT_EQ(results[2], "failed to parse .zek file: " + path("bad.zek") +
                            ": document version 99 is newer than this editor reads (5)");
  EXPECT_EQ(results[3], "Permission denied (os error 13)");
  EXPECT_EQ(results[4].rfind("document file is not JSON", 0), 0u) << results[4];
  EXPECT_EQ(results[5],
            "failed to parse .zek file: " + path("huge.zek") + ": " + kOverBudgetReason);
  EXPECT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_EQ(active().title, "a.zek");
}

}  // namespace
}  // namespace zek::testing
