// The update dialog: its release-notes rules, its states over a host held by the test, and the
// whole road through the running shell and the real host to a local HTTPS server with a key
// pair made here: a signed newer package installs, a forged or older one installs nothing.
#include <QLabel>
#include <QPushButton>
#include <thread>

#include "app_fixture.hpp"
#include "core/util/json.hpp"
#include "lib/tests/local_https_server.hpp"
#include "lib/tests/test_signer.hpp"
#include "lib/update/updater.hpp"
#include "shell/update/release_notes.hpp"
#include "shell/update/update_dialog.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek::testing {
namespace {

using NotesKind = NotesBlock::Kind;

NotesBlock notesList(std::vector<std::string> items) {
  return {NotesKind::List, std::move(items), {}};
}
NotesBlock notesPara(std::string text) {
  return {NotesKind::Para, {}, std::move(text)};
}

TEST(ReleaseNotes, TheLanguagesSectionElseTheOthersElseEveryLine) {
  const std::string both = "## English\n- one\n- two\n## 日本語\n- 一";
  const struct {
    std::string body;
    const char* language;
    std::vector<NotesBlock> blocks;
  } cases[] = {
      {both, "en", {notesList({"one", "two"})}},
      {both, "ja", {notesList({"一"})}},
      {"# 日本語\n* 日本語だけ", "en", {notesList({"日本語だけ"})}},
      {"intro\n- a\n\nafter", "en", {notesPara("intro"), notesList({"a"}), notesPara("after")}},
      {"## Notes\n- a", "en", {notesPara("## Notes"), notesList({"a"})}},
      {"# English\n---\n- - -\ntext", "en", {notesList({"- -"}), notesPara("text")}},
      {"# English\r\n- item\r\n* star\r\n", "en", {notesPara("- item"), notesPara("* star")}},
      {"# English\n- old\n# 日本語\n- 古い\n# English\n- new", "en", {notesList({"new"})}},
      {"####### English\n- a", "en", {notesPara("####### English"), notesList({"a"})}},
  };
  for (const auto& c : cases) EXPECT_EQ(releaseNoteBlocks(c.body, c.language), c.blocks) << c.body;
  EXPECT_FALSE(hasNotes(" \n\t\n"));
  EXPECT_TRUE(hasNotes("\n x"));
}

TEST(ReleaseNotes, PercentRoundsHalvesUpAndNeedsATotal) {
  EXPECT_EQ(downloadPercent(1, 8), 13);  // 12.5
  EXPECT_EQ(downloadPercent(1, 3), 33);
  EXPECT_EQ(downloadPercent(3, 3), 100);
  EXPECT_EQ(downloadPercent(5, 0), std::nullopt);
}

// Holds every answer until the test gives it, and hands events to the listeners.
struct HeldHost final : NativeHost {
  std::vector<std::pair<std::string, Reply>> calls;
  std::map<std::uint64_t, Listener> listeners;
  std::uint64_t next = 1;
  void invoke(const std::string& name, const nlohmann::json&, Reply reply) override {
    calls.emplace_back(name, std::move(reply));
  }
  std::uint64_t listen(const std::string&, Listener listener) override {
    listeners[next] = std::move(listener);
    return next++;
  }
  void unlisten(std::uint64_t id) override { listeners.erase(id); }
  void answer(std::size_t call, Result<nlohmann::json> result) {
    calls.at(call).second(std::move(result));
  }
  void send(nlohmann::json event) {
    for (auto& [id, listener] : std::map(listeners)) listener(Json(event));
  }
};

struct UpdateStates : ::testing::Test {
  QApplication& qt = qtTestApp();
  QWidget window;
  HeldHost host;
  int closes = 0;
  const strings::StringTable& en = strings::StringTable::forLanguage(strings::Language::En);

  std::unique_ptr<UpdateDialog> open(NativeHost* through) {
    auto dialog =
        std::make_unique<UpdateDialog>(&window, en, UpdateServices{through, "en", nullptr});
    QObject::connect(dialog.get(), &UpdateDialog::closeRequested, [this] { ++closes; });
    return dialog;
  }
  static QString stateText(UpdateDialog& d) { return d.findChild<QLabel*>("state")->text(); }
  static QString percentText(UpdateDialog& d) {
    auto* pct = d.findChild<QLabel*>("percent");
    return pct && pct->isVisibleTo(&d) ? pct->text() : QString();
  }
};

TEST_F(UpdateStates, OutsideTheDesktopShellTheServiceIsUnreachableAtOnce) {
  auto d = open(nullptr);
  EXPECT_EQ(d->state(), UpdateState::Unreachable);
  EXPECT_EQ(stateText(*d).toStdString(), en.text("update.unreachable"));
  d->findChild<QPushButton*>("update.close")->click();
  EXPECT_EQ(closes, 1);
}

TEST_F(UpdateStates, TheNotesOfTheNewerVersionAreShownAsPlainText) {
  auto d = open(&host);
  host.answer(0, nlohmann::json{{"version", "<i>0.16.0</i>"},
                                {"body", "# English\n- <b>bold</b> **x**\n<img src=x>"}});
  EXPECT_EQ(d->findChild<QLabel*>("notesLabel")->text(), "What's new");
  const QList<QLabel*> labels = d->findChildren<QLabel*>();
  QStringList texts;
  for (QLabel* label : labels) {
    if (label->text().isEmpty()) continue;  // the title's icon
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    texts << label->text();
  }
  EXPECT_TRUE(texts.contains("Version <i>0.16.0</i> is available."));
  EXPECT_TRUE(texts.contains("<b>bold</b> **x**"));
  EXPECT_TRUE(texts.contains("<img src=x>"));
}

TEST_F(UpdateStates, DownloadShowsAPercentOnlyWhenTheTotalIsKnown) {
  auto d = open(&host);
  EXPECT_EQ(d->state(), UpdateState::Checking);
  EXPECT_FALSE(d->footer()->isVisibleTo(d.get()));
  host.answer(0, nlohmann::json{{"version", "0.16.0"}, {"body", "  \n"}});
  EXPECT_EQ(stateText(*d), "Version 0.16.0 is available.");
  EXPECT_FALSE(d->findChild<QLabel*>("notesLabel")) << "blank notes show no label and no box";
  d->findChild<QPushButton*>("update.install")->click();
  EXPECT_EQ(d->state(), UpdateState::Downloading);
  host.send({{"event", "Started"}, {"data", nlohmann::json::object()}});
  host.send({{"event", "Progress"}, {"data", {{"chunkLength", 5}}}});
  EXPECT_EQ(stateText(*d), "Downloading…");
  EXPECT_EQ(percentText(*d), "") << "no total, no percentage";
  host.answer(1, fail("the update package is refused: the signature does not match the data"));
  EXPECT_EQ(d->state(), UpdateState::Failed);
  EXPECT_EQ(stateText(*d), "The update failed.") << "the host's reason is never shown";
  EXPECT_TRUE(host.listeners.empty());

  auto again = open(&host);
  host.answer(2, nlohmann::json{{"version", "0.16.0"}});
  again->findChild<QPushButton*>("update.install")->click();
  host.send({{"event", "Started"}, {"data", {{"contentLength", 8}}}});
  host.send({{"event", "Progress"}, {"data", {{"chunkLength", 1}}}});
  EXPECT_EQ(percentText(*again), "13%");
  again.reset();  // closed while downloading: later answers change nothing
  host.send({{"event", "Progress"}, {"data", {{"chunkLength", 1}}}});
  host.answer(3, nlohmann::json());
  EXPECT_EQ(open(&host)->state(), UpdateState::Checking) << "a new opening checks anew";
}

// The shell with the real host, whose update service reads a local HTTPS server.
struct UpdateRoad : AppTest {
  static constexpr const char* kPackage = "new program";
  host::testing::TestSigner signer;
  host::testing::LocalHttpsServer server{home.path, {}};
  std::filesystem::path program = home.path / "zek-editor";

  void serve(const std::string& version, const std::string& signature) {
    nlohmann::json manifest = {
        {"version", version},
        {"notes", "## English\n- faster\n## 日本語\n- 速い"},
        {"platforms",
         {{host::updatePlatformKey(),
           {{"url", server.origin() + "/zek.pkg"}, {"signature", signature}}}}}};
    server.set("/updates/latest.json", {"200 OK", manifest.dump()});
    server.set("/zek.pkg", {"200 OK", kPackage});
  }
  void startShell() {
    host::testing::writeText(program, "old program");
    platform.process->path = program.string();
    adjustContext = [this](host::ApplicationContext& context) {
      context.updates.endpoint = server.origin() + "/updates/latest.json";
      context.updates.publicKey = signer.publicKeyFile();
      context.updates.caFile = server.certFile;
    };
    start();
  }
  UpdateDialog* dialog() {
    return static_cast<UpdateDialog*>(app->dialogFlows().dialog(FlowDialog::Update));
  }
  // Lets the host's background work answer on the UI thread.
  template <class Done>
  void waitFor(Done done) {
    ASSERT_TRUE(platform.mainThread->drainUntil(done));
  }
  UpdateState settled() {
    waitFor([&] {
      return dialog()->state() != UpdateState::Checking &&
             dialog()->state() != UpdateState::Downloading;
    });
    return dialog()->state();
  }
  void click(const char* name) { dialog()->findChild<QPushButton*>(name)->click(); }
};

TEST_F(UpdateRoad, ASignedNewerPackageInstallsAndTheRestartAsksWhileTabsAreUnsaved) {
  ASSERT_TRUE(server.made);
  serve("0.16.0", signer.sign(kPackage, true, "timestamp:1"));
  startShell();
  app->runCommand("onCheckForUpdates");
  EXPECT_FALSE(app->modalOpen()) << "the update dialog leaves the keyboard to the editor";
  ASSERT_EQ(settled(), UpdateState::Available);
  auto* item = dialog()->findChild<QWidget*>("noteItem");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->findChild<QLabel*>()->text(), "faster");
  click("update.install");
  ASSERT_EQ(settled(), UpdateState::Ready);
  EXPECT_EQ(dialog()->percent(), 100);
  EXPECT_EQ(host::testing::readText(program), kPackage);

  edit(active());
  click("update.restart");
  ConfirmDialog* question = dialog()->restartQuestion();
  ASSERT_TRUE(question);
  QString texts;
  for (QLabel* label : question->findChildren<QLabel*>()) texts += label->text() + "\n";
  EXPECT_NE(texts.indexOf("• " + QString::fromStdString(active().title)), -1)
      << texts.toStdString();
  // A language chosen while the question is open words it again, the titles kept.
  app->settings().setSetting("ui.language", "ja");
  QApplication::processEvents();
  const auto& ja = strings::StringTable::forLanguage(strings::Language::Ja);
  QString worded;
  for (QLabel* label : question->findChildren<QLabel*>()) worded += label->text() + "\n";
  EXPECT_NE(worded.indexOf(QString::fromStdString(ja.text("update.restartUnsaved"))), -1)
      << worded.toStdString();
  EXPECT_NE(worded.indexOf("• " + QString::fromStdString(active().title)), -1);
  EXPECT_TRUE(question->actionButton(QString::fromStdString(ja.text("update.restartDiscard"))));
  app->settings().setSetting("ui.language", "en");
  QApplication::processEvents();
  question->actionButton("Cancel")->click();
  EXPECT_EQ(platform.process->restarts, 0);
  click("update.restart");
  dialog()->restartQuestion()->actionButton("Discard and Restart")->click();
  waitFor([&] { return platform.process->restarts == 1; });
}

TEST_F(UpdateRoad, AForgedOrOlderPackageInstallsNothing) {
  ASSERT_TRUE(server.made);
  host::testing::TestSigner stranger;
  const struct {
    const char* version;
    bool forged;
    UpdateState checked;
  } cases[] = {
      {"0.16.0", true, UpdateState::Available},
      {"0.15.0", false, UpdateState::UpToDate},
      {"0.14.2", false, UpdateState::UpToDate},
  };
  startShell();
  for (const auto& c : cases) {
    serve(c.version, (c.forged ? stranger : signer).sign(kPackage, true, "t"));
    app->runCommand("onCheckForUpdates");
    ASSERT_EQ(settled(), c.checked) << c.version;
    if (c.checked == UpdateState::Available) {
      click("update.install");
      EXPECT_EQ(settled(), UpdateState::Failed) << c.version;
    }
    EXPECT_EQ(host::testing::readText(program), "old program") << c.version;
    click("update.close");
    EXPECT_FALSE(dialog());
  }
}

}  // namespace
}  // namespace zek::testing
