#include <unistd.h>
#include <QBuffer>
#include <QImage>

#include "app_fixture.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "formats/zek/document_file.hpp"
#include "shell/app/save_names.hpp"
#include "shell/app/zek_files.hpp"

namespace zek::testing {
namespace {

std::string documentText(int width, int height, const nlohmann::ordered_json& floats = nullptr) {
  auto file = writeDocumentFile(newDocument(width, height));
  if (!floats.is_null()) file["floats"] = floats;
  return documentFileText(file);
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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(suggestedSaveName(c.title), c.save) << c.title;
    EXPECT_EQ(suggestedSaveAsName(c.title, c.path), c.saveAs) << c.title;
  }
}

TEST_F(AppTest, SaveAsksOnceThenWritesAFileTheReaderReadsBack) {
  start(R"({"ui.language": "en", "doc.newWidth": 6, "doc.newHeight": 3})");
  Document& doc = active().editor->doc();
  (*getCel(doc, doc.layers[0].id, doc.frames[0].id)->pixels)[4] = 0;  // untouched canvas
  edit(active());
  ASSERT_TRUE(active().dirty());

  app->onSave();
  ASSERT_EQ(dialogs.open.size(), 1u);
  EXPECT_TRUE(dialogs.open.front().save);
  EXPECT_EQ(dialogs.open.front().defaultName, "untitled-1.zek");
  EXPECT_EQ(dialogs.open.front().filters.front().name, "Zek Editor File");
  EXPECT_EQ(dialogs.open.front().filters.front().extensions, std::vector<std::string>{"zek"});
  dialogs.answer(path("art.zek"));

  EXPECT_FALSE(active().dirty());
  EXPECT_EQ(active().title, "art.zek");
  EXPECT_EQ(active().filePath, path("art.zek"));
  const Document back = readBack(path("art.zek"));
  EXPECT_EQ(back.width, 6);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(readText(path("art.zek")).back(), '}') << "no trailing newline";
  EXPECT_EQ(readText(path("art.zek")).find("\"floats\""), std::string::npos);

  edit(active());
  app->onSave();
  EXPECT_TRUE(dialogs.open.empty()) << "a tab with a file saves without asking";
  EXPECT_FALSE(active().dirty());
  EXPECT_TRUE(app->notice() == std::nullopt) << "saving shows no notice";
}

TEST_F(AppTest, CancelledSaveDialogWritesNothingAndKeepsTheTabDirty) {
  start();
  edit(active());
  std::optional<std::string> answered = "unset";
  app->writeTab(active().id, [&](std::optional<std::string> p) { answered = p; });
  dialogs.answer(std::nullopt);
  EXPECT_EQ(answered, std::nullopt);
  EXPECT_TRUE(active().dirty());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(AppTest, AnEditWhileTheSaveDialogIsOpenKeepsTheTabDirtyAtTheNewerRevision) {
  start();
  const TabId id = active().id;
  const std::uint64_t before = active().editor->revision();
  app->onSave();
  // An agent request is served while the dialog waits: it paints the first pixel.
  Document& doc = active().editor->doc();
  auto& pixels = *ensureCel(doc, doc.layers[0].id, doc.frames[0].id).pixels;
  active().editor->apply(
      EditCommand{"agent paint",
                  [](Document& d) { (*getCel(d, d.layers[0].id, d.frames[0].id)->pixels)[0] = 1; },
                  [](Document&) {}});
  ASSERT_EQ(pixels[0], 1);
  dialogs.answer(path("race.zek"));

  const DocumentTab& tab = *app->tabs().findTab(id);
  EXPECT_EQ(tab.savedRevision, before);
  EXPECT_TRUE(tab.dirty());
  EXPECT_EQ(tab.filePath, path("race.zek"));
  // The file holds the document as it was when written.
  const Document back = readBack(path("race.zek"));
  EXPECT_EQ((*getCel(back, back.layers[0].id, back.frames[0].id)->pixels)[0], 1);
}

TEST_F(AppTest, ATabClosedWhileItsSaveDialogIsOpenIsNotWritten) {
  start();
  app->onNewTab();
  const TabId second = active().id;
  std::optional<std::string> answered = "unset";
  app->writeTab(second, [&](std::optional<std::string> p) { answered = p; });
  app->tabs().requestCloseTab(second);  // clean: closes without asking
  ASSERT_EQ(app->tabs().findTab(second), nullptr);
  dialogs.answer(path("gone.zek"));
  EXPECT_EQ(answered, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(path("gone.zek")));
}

TEST_F(AppTest, AFailedWriteShowsAnErrorKeepsTheTabDirtyAndLeavesNoTemporaryFile) {
  start();
  writeText(path("plain.txt"), "x");
  std::filesystem::create_directories(dir / "folder.zek");
  std::filesystem::create_directories(dir / "locked");
  std::filesystem::permissions(
      dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::vector<std::string> targets{path("plain.txt") + "/x.zek", path("folder.zek")};
  // A read-only folder refuses the write unless the tests run with rights that ignore it.
  if (::access((dir / "locked").c_str(), W_OK) != 0) targets.push_back(path("locked/x.zek"));

  for (const auto& target : targets) {
    SCOPED_TRACE(target);
    edit(active());
    const auto entriesBefore = std::distance(std::filesystem::recursive_directory_iterator(dir),
                                             std::filesystem::recursive_directory_iterator());
    console.clear();
    app->onSaveAs();
    dialogs.answer(target);
    EXPECT_TRUE(active().dirty());
    EXPECT_TRUE(active().untitled());
    ASSERT_TRUE(app->notice().has_value());
    EXPECT_EQ(app->notice()->text, "Could not save the file");
    EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].rfind("Failed to save file: ", 0), 0u) << console[0];
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(dir),
                            std::filesystem::recursive_directory_iterator()),
              entriesBefore);
  }
  EXPECT_EQ(readText(path("plain.txt")), "x");
}

TEST_F(AppTest, LegacyFileSavesBackInPlaceAndSaveAsProposesTheZekName) {
  writeText(path("old.vurle"), documentText(4, 4));
  start();
  app->openDocumentPath(path("old.vurle"));
  ASSERT_EQ(active().title, "old.vurle");
  edit(active());
  app->onSave();
  EXPECT_TRUE(dialogs.open.empty());
  EXPECT_FALSE(active().dirty());
  EXPECT_EQ(readBack(path("old.vurle")).width, 4);

  app->onSaveAs();
  ASSERT_EQ(dialogs.open.size(), 1u);
  EXPECT_EQ(dialogs.open.front().defaultName, "old.zek");
  dialogs.answer(path("new.zek"));
  EXPECT_EQ(active().title, "new.zek");
  EXPECT_EQ(active().filePath, path("new.zek"));
  EXPECT_TRUE(std::filesystem::exists(path("new.zek")));
}

TEST_F(AppTest, OpenReadsZekAndVurleIntoTabsAndAnOpenPathOnlyActivatesItsTab) {
  writeText(path("a.zek"), documentText(3, 2));
  writeText(path("b.vurle"), documentText(5, 5));
  start();
  app->onOpen();
  ASSERT_EQ(dialogs.open.size(), 1u);
  EXPECT_FALSE(dialogs.open.front().save);
  EXPECT_EQ(dialogs.open.front().filters.front().extensions,
            (std::vector<std::string>{"zek", "vurle"}));
  dialogs.answer(path("a.zek"));
  app->onOpen();
  dialogs.answer(path("b.vurle"));

  ASSERT_EQ(app->tabs().tabs().size(), 3u);
  EXPECT_EQ(active().title, "b.vurle");
  EXPECT_EQ(active().editor->doc().width, 5);
  EXPECT_FALSE(active().dirty());
  EXPECT_EQ(&app->controller().editor(), active().editor.get());

  app->onOpen();
  dialogs.answer(path("a.zek"));
  EXPECT_EQ(app->tabs().tabs().size(), 3u);
  EXPECT_EQ(active().title, "a.zek");
  EXPECT_EQ(&app->controller().editor(), active().editor.get());

  app->onOpen();
  dialogs.answer(std::nullopt);
  EXPECT_EQ(app->tabs().tabs().size(), 3u);
  EXPECT_FALSE(app->notice().has_value());
}

TEST_F(AppTest, FilesThatAreNotDocumentsShowTheLoadNoticeAndOpenNoTab) {
  writeText(path("text.zek"), "not json");
  writeText(path("object.zek"), R"({"version": 99})");
  start();
  for (const std::string name : {"text.zek", "object.zek", "missing.zek"}) {
    SCOPED_TRACE(name);
    console.clear();
    app->openDocumentPath(path(name));
    EXPECT_EQ(app->tabs().tabs().size(), 1u);
    EXPECT_EQ(noticeText(), "Could not open the file");
    EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].rfind("Failed to load file: ", 0), 0u);
  }
}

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
  writeText(path("f.zek"), documentText(4, 4, writeFloats({doc, broken, picture})));
  start();
  app->openDocumentPath(path("f.zek"));
  const TabId id = active().id;

  const auto* kept = app->floats().entries(id);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->size(), 2u);
  EXPECT_EQ((*kept)[0].x, 0);
  EXPECT_EQ((*kept)[0].y, kUnknownStageExtent - 24);
  EXPECT_EQ((*kept)[0].zoom, 20);
  EXPECT_EQ((*kept)[1].name, "ref");

  edit(active());
  app->onSave();
  auto saved = readZekFile(path("f.zek"));
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(readFloats(*saved), *kept);

  // Opening the same path again restores nothing a second time.
  app->openDocumentPath(path("f.zek"));
  EXPECT_EQ(app->floats().entries(id)->size(), 2u);

  app->tabs().requestCloseTab(id);
  EXPECT_EQ(app->floats().entries(id), nullptr);
}

TEST_F(AppTest, AgentOpenReadsThroughTheHostAndReportsAnAlreadyOpenTab) {
  start();
  host.answers.emplace("agent_read_zek " + path("a.zek"), nlohmann::json(documentText(2, 2)));
  host.answers.emplace("agent_read_zek " + path("bad.zek"), nlohmann::json(R"({"version": 99})"));
  host.answers.emplace("agent_read_zek " + path("text.zek"), nlohmann::json("{"));
  host.answers.emplace("agent_read_zek " + path("denied.zek"),
                       Result<nlohmann::json>(fail("Permission denied (os error 13)")));

  std::vector<std::string> results;
  auto record = [&](Result<OpenedDocument> r) {
    results.push_back(r ? r->documentId + (r->alreadyOpen ? " again" : " new") : r.error());
  };
  app->openZekPath(path("a.zek"), record);
  app->openZekPath(path("a.zek"), record);
  app->openZekPath(path("bad.zek"), record);
  app->openZekPath(path("denied.zek"), record);
  app->openZekPath(path("text.zek"), record);
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[0], "tab-2 new");
  EXPECT_EQ(results[1], "tab-2 again");
  EXPECT_EQ(results[2], "failed to parse .zek file: " + path("bad.zek"));
  EXPECT_EQ(results[3], "Permission denied (os error 13)");
  EXPECT_EQ(results[4].rfind("document file is not JSON", 0), 0u) << results[4];
  EXPECT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_EQ(host.calls.front().second, (nlohmann::json{{"path", path("a.zek")}}));
}

}  // namespace
}  // namespace zek::testing
