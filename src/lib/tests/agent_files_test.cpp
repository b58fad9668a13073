#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "lib/commands/bodies.hpp"
#include "lib/tests/host_fixture.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

class AgentFiles : public HostTest {
 protected:
  void SetUp() override {
    app = makeApp();
    art = home.path / "art";
    fs::create_directories(art);
  }
  CommandResult read(const std::string& path) {
    return call(app, "agent_read_zek", {{"path", path}});
  }
  CommandResult write(const std::string& docPath, const std::string& rel,
                      const nlohmann::json& bytes = nlohmann::json::array({104, 105})) {
    return call(app, "agent_write_file", {{"docPath", docPath}, {"rel", rel}, {"bytes", bytes}});
  }
  CommandResult check(const std::string& docPath, const std::string& rel) {
    return call(app, "agent_check_file", {{"docPath", docPath}, {"rel", rel}});
  }
  // The document as a dialog or an agent's open admits it to the scope.
  std::string admittedDoc() {
    const fs::path doc = art / "hero.zek";
    EXPECT_TRUE(app.scope().allowFile(doc));
    return doc.string();
  }
  AppHandle app{nullptr};
  fs::path art;
};

TEST_F(AgentFiles, ReadsAZekAnywhereAndAdmitsExactlyThatFile) {
  const fs::path doc = art / "hero.zek";
  writeText(doc, "{\"version\":1}");
  writeText(art / "other.zek", "{}");
  ASSERT_FALSE(app.scope().isAllowed(doc));
  CommandResult r = read(doc.string());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, "{\"version\":1}");
  EXPECT_TRUE(app.scope().isAllowed(doc));
  EXPECT_FALSE(app.scope().isAllowed(art / "other.zek"));
  EXPECT_FALSE(app.scope().isAllowed(art / "x.png"));

  // Through a link, what is admitted is the file the link leads to.
  fs::create_symlink(art / "other.zek", home.path / "link.zek");
  ASSERT_TRUE(read((home.path / "link.zek").string()).ok);
  EXPECT_TRUE(app.scope().isAllowed(art / "other.zek"));
}

TEST_F(AgentFiles, ReadRefusalsAdmitNothing) {
  writeText(art / "bad.zek", std::string("{\"a\":\"\xff\"}"));
  writeText(art / "hero.ZEK", "{}");
  writeText(art / ".zek", "{}");
  fs::create_directory(art / "folder.zek");
  ::mkfifo((art / "pipe.zek").c_str(), 0600);
  writeText(art / "huge.zek", "");
  fs::resize_file(art / "huge.zek", kMaxAgentZekBytes + 1);  // sparse: judged before any read
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {"hero.zek", "path must be an absolute path to a .zek file"},
      {(art / "hero.ZEK").string(), "path must be an absolute path to a .zek file"},
      {(art / ".zek").string(), "path must be an absolute path to a .zek file"},
      {(art / "old.vurle").string(), "path must be an absolute path to a .zek file"},
      {(art / "missing.zek").string(), "No such file or directory (os error 2)"},
      {(art / "bad.zek").string(), "stream did not contain valid UTF-8"},
      {(art / "folder.zek").string(), "Is a directory (os error 21)"},
      {(art / "pipe.zek").string(), "path is not a regular file"},
      {(art / "huge.zek").string(), "file is too large (over 984263340 bytes)"},
  };
  for (const auto& c : cases) {
    CommandResult r = read(c.path);
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_EQ(r.error, c.message) << c.path;
    EXPECT_FALSE(app.scope().isAllowed(c.path)) << c.path;
  }
}

TEST_F(AgentFiles, WriteChecksRunInOrder) {
  const std::string doc = (art / "hero.zek").string();
  struct Case {
    std::string docPath, rel;
    const char* message;
  };
  const Case cases[] = {
      {"hero.zek", "", "target path must be non-empty"},
      {doc, "a\\b.png", "target path must use '/' separators (no backslashes)"},
      {"rel.zek", "/b.png",
       "target path must be plain relative segments (no absolute paths, '.', or '..')"},
      {doc, "./b.png",
       "target path must be plain relative segments (no absolute paths, '.', or '..')"},
      {doc, "a/../b.png",
       "target path must be plain relative segments (no absolute paths, '.', or '..')"},
      {doc, "..", "target path must be plain relative segments (no absolute paths, '.', or '..')"},
      {"hero.zek", "b.png", "doc_path must be an absolute path to a .zek file"},
      {(art / "hero.png").string(), "b.png", "doc_path must be an absolute path to a .zek file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(write(c.docPath, c.rel).error, c.message) << c.docPath << " " << c.rel;
  }
  EXPECT_TRUE(fs::is_empty(art));
}

TEST_F(AgentFiles, WritesBelowTheDocumentsFolderCreatingFolders) {
  const std::string doc = admittedDoc();  // need not exist
  CommandResult r = write(doc, "exports/hero.png");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, (art / "exports" / "hero.png").string());
  EXPECT_EQ(readText(art / "exports" / "hero.png"), "hi");
  EXPECT_FALSE(app.scope().isAllowed(art / "exports" / "hero.png"));  // the scope is untouched

  // Accepted spellings answer the path as given; the content is replaced whole.
  r = write(doc, "a/./b.png", nlohmann::json::array({1, 2, 3}));
  EXPECT_EQ(r.value, (art / "a/./b.png").string());
  r = write(doc, "a//b.png", nlohmann::json::array({7}));
  EXPECT_EQ(r.value, (art / "a//b.png").string());
  EXPECT_EQ(readText(art / "a" / "b.png"), "\x07");
  EXPECT_EQ(std::distance(fs::directory_iterator(art / "a"), fs::directory_iterator()), 1);

  fs::create_directory(art / "taken.png");
  EXPECT_EQ(write(doc, "taken.png").error, "Is a directory (os error 21)");
  EXPECT_EQ(write(doc, "dir/").error, "Is a directory (os error 21)");
}

TEST_F(AgentFiles, LinksMayNotLeadOutOfTheDocumentsFolder) {
  const std::string doc = admittedDoc();
  const fs::path outside = home.path / "outside";
  fs::create_directories(outside);
  writeText(outside / "keep.png", "keep");
  fs::create_symlink(outside, art / "out");
  fs::create_directories(art / "inner");
  fs::create_symlink(art / "inner", art / "in");
  fs::create_symlink(outside / "keep.png", art / "file.png");

  EXPECT_EQ(write(doc, "out/x.png").error,
            "target path leaves the document's folder through a symbolic link");
  EXPECT_EQ(write(doc, "out/keep.png").error,
            "target path leaves the document's folder through a symbolic link");
  EXPECT_EQ(write(doc, "file.png").error, "target is a symbolic link");
  EXPECT_EQ(readText(outside / "keep.png"), "keep");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
  // A link that stays inside is followed.
  CommandResult r = write(doc, "in/x.png");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(readText(art / "inner" / "x.png"), "hi");
  // A document whose folder is reached through a link keeps its folder as the boundary.
  fs::create_symlink(art, home.path / "art-link");
  EXPECT_TRUE(write((home.path / "art-link" / "hero.zek").string(), "in/y.png").ok);
}

// The check answers what the write would, for every target, and leaves the disk as it was:
// no folder made, nothing written, nothing followed out.
TEST_F(AgentFiles, TheCheckRefusesWhatTheWriteRefusesWritingNothing) {
  const std::string doc = admittedDoc();
  const fs::path outside = home.path / "outside";
  fs::create_directories(outside);
  fs::create_symlink(outside, art / "out");
  fs::create_symlink(outside / "sheet.json", art / "sheet.json");  // dangling, yet a link
  fs::create_directories(art / "taken.png");
  ASSERT_EQ(::mkfifo((art / "pipe.png").c_str(), 0600), 0);
  writeText(art / "plain", "x");
  const std::string unknownDoc = (home.path / "elsewhere" / "hero.zek").string();
  struct Case {
    std::string docPath, rel, answer;  // the path answered, or the refusal
  };
  const Case cases[] = {
      {doc, "sheet.png", (art / "sheet.png").string()},
      {doc, "new/deeper/x.png", (art / "new/deeper/x.png").string()},
      {doc, "sheet.json", "target is a symbolic link"},
      {doc, "out/x.png", "target path leaves the document's folder through a symbolic link"},
      {doc, "taken.png", "Is a directory (os error 21)"},
      {doc, "plain/x.png", "Not a directory (os error 20)"},
      {doc, "../x.png",
       "target path must be plain relative segments (no absolute paths, '.', or '..')"},
      {unknownDoc, "x.png", "forbidden path: " + unknownDoc},
      {doc, "pipe.png", "target is not a regular file (only a missing or regular file is written)"},
      {doc, "x.png\n", "target path contains the control character U+000A"},
      {doc, "new\tdir/x.png", "target path contains the control character U+0009"},
  };
  for (const auto& c : cases) {
    const CommandResult checked = check(c.docPath, c.rel);
    EXPECT_EQ(checked.ok ? checked.value.get<std::string>() : checked.error, c.answer) << c.rel;
  }
  EXPECT_FALSE(fs::exists(art / "new"));
  EXPECT_FALSE(fs::exists(art / "sheet.png"));
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(home.path / "elsewhere"));
  for (const auto& c : cases) {
    const CommandResult written = write(c.docPath, c.rel);
    EXPECT_EQ(written.ok ? written.value.get<std::string>() : written.error, c.answer) << c.rel;
  }
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_TRUE(fs::is_fifo(art / "pipe.png"));
}

// While exports run, another thread keeps swapping a sub-folder of the target for a link to a
// folder outside and back. Each write lands in the sub-folder or is refused; nothing ever
// reaches the outside folder, and no temporary file is left anywhere. In memory where the
// system has such a file system: without syncs to wait for, the swaps come fast enough to meet
// nearly every write.
TEST_F(AgentFiles, AFolderSwappedForALinkDuringExportsTakesNothingOutside) {
  const bool inMemory = fs::is_directory("/dev/shm");
  std::string pattern = (inMemory ? fs::path("/dev/shm") : fs::temp_directory_path()).string();
  pattern += "/zek-race-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  const fs::path base = fs::canonical(pattern);
  const fs::path folder = base / "art", outside = base / "outside";
  fs::create_directories(folder / "sub");
  fs::create_directories(outside);
  const std::string doc = (folder / "hero.zek").string();
  ASSERT_TRUE(app.scope().allowFile(doc));
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    std::error_code ec;
    for (int i = 0; i < 1000000 && !stop; ++i) {
      fs::rename(folder / "sub", folder / "sub-real", ec);
      fs::create_symlink(outside, folder / "sub", ec);
      fs::remove(folder / "sub", ec);
      fs::rename(folder / "sub-real", folder / "sub", ec);
    }
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int writes = 0;
  for (; writes < 400 && std::chrono::steady_clock::now() < until; ++writes)
    write(doc, "sub/x.png");
  stop = true;
  swapper.join();
  EXPECT_GT(writes, 0);
  std::vector<std::string> outsideNames, temporaries;
  for (const auto& entry : fs::directory_iterator(outside)) {
    outsideNames.push_back(entry.path().filename().string());
  }
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".tmp") temporaries.push_back(entry.path().string());
  }
  EXPECT_EQ(outsideNames, std::vector<std::string>{});
  EXPECT_EQ(temporaries, std::vector<std::string>{});
  fs::remove_all(base);
}

// The document's folder renamed and a link to another folder put in its place: the path now
// resolves outside what the scope admitted, so the export is refused as the save is, and
// nothing lands in the link's target.
TEST_F(AgentFiles, ADocumentFolderSwappedForALinkTakesNoExport) {
  const std::string doc = admittedDoc();
  writeText(doc, "{}");
  const fs::path other = home.path / "other";
  fs::create_directories(other);
  fs::rename(art, home.path / "art-old");
  fs::create_symlink(other, art);
  const std::string forbidden =
      "forbidden path: " + doc + " (it leads through a symbolic link to " +
      (other / "hero.zek").string() + ", which this editor never opened or was given)";
  EXPECT_EQ(call(app, "fs:write_file", {{"path", doc}, {"data", {123, 125}}}).error, forbidden);
  EXPECT_EQ(check(doc, "x.png").error, forbidden);
  EXPECT_EQ(write(doc, "x.png").error, forbidden);
  EXPECT_EQ(write(doc, "sub/x.png").error, forbidden);
  EXPECT_TRUE(fs::is_empty(other));
  // Put back, the folder the scope admitted takes the export again.
  fs::remove(art);
  fs::rename(home.path / "art-old", art);
  EXPECT_TRUE(write(doc, "x.png").ok);
  EXPECT_EQ(readText(art / "x.png"), "hi");
}

class StyleFiles : public AgentFiles {
 protected:
  void SetUp() override {
    AgentFiles::SetUp();
    const char* old = std::getenv("HOME");
    savedHome = old ? std::optional<std::string>(old) : std::nullopt;
  }
  void TearDown() override {
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
    AgentFiles::TearDown();
  }
  std::vector<std::string> found(const std::string& anchor) {
    CommandResult r = call(app, "find_style_files", {{"anchor", anchor}});
    EXPECT_TRUE(r.ok) << r.error;
    std::vector<std::string> paths;
    for (const auto& file : r.value) paths.push_back(file["path"].get<std::string>());
    return paths;
  }
  std::optional<std::string> savedHome;
};

TEST_F(StyleFiles, WalksUpToTheHomeFolderNearestFirst) {
  const fs::path user = home.path / "a";
  writeText(home.path / "ZEKSTYLE.md", "above home");
  writeText(user / "ZEKSTYLE.md", "home");
  writeText(user / "game" / "ZEKSTYLE.md", "game");
  fs::create_directories(user / "game" / "levels");
  ::setenv("HOME", (user.string() + "/").c_str(), 1);
  CommandResult r =
      call(app, "find_style_files", {{"anchor", (user / "game/levels/one.zek").string()}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value,
            nlohmann::json::parse(R"([{"path":")" + (user / "game/ZEKSTYLE.md").string() +
                                  R"(","text":"game"},{"path":")" +
                                  (user / "ZEKSTYLE.md").string() + R"(","text":"home"}])"));
  // A folder that does not exist holds nothing, but the walk goes on above it.
  EXPECT_EQ(found((user / "game/missing/deeper/x.zek").string()).size(), 2u);
  // Outside the home folder the walk reaches the folders above it.
  ::setenv("HOME", (home.path / "b").c_str(), 1);
  EXPECT_EQ(found((user / "game/levels/one.zek").string()).size(), 3u);
  EXPECT_EQ(call(app, "find_style_files", {{"anchor", "game/one.zek"}}).error,
            "anchor must be an absolute path");
}

TEST_F(StyleFiles, SkipsWhatIsNotASmallTextFile) {
  const fs::path project = home.path / "p";
  ::setenv("HOME", home.path.c_str(), 1);
  writeText(home.path / "ZEKSTYLE.md", std::string(262144, 'x'));  // exactly the limit
  struct Case {
    const char* folder;
    std::function<void(const fs::path&)> make;
  };
  const Case skipped[] = {
      {"folder", [](const fs::path& f) { fs::create_directories(f); }},
      {"large", [](const fs::path& f) { writeText(f, std::string(262145, 'x')); }},
      {"binary", [](const fs::path& f) { writeText(f, "\xc3\x28"); }},
      {"fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }},
      {"dangling", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "none", f); }},
  };
  for (const auto& c : skipped) {
    const fs::path folder = project / c.folder;
    fs::create_directories(folder);
    c.make(folder / "ZEKSTYLE.md");
    EXPECT_EQ(found((folder / "x.zek").string()),
              std::vector<std::string>{(home.path / "ZEKSTYLE.md").string()})
        << c.folder;
  }
  // A link to a style file counts as that file.
  fs::create_directories(project / "linked");
  fs::create_symlink(home.path / "ZEKSTYLE.md", project / "linked" / "ZEKSTYLE.md");
  EXPECT_EQ(found((project / "linked" / "x.zek").string()).size(), 2u);
}

TEST_F(AgentFiles, DeeplinksOnlyForTheEditorsSchemes) {
  for (std::string url : {"vscode:mcp/install?x", "cursor://anysphere/mcp", "vscode-insiders:y"}) {
    CommandResult r = call(app, "open_deeplink", {{"url", url}});
    EXPECT_TRUE(r.ok && r.value.is_null()) << url << r.error;
  }
  EXPECT_EQ(platform.launcher->opened.size(), 3u);
  for (std::string url : {"https://example.com", "VSCODE:x", "vscode", "file:///etc/passwd"}) {
    EXPECT_EQ(call(app, "open_deeplink", {{"url", url}}).error, "scheme not allowed: " + url);
  }
  EXPECT_EQ(platform.launcher->opened.size(), 3u);
  platform.launcher->failure = "No such file or directory (os error 2)";
  EXPECT_EQ(call(app, "open_deeplink", {{"url", "vscode:x"}}).error,
            "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace zek::host::testing
