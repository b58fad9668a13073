// The palette panel's Lospec import on the real host: the typed text becomes a slug, the
// host's fetch_lospec_palette downloads it over HTTPS from the service origin of the build's
// settings (here a local server with a certificate made by the test), and the answer lands in
// the palette as one undo step or shows its reason in the dialog.
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <chrono>

#include "app_fixture.hpp"
#include "lib/tests/local_https_server.hpp"
#include "panels/palette/palette_panel.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek::testing {
namespace {

struct LospecImportTest : AppTest {
  std::unique_ptr<host::testing::LocalHttpsServer> server;
  void SetUp() override {
    AppTest::SetUp();
    server = std::make_unique<host::testing::LocalHttpsServer>(
        home.path,
        std::map<std::string, host::testing::HttpsAnswer>{
            {"/palette-list/pico-8.json",
             {"200 OK", R"({"name":"PICO-8","colors":["000000","1D2B53"]})"}},
            {"/palette-list/plain.json", {"200 OK", R"({"name":" ","colors":["ff004d"]})"}},
            {"/palette-list/busy.json", {"503 Service Unavailable", "busy"}},
            {"/palette-list/odd.json", {"200 OK", R"({"colors":12})"}},
            {"/palette-list/hashed.json", {"200 OK", R"({"colors":["#ffffff"]})"}}});
    // A download is given far longer than a loaded machine needs, and a notice stays until the
    // next one, so that what the test reads cannot have timed out or gone meanwhile.
    adjustContext = [this](host::ApplicationContext& context) {
      context.lospec = {server->origin(), server->certFile, kFetchTimeoutMs};
    };
    start(R"({"ui.language": "en"})");
    palette()->setNoticeInterval(std::nullopt);
    window.resize(1280, 800);
    window.show();
  }
  static constexpr long kFetchTimeoutMs = 120000;
  void TearDown() override {
    AppTest::TearDown();
    server.reset();
  }
  // Types the text into the Lospec dialog and presses Import; waits for the answer.
  void import(const std::string& text) {
    auto* open = window.findChild<QToolButton*>("palette-palette.importLospec");
    ASSERT_TRUE(open);
    if (!window.findChild<ConfirmDialog*>("palette-lospec")) open->click();
    auto* dialog = window.findChild<ConfirmDialog*>("palette-lospec");
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QLineEdit*>("palette-lospec-input");
    field->setText(QString::fromStdString(text));
    dialog->buttons().front()->click();
    // The download answers within its own time-out, which the wait outlasts.
    ASSERT_TRUE(platform.mainThread->drainUntil([&] { return !palette()->lospecBusy(); },
                                                [] { QApplication::processEvents(); },
                                                std::chrono::milliseconds(2 * kFetchTimeoutMs)))
        << "no answer came";
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed dialog goes
  }
  PalettePanel* palette() { return widgetOfType<PalettePanel>(window); }
  // The dialog's error line, or empty when the dialog closed.
  std::string dialogError() {
    auto* dialog = window.findChild<ConfirmDialog*>("palette-lospec");
    if (!dialog || !dialog->isVisible()) return {};
    auto* error = dialog->findChild<QLabel*>("palette-lospec-error");
    return error->isVisibleTo(dialog) ? error->text().toStdString() : "(no error shown)";
  }
};

TEST_F(LospecImportTest, DownloadsMergeAsOneStepOrShowWhyNot) {
  ASSERT_TRUE(server->made) << "openssl could not make the test certificate";
  EditorController& c = app->controller();
  const auto before = *c.palette();
  const std::pair<std::string, std::string> refusals[] = {
      {"missing", "Palette not found: missing"},
      {"busy", "Fetch failed: HTTP 503 Service Unavailable"},
      {"odd", "Lospec response has no colors array"},
      {"hashed", "Lospec response has a non-hex color: \"#ffffff\""},
      {"-abc", "Not a Lospec palette URL"},
      {"https://example.com/palette-list/pico-8", "Not a Lospec palette URL"},
      {std::string(101, 'a'), "Fetch failed: invalid slug: " + std::string(101, 'a')},
  };
  for (const auto& [text, shown] : refusals) {
    SCOPED_TRACE(text);
    import(text);
    EXPECT_EQ(dialogError(), shown);
    EXPECT_EQ(*c.palette(), before) << "nothing changes";
  }

  const bool couldUndo = c.view()->canUndo;
  import("https://www.lospec.com/palette-list/PICO-8.json");
  EXPECT_EQ(dialogError(), "") << "the dialog closes";
  ASSERT_TRUE(palette()->notice());
  EXPECT_EQ(palette()->notice()->text, "Imported PICO-8 into the palette");
  auto colours = *c.palette();
  EXPECT_NE(std::find(colours.begin(), colours.end(), "#1d2b53"), colours.end());
  EXPECT_TRUE(c.view()->canUndo);
  c.undo();
  EXPECT_EQ(*c.palette(), before) << "both colours came in one step";
  EXPECT_EQ(c.view()->canUndo, couldUndo);

  // Without a name of its own the palette is called by its slug.
  import("plain");
  ASSERT_TRUE(palette()->notice());
  EXPECT_EQ(palette()->notice()->text, "Imported plain into the palette");
}

// The panel and what serves it go together: a download that answers after the panel went
// still lands in the palette, and nothing of the panel is touched (the sanitizer would see it).
TEST_F(LospecImportTest, AnAnswerAfterThePanelWentLandsWithoutIt) {
  ASSERT_TRUE(server->made) << "openssl could not make the test certificate";
  EditorController& c = app->controller();
  auto* open = window.findChild<QToolButton*>("palette-palette.importLospec");
  ASSERT_TRUE(open);
  open->click();
  auto* dialog = window.findChild<ConfirmDialog*>("palette-lospec");
  ASSERT_TRUE(dialog);
  dialog->findChild<QLineEdit*>("palette-lospec-input")->setText("pico-8");
  dialog->buttons().front()->click();
  ASSERT_TRUE(palette()->lospecBusy());
  delete palette();
  auto landed = [&] {
    const auto& colours = *c.palette();
    return std::find(colours.begin(), colours.end(), "#1d2b53") != colours.end();
  };
  EXPECT_TRUE(platform.mainThread->drainUntil(
      landed, [] { QApplication::processEvents(); },
      std::chrono::milliseconds(2 * kFetchTimeoutMs)));
  QApplication::processEvents();
  EXPECT_EQ(palette(), nullptr);
}

}  // namespace
}  // namespace zek::testing
