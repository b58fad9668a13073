/*
 * Runs the clipboard and cursor commands through the host's command dispatch, with test doubles
 * for the clipboard, the cursor and the UI thread, and then checks the Qt clipboard service
 * against Qt's own clipboard. The command tests set a URL and a bitmap flag on the double, call a
 * command by name and compare the JSON it answers. A status call also has a side effect: it admits
 * the picture's path to the application's scope, which is why scope checks sit beside the status
 * checks. The Qt test needs a running Qt application before it touches the clipboard.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "lib/commands/bodies.hpp"
#include "lib/platform/system_services.hpp"
#include "lib/tests/host_fixture.hpp"
#include "lib/tests/qt_test_app.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

class Clipboard : public HostTest {
 protected:
  void SetUp() override { app = makeApp(); }
  // Percent-encodes the path as a desktop would, so "with space.webp" is sent as
  // "with%20space.webp" and the status must decode it to give back the plain path.
  std::string fileUrl(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()))
        .toString(QUrl::FullyEncoded)
        .toStdString();
  }
  AppHandle app{nullptr};
};

TEST_F(Clipboard, StatusKindsFollowTheNamedFileAndFallBackToTheBitmap) {
  // A directory with a picture's name: it is still reported as an image, but the grant must not
  // reach the files inside it.
  fs::path shots = home.path / "shots.png";
  fs::create_directories(shots);
  // "deleted.png" is left out on purpose, so the cases that name it point at a file that does not
  // exist.
  for (const char* name : {"Photo.PNG", "notes.txt", "picture.JPeG", ".png", "archive.tar.gz",
                           "with space.webp", "noext"}) {
    writeText(home.path / name, "x");
  }
  struct Case {
    std::optional<std::string> file;  // named on the clipboard, relative to home
    bool bitmap;
    bool hasImage;
    const char* kind;
  };
  // An existing file outranks the bitmap: notes.txt with a bitmap present gives no image. A
  // missing file falls back to it, so deleted.png with a bitmap has an image, yet its kind is
  // "none" because there is no file to name. In ".png" the dot starts the name, so it counts as
  // having no extension.
  const Case cases[] = {
      {"Photo.PNG", false, true, "image"},       {"notes.txt", true, false, "nonImage"},
      {"deleted.png", true, true, "none"},       {"deleted.png", false, false, "none"},
      {".png", false, false, "nonImage"},        {"archive.tar.gz", false, false, "nonImage"},
      {"noext", false, false, "nonImage"},       {"picture.JPeG", false, true, "image"},
      {"with space.webp", false, true, "image"}, {"shots.png", false, true, "image"},
      {std::nullopt, true, true, "none"},        {std::nullopt, false, false, "none"},
  };
  for (const auto& c : cases) {
    platform.clipboard->url = c.file ? std::optional(fileUrl(home.path / *c.file)) : std::nullopt;
    platform.clipboard->image = c.bitmap;
    std::string label = c.file.value_or("(no file)");
    EXPECT_EQ(call(app, "clipboard_has_image", nullptr).value, c.hasImage) << label;
    nlohmann::json status = call(app, "clipboard_file_status", nullptr).value;
    EXPECT_EQ(status["kind"], c.kind) << label;
    if (std::string(c.kind) == "image") {
      fs::path path = home.path / *c.file;
      EXPECT_EQ(status.dump(), nlohmann::json({{"kind", "image"}, {"path", path.string()}}).dump());
      EXPECT_TRUE(app.scope().isAllowed(path)) << label;
    } else {
      // A single member means that no path is given away for something that is not a picture file.
      EXPECT_EQ(status.size(), 1u) << label;
    }
  }
  // Only the picture files were admitted, each alone.
  EXPECT_FALSE(app.scope().isAllowed(home.path / "notes.txt"));
  EXPECT_FALSE(app.scope().isAllowed(home.path / "shots.png" / "inside.png"));
}

TEST_F(Clipboard, CompactStatusPutsKindBeforePath) {
  writeText(home.path / "a.gif", "x");
  platform.clipboard->url = fileUrl(home.path / "a.gif");
  EXPECT_EQ(call(app, "clipboard_file_status", nullptr).value.dump(),
            "{\"kind\":\"image\",\"path\":\"" + (home.path / "a.gif").string() + "\"}");
}

TEST_F(Clipboard, UrlsThatNameNoLocalFileNameNothing) {
  for (std::string url : {"https://example.com/a.png", "not a url", "file://"}) {
    platform.clipboard->url = url;
    EXPECT_FALSE(clipboard_file_path(app).has_value()) << url;
  }
}

TEST_F(Clipboard, HandCursorIsSetAtOnceOnTheUiThreadAndPostedFromOthers) {
  EXPECT_EQ(call(app, "set_hand_cursor", {{"ignored", 1}}).value, nullptr);
  EXPECT_EQ(call(app, "set_hand_cursor", nullptr).value, nullptr);
  EXPECT_EQ(platform.cursor->handSets, 2);
  // From here the double reports that the caller is off the UI thread, so the command answers at
  // once but the count stays at 2 until the drain runs the posted call.
  platform.mainThread->current = false;
  EXPECT_EQ(call(app, "set_hand_cursor", nullptr).value, nullptr);
  EXPECT_EQ(platform.cursor->handSets, 2);
  platform.mainThread->drain();
  EXPECT_EQ(platform.cursor->handSets, 3);
}

// The Qt clipboard service against the real (offscreen) clipboard.
TEST(QtClipboardService, ReadsTheFirstFileUrlAndTellsABitmapByItsFormats) {
  TestQtApp qtApp;
  QtClipboard service;
  QClipboard* clipboard = QGuiApplication::clipboard();

  clipboard->clear();
  EXPECT_FALSE(service.fileUrl().has_value());
  EXPECT_FALSE(service.hasImage());

  // The clipboard takes ownership of the data given to setMimeData, so nothing here deletes it.
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile("/tmp/a b.png"), QUrl::fromLocalFile("/tmp/c.png")});
  clipboard->setMimeData(data);
  EXPECT_EQ(service.fileUrl(), "file:///tmp/a%20b.png");

  auto* web = new QMimeData;
  web->setUrls({QUrl("https://example.com/a.png")});
  clipboard->setMimeData(web);
  EXPECT_FALSE(service.fileUrl().has_value());

  QImage image(4, 3, QImage::Format_RGBA8888);
  image.fill(Qt::red);
  clipboard->setImage(image);
  EXPECT_TRUE(service.hasImage());
  EXPECT_FALSE(service.fileUrl().has_value());

  // Judged by the formats offered: text is no bitmap; bytes offered as a PNG count as one
  // without being decoded (reading them then finds no picture).
  auto* text = new QMimeData;
  text->setText("#ff0000");
  clipboard->setMimeData(text);
  EXPECT_FALSE(service.hasImage());
  auto* png = new QMimeData;
  png->setData("image/png", QByteArray("not a picture"));
  clipboard->setMimeData(png);
  EXPECT_TRUE(service.hasImage());
  EXPECT_FALSE(service.readImage().has_value());
}

}  // namespace
}  // namespace zek::host::testing
