// The file service on the real host road: the host's dispatcher, file-system scope and
// file writes, with dialogs and the clipboard's file answered by the test.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QUrl>
#include <csignal>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/model/planned_pixels.hpp"
#include "file_service/file_actions.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/zek/document_file.hpp"
#include "lib/tests/host_fixture.hpp"
#include "shell/file_platform/native_file_platform.hpp"
#include "shell/tabs/tab_editors.hpp"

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

// The largest document the limits admit, two painted layers of 16,384 × 16,384, saved by the
// editor (a file of 716 MB) opens again through File > Open and through an agent's open (the
// host's agent_read_zek, whose text the shell's openZekPath reads the same way) with every
// pixel as it was. Slow and large, so left out of the default run (see the shell's README).
TEST_F(FileServiceOnHost, DISABLED_TheLargestDocumentTheLimitsAdmitOpensAgain) {
  constexpr int kSide = 16384;
  Document doc = newDocument(kSide, kSide);
  for (int i = 1; i < 16; ++i) doc.palette.colors.push_back(packColor(i * 16, 255 - i * 9, i * 5));
  Layer second = doc.layers[0];
  second.id = "layer-second";
  second.name = "Layer 2";
  doc.layers.push_back(second);
  std::vector<IndexBuffer> painted;
  for (std::size_t l = 0; l < doc.layers.size(); ++l) {
    Bytes& pixels = *ensureCel(doc, doc.layers[l].id, doc.frames[0].id).pixels;
    for (std::size_t at = 0; at < pixels.size(); ++at)
      pixels[at] = static_cast<std::uint8_t>((at * (l + 3) + at / kSide * (2 * l + 1)) % 16);
    painted.push_back(getCel(doc, doc.layers[l].id, doc.frames[0].id)->pixels);
  }
  ASSERT_EQ(plannedPixels(doc).bytes, kMaxDocumentPixelBytes) << "the most the limits admit";

  fs::create_directories(home.path / "art");
  const fs::path file = home.path / "art" / "largest.zek";
  std::optional<FileOutcome<std::string>> saved;
  files->saveZek(doc, std::nullopt, "untitled.zek", {}, [&](auto o) { saved = o; });
  pick(file);
  ASSERT_TRUE(saved && saved->isDone()) << (saved ? saved->error : "no answer");
  EXPECT_GT(fs::file_size(file), std::uint64_t{1} << 29);
  EXPECT_LE(fs::file_size(file), kMaxDocumentFileBytes);
  doc = Document{};

  auto expectPainted = [&](const Result<std::unique_ptr<DocumentEditor>>& editor,
                           const char* road) {
    ASSERT_TRUE(editor) << road << ": " << editor.error();
    const Document& read = (*editor)->doc();
    ASSERT_EQ(read.layers.size(), 2u) << road;
    for (std::size_t l = 0; l < 2; ++l) {
      const Cel* cel = getCel(read, read.layers[l].id, read.frames[0].id);
      ASSERT_TRUE(cel) << road;
      EXPECT_TRUE(*cel->pixels == *painted[l]) << road << ": layer " << l;
    }
  };
  {
    std::optional<FileOutcome<DocumentOpenResult>> opened;
    files->openDocumentFile([&](auto o) { opened = std::move(o); });
    pick(file);
    ASSERT_TRUE(opened && opened->isDone()) << (opened ? opened->error : "no answer");
    expectPainted(editorFromFileJson(opened->value->raw, opened->value->images), "File > Open");
  }
  std::optional<Result<nlohmann::json>> answer;
  commands->invoke("agent_read_zek", {{"path", file.string()}},
                   [&](Result<nlohmann::json> a) { answer = std::move(a); });
  ASSERT_TRUE(answer && *answer) << (answer ? answer->error() : "no answer");
  auto parsed = parseDocumentFile(std::move((*answer)->get_ref<std::string&>()));
  answer.reset();
  ASSERT_TRUE(parsed) << parsed.error();
  expectPainted(editorFromFileJson(parsed->file, parsed->images), "an agent's open");
}

}  // namespace
}  // namespace zek
