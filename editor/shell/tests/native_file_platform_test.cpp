// The desktop of the file service: what it asks of the host, how it reads the answers, and
// the clipboard's picture read through Qt (offscreen).

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <filesystem>
#include <fstream>

#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"
#include "shell/file_platform/native_file_platform.hpp"
#include "test_data_dir.hpp"
#include "ui/testing/qt_test_app.hpp"

namespace zek {
namespace {

// Answers every call with the next prepared answer and records what was asked.
struct RecordingHost final : NativeHost {
  std::vector<std::pair<std::string, nlohmann::json>> calls;
  Result<nlohmann::json> next = nlohmann::json();
  void invoke(const std::string& name, const nlohmann::json& args, Reply reply) override {
    calls.emplace_back(name, args);
    reply(next);
  }
  std::uint64_t listen(const std::string&, Listener) override { return 0; }
  void unlisten(std::uint64_t) override {}
};

// A document's text reaches the reader as the host answered it, never copied: at the size of
// a large document a copy held beside the answer is as large as the file.
TEST(NativeFilePlatform, HandsOnTheHostsTextWithoutACopy) {
  struct MovingHost final : NativeHost {
    nlohmann::json text = std::string(1 << 16, 'z');
    void invoke(const std::string&, const nlohmann::json&, Reply reply) override {
      reply(Result<nlohmann::json>(std::move(text)));
    }
    std::uint64_t listen(const std::string&, Listener) override { return 0; }
    void unlisten(std::uint64_t) override {}
  } host;
  const char* answered = host.text.get_ref<const std::string&>().data();
  NativeFilePlatform platform(host);
  std::optional<Result<std::string>> read;
  platform.readTextFile("/a.zek", [&](Result<std::string> r) { read.emplace(std::move(r)); });
  ASSERT_TRUE(read && read->ok());
  EXPECT_EQ(read->value().size(), std::size_t{1} << 16);
  EXPECT_EQ(read->value().data(), answered);
}

TEST(NativeFilePlatform, AsksTheHostByNameAndReadsItsAnswers) {
  RecordingHost host;
  NativeFilePlatform platform(host);

  FileDialogRequest save{FileDialogRequest::Mode::Save, {{"PNG Image", {"png"}}}, "untitled.png"};
  std::vector<std::string> chosen;
  host.next = nlohmann::json("/home/u/a.png");
  platform.chooseFiles(save, [&](auto paths) { chosen = paths.value(); });
  EXPECT_EQ(host.calls.back().first, "dialog:save");
  EXPECT_EQ(host.calls.back().second,
            nlohmann::json({{"defaultPath", "untitled.png"},
                            {"filters", {{{"extensions", {"png"}}, {"name", "PNG Image"}}}},
                            {"multiple", false}}));
  EXPECT_EQ(chosen, std::vector<std::string>{"/home/u/a.png"});

  host.next = nlohmann::json(nullptr);
  platform.chooseFiles({FileDialogRequest::Mode::Folder, {}, ""},
                       [&](auto paths) { chosen = paths.value(); });
  EXPECT_EQ(host.calls.back().first, "dialog:open");
  EXPECT_EQ(host.calls.back().second, nlohmann::json({{"defaultPath", "/home/u"},
                                                      {"directory", true},
                                                      {"filters", nlohmann::json::array()},
                                                      {"multiple", false}}))
      << "where the last dialog ended";
  EXPECT_TRUE(chosen.empty()) << "null is a cancel";

  host.next = fail("dialog.open not allowed");
  std::optional<Result<std::vector<std::string>>> refused;
  platform.chooseFiles(save, [&](auto paths) { refused = paths; });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->error(), "dialog.open not allowed");

  host.next = nlohmann::json(nlohmann::json::binary({1, 2, 3}));
  std::optional<Result<FilePlatform::Bytes>> read;
  platform.readFile("/a", [&](auto r) { read = r; });
  EXPECT_EQ(host.calls.back(),
            (std::pair<std::string, nlohmann::json>{"fs:read_file", {{"path", "/a"}}}));
  ASSERT_TRUE(read && read->ok());
  EXPECT_EQ(read->value(), (FilePlatform::Bytes{1, 2, 3}));

  host.next = fail("forbidden path: /etc/x");
  std::optional<Status> written;
  platform.writeFile("/etc/x", {7}, [&](Status s) { written = s; });
  EXPECT_EQ(host.calls.back().first, "fs:write_file");
  EXPECT_EQ(host.calls.back().second["data"], nlohmann::json::binary({7}));
  ASSERT_TRUE(written);
  EXPECT_EQ(written->error(), "forbidden path: /etc/x");

  host.next = nlohmann::json("/out/hero.json");
  std::optional<Result<std::string>> beside;
  platform.writeBeside("/out/hero.png", "hero.json", "{}", [&](auto r) { beside = r; });
  EXPECT_EQ(
      host.calls.back(),
      (std::pair<std::string, nlohmann::json>{
          "write_beside", {{"anchor", "/out/hero.png"}, {"name", "hero.json"}, {"text", "{}"}}}));
  EXPECT_EQ(beside->value(), "/out/hero.json");

  struct StatusCase {
    nlohmann::json answer;
    ClipboardFileStatus::Kind kind;
    std::string path;
  };
  const StatusCase statuses[] = {
      {{{"kind", "none"}}, ClipboardFileStatus::Kind::None, ""},
      {{{"kind", "image"}, {"path", "/p/a.png"}}, ClipboardFileStatus::Kind::Image, "/p/a.png"},
      {{{"kind", "nonImage"}}, ClipboardFileStatus::Kind::NonImage, ""},
      {{{"kind", "image"}}, ClipboardFileStatus::Kind::None, ""},
  };
  for (const auto& c : statuses) {
    host.next = nlohmann::json(c.answer);
    std::optional<Result<ClipboardFileStatus>> status;
    platform.clipboardFileStatus([&](auto r) { status = r; });
    EXPECT_EQ(host.calls.back().first, "clipboard_file_status");
    ASSERT_TRUE(status && status->ok()) << c.answer.dump();
    EXPECT_EQ(status->value().kind, c.kind) << c.answer.dump();
    EXPECT_EQ(status->value().path, c.path);
  }

  host.next = fail("command clipboard_has_image is not available in this build");
  std::optional<Result<bool>> has;
  platform.clipboardHasImage([&](auto r) { has = r; });
  EXPECT_EQ(host.calls.back().first, "clipboard_has_image");
  EXPECT_FALSE(has->ok());
}

class QtClipboardPicture : public ::testing::Test {
 protected:
  void SetUp() override { testing::qtTestApp(); }
  void TearDown() override { QGuiApplication::clipboard()->clear(); }
  static void put(const QString& format, const std::vector<std::uint8_t>& bytes) {
    auto* data = new QMimeData;
    data->setData(format, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
  }
};

TEST_F(QtClipboardPicture, EncodedPicturesAreDecodedHeaderFirst) {
  const RgbaImage picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
  const auto png = *encodePng(picture);
  put("image/png", png);
  auto read = readQtClipboardPicture();
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_TRUE(read.value());
  EXPECT_EQ(*read.value(), picture);

  // A header claiming 100000 pixels a side is refused before any pixel is decoded.
  const auto hugeFile = (std::filesystem::path(ZEK_TEST_DATA_DIR) / ".." / ".." / ".." / "formats" /
                         "tests" / "data" / "images" / "huge-header.png")
                            .lexically_normal();
  std::ifstream in(hugeFile, std::ios::binary);
  ASSERT_TRUE(in);
  put("image/png", std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  read = readQtClipboardPicture();
  EXPECT_EQ(read.error(), image_messages::tooLarge(100000, 100000));

  QGuiApplication::clipboard()->setText("not a picture");
  read = readQtClipboardPicture();
  ASSERT_TRUE(read.ok());
  EXPECT_FALSE(read.value());
}

TEST_F(QtClipboardPicture, APictureThisProgramCopiedComesBackAsRgba) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixelColor(0, 0, QColor(10, 20, 30, 255));
  image.setPixelColor(1, 0, QColor(0, 0, 0, 0));
  image.setPixelColor(2, 0, QColor(200, 100, 50, 255));
  QGuiApplication::clipboard()->setImage(image);
  auto read = readQtClipboardPicture();
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_TRUE(read.value());
  EXPECT_EQ(read.value()->width, 3);
  EXPECT_EQ(read.value()->rgba,
            (std::vector<std::uint8_t>{10, 20, 30, 255, 0, 0, 0, 0, 200, 100, 50, 255}));
}

TEST(DialogStart, FileDialogsStartInTheDocumentsFolderElseTheLastElseHome) {
  const std::optional<std::string> none, art = "/art", last = "/last";
  struct Case {
    std::string proposed;
    std::optional<std::string> document, last;
    std::string start;
  };
  const Case cases[] = {
      {"untitled.png", art, last, "/art/untitled.png"},
      {"untitled.png", none, last, "/last/untitled.png"},
      {"untitled.png", none, none, "/home/u/untitled.png"},
      {"", none, none, "/home/u"},
      {"", art, none, "/art"},
      {"/x/y.png", art, last, "/x/y.png"},
      {"a.png", std::string("/"), none, "/a.png"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dialogStartPath(c.proposed, c.document, c.last, "/home/u"), c.start) << c.proposed;
}

TEST(DialogStart, TheNextDialogStartsWhereTheLastOneEnded) {
  RecordingHost host;
  std::optional<std::string> document;
  NativeFilePlatform platform(host, {[&] { return document; }, "/home/u"});
  const auto startOf = [&](FileDialogRequest request, nlohmann::json answer) {
    host.next = std::move(answer);
    platform.chooseFiles(request, [](auto) {});
    return host.calls.back().second.value("defaultPath", std::string("(none)"));
  };
  const FileDialogRequest open{FileDialogRequest::Mode::Open, {{"Image", {"png"}}}, ""};
  const FileDialogRequest folder{FileDialogRequest::Mode::Folder, {}, ""};
  EXPECT_EQ(startOf(open, nlohmann::json("/pics/a.png")), "/home/u");
  EXPECT_EQ(startOf(open, nlohmann::json(nullptr)), "/pics") << "a file's folder";
  EXPECT_EQ(startOf(folder, nlohmann::json("/out/sheets")), "/pics") << "a cancel changes nothing";
  EXPECT_EQ(startOf(open, nlohmann::json(nullptr)), "/out/sheets") << "a chosen folder itself";
  document = "/docs";
  EXPECT_EQ(startOf(open, nlohmann::json(nullptr)), "/docs") << "the document's folder comes first";
}

}  // namespace
}  // namespace zek
