#include <gtest/gtest.h>

#include <map>

#include "agent/host/agent_document_host.hpp"
#include "agent/host/export_target.hpp"
#include "agent/tests/agent_fixture.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "formats/image/image_codec.hpp"

namespace zek::test {
namespace {

// Two tabs over real editors; the shell's file steps record what they were asked and answer
// at once, as the native commands on the UI thread do.
class DocumentHostTest : public ::testing::Test {
 protected:
  DocumentEditor first{smallDocument()};
  DocumentEditor second{smallDocument()};
  std::vector<HostTab> tabs{{"tab-1", "/art/hero.zek", &first, 0},
                            {"tab-2", std::nullopt, &second, 0}};
  std::string activeId = "tab-1";
  struct Written {
    std::string docPath, rel;
    Bytes bytes;
  };
  std::vector<Written> written;
  std::optional<std::string> failWriteAt;             // the rel whose write fails
  std::map<std::string, std::string> refusedTargets;  // rel → the native check's refusal
  std::vector<std::string> checkedRels;
  std::size_t writtenAtLastCheck = 0;
  std::vector<std::string> saved, opened;
  Result<std::string> saveAnswer = std::string("/art/hero.zek");
  bool editing = false;
  std::unique_ptr<DocumentHost> host = createDocumentHost(api());

  DocumentHostApi api() {
    DocumentHostApi a;
    a.getTabs = [this] { return tabs; };
    a.getActiveTabId = [this] { return activeId; };
    a.openZekPath = [this](const std::string& path, std::function<void(Result<OpenedTab>)> done) {
      opened.push_back(path);
      if (path == "/art/broken.zek") return done(fail("failed to parse .zek file: " + path));
      done(OpenedTab{"tab-1", path == "/art/hero.zek"});
    };
    a.writeTab = [this](const std::string& id, std::function<void(Result<std::string>)> done) {
      saved.push_back(id);
      done(saveAnswer);
    };
    a.writeFile = [this](const std::string& docPath, const std::string& rel, const Bytes& bytes,
                         std::function<void(Result<std::string>)> done) {
      if (failWriteAt == rel) return done(fail("Permission denied (os error 13)"));
      written.push_back({docPath, rel, bytes});
      done("/art/" + rel);
    };
    a.checkFile = [this](const std::string&, const std::string& rel,
                         std::function<void(Result<std::string>)> done) {
      checkedRels.push_back(rel);
      writtenAtLastCheck = written.size();
      if (auto it = refusedTargets.find(rel); it != refusedTargets.end())
        return done(fail(it->second));
      done("/art/" + rel);
    };
    a.userEditing = [this](const std::string& id) { return editing && id == activeId; };
    return a;
  }
  AgentOutcome save(const Json* id, std::optional<std::uint64_t> touch) {
    std::optional<AgentOutcome> out;
    host->saveDocument(id, touch, [&](AgentOutcome o) { out.emplace(std::move(o)); });
    return out.value_or(fail("no answer"));
  }
  AgentOutcome exportFile(const Json& params, const Json* id = nullptr) {
    std::optional<AgentOutcome> out;
    host->exportFile(id, params, [&](AgentOutcome o) { out.emplace(std::move(o)); });
    return out.value_or(fail("no answer"));
  }
  std::vector<std::string> rels() const {
    std::vector<std::string> out;
    for (const auto& w : written) out.push_back(w.rel);
    return out;
  }
};

TEST(ExportTarget, KeepsExportsInTheDocumentsFolder) {
  const char* plain = "target path must be plain relative segments (no '', '.', or '..')";
  const char* absolute =
      "absolute paths are not allowed \xE2\x80\x94 exports land next to the document (/art); pass "
      "a path relative to it";
  struct Case {
    Json target;
    std::string answer;  // the path, or the refusal
  };
  const Case cases[] = {
      {"sub/dir/hero.png", "/art/sub/dir/hero.png"},
      {"hero.png", "/art/hero.png"},
      {"hero.png/", plain},
      {"out//x.png", plain},
      {"../x.png", plain},
      {"./x.png", plain},
      {"a/../../x.png", plain},
      {"C:x.png", absolute},
      {"/tmp/x.png", absolute},
      {"a\\b.png", "target path must use '/' separators (no backslashes)"},
      {std::string("a\0b.png", 7), "target path contains a NUL byte"},
      {"x.png\n", "target path contains the control character U+000A"},
      {"frames\x1b/x.png", "target path contains the control character U+001B"},
      {"x\x7f.png", "target path contains the control character U+007F"},
      {"", "target path must be a non-empty string"},
      {5, "target path must be a non-empty string"},
  };
  for (const auto& c : cases) {
    auto r = checkExportTarget("/art/hero.zek", c.target);
    EXPECT_EQ(r ? *r : r.error(), c.answer) << c.target.dump();
  }
  EXPECT_EQ(folderOfPath("/hero.zek"), "/");
  EXPECT_EQ(folderOfPath("hero.zek"), "/");
  EXPECT_EQ(folderOfPath("/a/b/hero.zek"), "/a/b");
  EXPECT_EQ(*checkExportTarget("/hero.zek", "x.png"), "/x.png");
}

TEST_F(DocumentHostTest, FindsTabsByIdAndListsTheOpenOnesWhenItCannot) {
  auto found = host->getEditorById("tab-2");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->editor, &second);
  EXPECT_FALSE(found->active);
  EXPECT_EQ(found->path, std::nullopt);
  EXPECT_TRUE(host->getEditorById("tab-1")->active);
  EXPECT_FALSE(host->getEditorById(1));
  EXPECT_FALSE(host->getEditorById("tab-9"));
  Json missing = "tab-9";
  EXPECT_EQ(exportFile({{"kind", "png"}}, &missing).error(),
            "unknown documentId: tab-9 (open documents: tab-1, tab-2 \xE2\x80\x94 see "
            "zek_describe.tabs)");
  for (const Json& wrong : {Json::object(), Json(2), Json::array({"tab-1"})}) {
    EXPECT_EQ(exportFile({{"kind", "png"}}, &wrong).error(),
              std::string("documentId must be a string (a tab id from zek_describe.tabs), got: ") +
                  (wrong.is_number() ? "number" : "object"));
  }
}

TEST_F(DocumentHostTest, SaveGuardRefusesWorkTheUserHasNotCheckpointed) {
  const Json one = "tab-1";
  struct Case {
    const char* what;
    std::uint64_t revision, savedRevision;
    std::optional<std::uint64_t> touch;
    bool passes;
  };
  const Case cases[] = {
      {"clean, never touched", 3, 3, std::nullopt, true},
      {"dirty, never touched", 4, 3, std::nullopt, false},
      {"user edited after saving, then the agent", 5, 3, 4, false},
      {"agent edited after the user saved", 5, 3, 3, true},
      {"user saved after the agent's first edit", 6, 5, 3, true},
  };
  for (const auto& c : cases) {
    while (first.revision() < c.revision) first.touch();
    tabs[0].savedRevision = c.savedRevision;
    saved.clear();
    auto out = save(&one, c.touch);
    EXPECT_EQ(out.ok(), c.passes) << c.what;
    EXPECT_EQ(saved.size(), c.passes ? 1u : 0u) << c.what;
    if (!c.passes) {
      EXPECT_EQ(out.error(),
                "document has unsaved changes the user made before this session touched it "
                "\xE2\x80\x94 ask the user to save (or discard) them first; overwriting now would "
                "commit work they have not checkpointed")
          << c.what;
    } else {
      EXPECT_EQ(*out, (Json{{"path", "/art/hero.zek"}})) << c.what;
    }
  }
  tabs[0].savedRevision = first.revision();
  editing = true;
  EXPECT_EQ(save(nullptr, std::nullopt).error(),
            "the user is in the middle of an edit on this document (floating pixels or an open "
            "transform or tween session) \xE2\x80\x94 ask them to commit or cancel it first, "
            "then save");
  editing = false;
  // A write that failed says why; one that never ran (the tab went) points to the console.
  saveAnswer = fail("forbidden path: /art/hero.zek");
  EXPECT_EQ(save(nullptr, std::nullopt).error(), "save failed: forbidden path: /art/hero.zek");
  saveAnswer = fail("");
  EXPECT_EQ(save(nullptr, std::nullopt).error(), "save failed (see the app console)");
  const Json two = "tab-2";
  EXPECT_EQ(save(&two, std::nullopt).error(),
            "document has never been saved \xE2\x80\x94 it has no path. Ask the user to save it "
            "first (File > Save)");
}

TEST_F(DocumentHostTest, OpensOnlyZekPaths) {
  for (Json path : {Json("/art/hero.ZEK"), Json("/art/hero.psd"), Json(3)}) {
    std::optional<AgentOutcome> out;
    host->openDocument(path, [&](AgentOutcome o) { out.emplace(std::move(o)); });
    EXPECT_EQ(out->error(),
              "openDocument takes an absolute path to a .zek file (psd/ase need the GUI import "
              "flow)");
  }
  EXPECT_TRUE(opened.empty());
  std::optional<AgentOutcome> out;
  host->openDocument("/art/hero.zek", [&](AgentOutcome o) { out.emplace(std::move(o)); });
  EXPECT_EQ(**out,
            (Json{{"documentId", "tab-1"}, {"path", "/art/hero.zek"}, {"alreadyOpen", true}}));
  host->openDocument("/art/broken.zek", [&](AgentOutcome o) { out.emplace(std::move(o)); });
  EXPECT_EQ(out->error(), "failed to parse .zek file: /art/broken.zek");
}

TEST_F(DocumentHostTest, ExportRefusalsWriteNothing) {
  const Json two = "tab-2";
  EXPECT_EQ(exportFile({{"kind", "png"}}, &two).error(),
            "exports land next to the .zek \xE2\x80\x94 save the document first (File > Save), "
            "then export");
  struct Case {
    Json params;
    std::string error;
  };
  const Case cases[] = {
      {Json::object(),
       "unknown kind: undefined (expected png | gif | sequence | spritesheet | autotile)"},
      {{{"kind", "PNG"}},
       "unknown kind: PNG (expected png | gif | sequence | spritesheet | autotile)"},
      {{{"kind", "png"}, {"scale", 3}}, "scale must be one of 1, 2, 4, 8"},
      {{{"kind", "png"}, {"scale", "2"}}, "scale must be one of 1, 2, 4, 8"},
      {{{"kind", "gif"}, {"frameIds", {"frame-x"}}}, "unknown frame: frame-x"},
      {{{"kind", "png"}, {"frameId", "frame-x"}}, "unknown frame: frame-x"},
      {{{"kind", "png"}, {"to", "../x.png"}},
       "target path must be plain relative segments (no '', '.', or '..')"},
      {{{"kind", "sequence"}, {"to", "frames/"}},
       "target path must be plain relative segments (no '', '.', or '..')"},
      {{{"kind", "spritesheet"}, {"to", "sheet.PNG"}},
       "spritesheet 'to' must end in .png (the JSON lands beside it)"},
      {{{"kind", "spritesheet"}, {"frameIds", Json::array()}},
       "no frames to export (check frameIds against zek_describe)"},
      {{{"kind", "autotile"}, {"to", "tiles.gif"}},
       "autotile 'to' must end in .png (the JSON lands beside it)"},
      {{{"kind", "autotile"}, {"to", "/t.png"}},
       "absolute paths are not allowed \xE2\x80\x94 exports land next to the document (/art); "
       "pass a path relative to it"},
  };
  for (const auto& c : cases) EXPECT_EQ(exportFile(c.params).error(), c.error) << c.params.dump();
  EXPECT_TRUE(written.empty());
}

TEST_F(DocumentHostTest, EachKindWritesItsFilesNextToTheDocument) {
  const std::string frame = first.doc().frames[0].id;
  auto png = exportFile({{"kind", "png"}, {"scale", 2}});
  ASSERT_TRUE(png.ok()) << png.error();
  EXPECT_EQ(*png, (Json{{"written", {"/art/hero.png"}}}));
  auto picture = decodePng(written.back().bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 16);
  EXPECT_EQ(written.back().docPath, "/art/hero.zek");

  auto gif = exportFile({{"kind", "gif"}, {"to", "anim/walk.gif"}, {"frameIds", {frame}}});
  ASSERT_TRUE(gif.ok()) << gif.error();
  EXPECT_EQ((*gif)["frames"], 1);
  EXPECT_EQ(std::string(written.back().bytes.begin(), written.back().bytes.begin() + 6), "GIF89a");

  written.clear();
  ASSERT_TRUE(exportFile({{"kind", "sequence"}, {"to", "frames"}, {"tagName", "walk"}}).ok());
  EXPECT_EQ(rels(), std::vector<std::string>{"frames/hero_walk_001.png"});

  written.clear();
  auto sheet = exportFile(
      {{"kind", "spritesheet"}, {"to", "out/sheet.png"}, {"sheet", {{"layout", "hstrip"}}}});
  ASSERT_TRUE(sheet.ok()) << sheet.error();
  EXPECT_EQ(rels(), (std::vector<std::string>{"out/sheet.png", "out/sheet.json"}));
  EXPECT_EQ((*sheet)["width"], 8);
  auto json = Json::parse(written[1].bytes);
  EXPECT_EQ(json["meta"]["image"], "sheet.png");
  EXPECT_EQ(json["meta"]["version"], "0.15.0");
  EXPECT_EQ(std::string(written[1].bytes.begin(), written[1].bytes.begin() + 4), "{\n  ");
  written.clear();
  ASSERT_TRUE(exportFile({{"kind", "spritesheet"}, {"writeJson", false}}).ok());
  EXPECT_EQ(rels(), std::vector<std::string>{"hero.png"});
}

TEST_F(DocumentHostTest, AutotileSheetsWithTheirSidecars) {
  // A 4 × 6 canvas is the 2:3 base block of 2-pixel tiles.
  Document doc = newDocument(4, 6);
  doc.palette.colors = {0, 0xff0000ff};
  DocumentEditor tiles{std::move(doc)};
  tabs[0].editor = &tiles;
  auto out = exportFile(
      {{"kind", "autotile"}, {"godot", true}, {"writeJson", false}, {"terrainName", "grass"}});
  ASSERT_TRUE(out.ok()) << out.error();
  EXPECT_EQ(rels(), (std::vector<std::string>{"hero-autotile.png", "hero-autotile.tres"}));
  EXPECT_EQ((*out)["tile"], 2);
  EXPECT_EQ((*out)["tiles"], 47);
  const std::string tres(written[1].bytes.begin(), written[1].bytes.end());
  EXPECT_NE(tres.find("hero-autotile.png"), std::string::npos);
  EXPECT_NE(tres.find("grass"), std::string::npos);
  written.clear();
  ASSERT_TRUE(exportFile({{"kind", "autotile"}, {"to", "t/a.png"}, {"tiled", true}}).ok());
  EXPECT_EQ(rels(), (std::vector<std::string>{"t/a.png", "t/a.json", "t/a.tsx"}));
  EXPECT_EQ(exportFile({{"kind", "autotile"}, {"spacing", 3}}).error(),
            "spacing must be one of 0, 1, 2");
  // The first failing write stops the export; what was written before it stays.
  written.clear();
  failWriteAt = "t/a.json";
  EXPECT_EQ(exportFile({{"kind", "autotile"}, {"to", "t/a.png"}, {"tiled", true}}).error(),
            "Permission denied (os error 13)");
  EXPECT_EQ(rels(), std::vector<std::string>{"t/a.png"});
}

// A target the native check refuses (a link where a side file lands, a folder link leading out)
// stops the export before its first file is written, wherever it stands in the plan.
TEST_F(DocumentHostTest, ARefusedTargetStopsTheExportBeforeAnyWrite) {
  Document doc = newDocument(4, 6);
  doc.palette.colors = {0, 0xff0000ff};
  DocumentEditor tiles{std::move(doc)};
  tabs[0].editor = &tiles;
  struct Case {
    Json params;
    std::string refused;  // the rel the native check refuses
    std::vector<std::string> checked;
  };
  const Case cases[] = {
      {{{"kind", "spritesheet"}, {"to", "sheet.png"}}, "sheet.json", {"sheet.png", "sheet.json"}},
      {{{"kind", "spritesheet"}, {"to", "out/sheet.png"}}, "out/sheet.png", {"out/sheet.png"}},
      {{{"kind", "autotile"}, {"to", "t/a.png"}, {"godot", true}, {"tiled", true}},
       "t/a.tsx",
       {"t/a.png", "t/a.json", "t/a.tres", "t/a.tsx"}},
      {{{"kind", "sequence"}, {"to", "frames"}}, "frames/hero_001.png", {"frames/hero_001.png"}},
      {{{"kind", "gif"}}, "hero.gif", {"hero.gif"}},
  };
  for (const auto& c : cases) {
    refusedTargets = {{c.refused, "target is a symbolic link"}};
    checkedRels.clear();
    EXPECT_EQ(exportFile(c.params).error(), "target is a symbolic link") << c.params.dump();
    EXPECT_EQ(checkedRels, c.checked) << c.params.dump();
    EXPECT_TRUE(written.empty()) << c.params.dump();
  }
  // Every target is checked once, all before the first write.
  refusedTargets.clear();
  checkedRels.clear();
  ASSERT_TRUE(exportFile({{"kind", "autotile"}, {"to", "t/a.png"}, {"godot", true}}).ok());
  EXPECT_EQ(checkedRels, (std::vector<std::string>{"t/a.png", "t/a.json", "t/a.tres"}));
  EXPECT_EQ(writtenAtLastCheck, 0u);
  EXPECT_EQ(rels(), checkedRels);
}

}  // namespace
}  // namespace zek::test
