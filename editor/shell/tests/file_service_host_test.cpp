// The file service on the real host road: the host's dispatcher, file-system scope and
// file writes, with dialogs and the clipboard's file answered by the test.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QUrl>
#include <csignal>

#include "core/model/new_document.hpp"
#include "file_service/file_actions.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/zek/document_file.hpp"
#include "lib/tests/host_fixture.hpp"
#include "shell/file_platform/native_file_platform.hpp"

namespace zek {
namespace {

namespace fs = std::filesystem;

// The editor's road to the host, as the program's main file builds it.
class HostCommands final : public NativeHost {
 public:
  explicit HostCommands(host::AppHandle app) : app_(std::move(app)) {}
  void invoke(const std::string& name, const nlohmann::json& args, Reply reply) override {
    app_.invoke(name, args, [reply](host::CommandResult r) {
      if (r.ok) return reply(std::move(r.value));
      reply(fail(std::move(r.error)));
    });
  }
  std::uint64_t listen(const std::string&, Listener) override { return 0; }
  void unlisten(std::uint64_t) override {}

 private:
  host::AppHandle app_;
};

class FileServiceOnHost : public host::testing::HostTest {
 protected:
  void SetUp() override {
    app = makeApp();
    commands = std::make_unique<HostCommands>(app);
    auto platform = std::make_shared<NativeFilePlatform>(*commands);
    files = std::make_unique<FileActions>(
        platform,
        FileActionsInputs{.log = [this](const std::string& line) { log.push_back(line); }});
  }
  void TearDown() override {
    files.reset();
    HostTest::TearDown();
  }
  // Answers the dialog opened last.
  void pick(const fs::path& path) { platform.dialogs->open.back()({path.string()}); }
  // Files a failed or finished write left behind besides the ones named.
  std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  host::AppHandle app{nullptr};
  std::unique_ptr<HostCommands> commands;
  std::unique_ptr<FileActions> files;
  std::vector<std::string> log;
};

TEST_F(FileServiceOnHost, SavesReplaceTheFileWholeAndOnlyWherePicked) {
  fs::create_directories(home.path / "art");
  Document doc = newDocument(4, 3);
  std::optional<FileOutcome<std::string>> saved;
  files->saveZek(doc, std::nullopt, "untitled.zek", {}, [&](auto o) { saved = o; });
  pick(home.path / "art" / "hero.zek");
  ASSERT_TRUE(saved && saved->isDone()) << (saved ? saved->error : "no answer");
  const std::string text = documentFileText(writeDocumentFile(doc));
  EXPECT_EQ(host::testing::readText(home.path / "art" / "hero.zek"), text);

  // Save again to the same path (no dialog): the file is replaced, no temporary file stays.
  doc.width = 6;
  files->saveZek(doc, (home.path / "art" / "hero.zek").string(), "", {},
                 [&](auto o) { saved = o; });
  ASSERT_TRUE(saved->isDone()) << saved->error;
  EXPECT_EQ(host::testing::readText(home.path / "art" / "hero.zek"),
            documentFileText(writeDocumentFile(doc)));
  EXPECT_EQ(entries(home.path / "art"), std::vector<std::string>{"hero.zek"});

  // A path no dialog granted is refused: reported as failed, logged, nothing written.
  const fs::path elsewhere = home.path / "art" / "other.zek";
  files->saveZek(doc, elsewhere.string(), "", {}, [&](auto o) { saved = o; });
  ASSERT_TRUE(saved->isFailed());
  EXPECT_EQ(saved->error, "forbidden path: " + elsewhere.string());
  EXPECT_EQ(log,
            std::vector<std::string>{"Failed to save file: forbidden path: " + elsewhere.string()});
  EXPECT_FALSE(fs::exists(elsewhere));

  // The saved file opens again.
  std::optional<FileOutcome<DocumentOpenResult>> opened;
  files->openDocumentFile([&](auto o) { opened = o; });
  pick(home.path / "art" / "hero.zek");
  ASSERT_TRUE(opened && opened->isDone()) << opened->error;
  EXPECT_EQ(opened->value->raw["width"], 6);
}

// Holds the size of files this process may write to `bytes` while it lives (a limit even
// root cannot pass), so that a write fails half-way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(FileServiceOnHost, ASaveThatFailsHalfWayLeavesTheOldFileWholeAndSaysSo) {
  fs::create_directories(home.path / "art");
  const fs::path target = home.path / "art" / "hero.zek";
  std::optional<FileOutcome<std::string>> saved;
  files->saveZek(newDocument(2, 2), std::nullopt, "", {}, [&](auto o) { saved = o; });
  pick(target);
  ASSERT_TRUE(saved && saved->isDone()) << (saved ? saved->error : "no answer");
  const std::string old = host::testing::readText(target);

  {
    FileSizeLimit limit(64);
    files->saveZek(newDocument(64, 64), target.string(), "", {}, [&](auto o) { saved = o; });
  }
  ASSERT_TRUE(saved->isFailed());
  EXPECT_EQ(saved->error, "File too large (os error 27)");
  EXPECT_EQ(log, std::vector<std::string>{"Failed to save file: File too large (os error 27)"});
  EXPECT_EQ(host::testing::readText(target), old);
  EXPECT_EQ(entries(home.path / "art"), std::vector<std::string>{"hero.zek"});
}

TEST_F(FileServiceOnHost, SheetsWriteTheirJsonBesideAndSlicesGoIntoThePickedFolder) {
  fs::create_directories(home.path / "out" / "slices");
  const RgbaImage px{1, 1, {1, 2, 3, 255}};
  std::optional<FileOutcome<std::string>> sheet;
  files->exportSpriteSheet(
      [&](const std::string& name) {
        return std::optional<SheetBuild>(SheetBuild{px.rgba, 1, 1, {{"image", name}}, {}});
      },
      {std::nullopt, true}, [&](auto o) { sheet = o; });
  pick(home.path / "out" / "hero.PNG");
  ASSERT_TRUE(sheet && sheet->isDone()) << (sheet ? sheet->error : "no answer");
  EXPECT_EQ(entries(home.path / "out"),
            (std::vector<std::string>{"hero.PNG", "hero.json", "slices"}));
  EXPECT_EQ(host::testing::readText(home.path / "out" / "hero.json"),
            "{\n  \"image\": \"hero.PNG\"\n}");

  std::optional<FileOutcome<int>> slices;
  files->exportSlicesToFolder({{"a.png", px.rgba, 1, 1}, {"b.png", px.rgba, 1, 1}},
                              [&](auto o) { slices = o; });
  pick(home.path / "out" / "slices");
  ASSERT_TRUE(slices && slices->isDone()) << (slices ? slices->error : "no answer");
  EXPECT_EQ(*slices->value, 2);
  EXPECT_EQ(entries(home.path / "out" / "slices"), (std::vector<std::string>{"a.png", "b.png"}));
  std::ifstream in(home.path / "out" / "slices" / "b.png", std::ios::binary);
  const Bytes png(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(decodePng(png)->rgba, px.rgba);
}

TEST_F(FileServiceOnHost, PastingAFileOnTheClipboardReadsItThroughTheScope) {
  const fs::path picture = home.path / "shots" / "ref.photo.png";
  const auto png = *encodePng(RgbaImage{1, 1, {9, 8, 7, 255}});
  host::testing::writeText(picture, std::string(png.begin(), png.end()));
  host::testing::writeText(home.path / "notes.txt", "x");
  auto url = [](const fs::path& p) {
    return QUrl::fromLocalFile(QString::fromStdString(p.string())).toString().toStdString();
  };

  platform.clipboard->url = url(home.path / "notes.txt");
  std::optional<FileStatus> pasted;
  files->pasteImage([&](auto o) { pasted = o; });
  ASSERT_TRUE(pasted && pasted->isCancelled());

  platform.clipboard->url = url(picture);
  files->pasteImage([&](auto o) { pasted = o; });
  ASSERT_TRUE(pasted->isDone()) << pasted->error;
  ASSERT_TRUE(files->pendingImport());
  EXPECT_EQ(files->pendingImport()->name, "ref.photo");
  EXPECT_EQ(files->pendingImport()->imageData.rgba, (Bytes{9, 8, 7, 255}));
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zek
