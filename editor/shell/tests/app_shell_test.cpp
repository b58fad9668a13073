#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QWidgetAction>

#include "app_fixture.hpp"
#include "canvas/view/canvas_view.hpp"
#include "core/model/cels.hpp"
#include "ops/op_messages.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/feedback_notices.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek::testing {
namespace {

// The label a menu's group heading shows.
QString headingText(QMainWindow& window, const char* id) {
  auto* heading = qobject_cast<QWidgetAction*>(window.findChild<QAction*>(id));
  if (!heading) return "(no heading)";
  auto* label = qobject_cast<QLabel*>(heading->defaultWidget());
  return label ? label->text() : "(no label)";
}

QStringList menuTexts(QMainWindow& window) {
  QStringList out;
  for (QAction* top : window.menuBar()->actions()) {
    out << top->text();
    for (QAction* item : top->menu()->actions()) out << "  " + item->text();
  }
  return out;
}

TEST_F(AppTest, StartsWithUntitledOneSizedAndColouredFromTheSettings) {
  start(
      R"({"ui.language": "en", "doc.newWidth": 7, "doc.newHeight": 3, "doc.newPalette": "gameboy"})");
  ASSERT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_EQ(active().id, "tab-1");
  EXPECT_EQ(active().title, "untitled-1");
  EXPECT_FALSE(active().dirty());
  const Document& doc = active().editor->doc();
  EXPECT_EQ(doc.width, 7);
  EXPECT_EQ(doc.height, 3);
  EXPECT_EQ(doc.palette.colors.size(), 1 + presetColors("gameboy")->size());
  EXPECT_EQ(&app->controller().editor(), active().editor.get());

  // New tabs read the settings at the moment they are made.
  app->settings().setSetting("doc.newWidth", 2);
  app->runCommand("onNewTab");
  EXPECT_EQ(active().title, "untitled-2");
  EXPECT_EQ(active().editor->doc().width, 2);

  const QStringList menus = menuTexts(window);
  const qsizetype edit = menus.indexOf("Edit");
  ASSERT_GT(edit, 0);
  EXPECT_EQ(menus.mid(0, edit), (QStringList{"File",
                                             "  New Tab\tCtrl+T",
                                             "  New Autotile Template…",
                                             "  Open…\tCtrl+O",
                                             "  ",
                                             "  Save\tCtrl+S",
                                             "  Save As…\tCtrl+Shift+S",
                                             "  ",
                                             "  Close Tab\tCtrl+W",
                                             "  ",
                                             "  Import / Export",
                                             "  Import Image…",
                                             "  Export PNG…",
                                             "  Export GIF…",
                                             "  Export PNG Sequence…",
                                             "  Export Sprite Sheet…",
                                             "  Export Autotile Sheet…",
                                             "  Export Aseprite…",
                                             "  Export PSD…",
                                             "  Time-lapse…",
                                             "  ",
                                             "  ",
                                             "  Settings…\tCtrl+,",
                                             "  Check for Updates…",
                                             "  About Zek Editor",
                                             "  ",
                                             "  Quit Zek Editor\tCtrl+Q"}));
  EXPECT_TRUE(menus.contains("Select"));
  EXPECT_TRUE(menus.contains("View"));
  // The group heading shows its text (a section's text is a bare separator in most styles) and
  // cannot be chosen.
  EXPECT_EQ(headingText(window, "file.ioLabel"), "Import / Export");
  EXPECT_FALSE(window.findChild<QAction*>("file.ioLabel")->isEnabled());
}

TEST_F(AppTest, ThemeLanguageAndCheckerboardFollowTheSettings) {
  start(R"({"ui.language": "en", "appearance.theme": "dark", "checker.size": 4})");
  EXPECT_EQ(window.property("theme").toString(), "dark");
  window.resize(900, 800);
  window.show();
  CanvasView& view = app->canvasView();
  QImage shot = view.grab().toImage();
  // The 32 × 32 canvas is centred; squares of 4 px fixed to the view alternate
  // checker.color1 and checker.color2 from the view's corner.
  const QRect board = view.artboard();
  const auto square = [](int x, int y) { return (x / 4 + y / 4) % 2; };
  const QPoint a = board.topLeft() + QPoint(1, 1), b = a + QPoint(4, 0);
  EXPECT_EQ(shot.pixelColor(a), square(a.x(), a.y()) ? QColor("#ffffff") : QColor("#e0e2e8"));
  EXPECT_EQ(shot.pixelColor(b), square(b.x(), b.y()) ? QColor("#ffffff") : QColor("#e0e2e8"));

  app->settings().setSetting("appearance.theme", "system");
  EXPECT_FALSE(window.property("theme").isValid());
  app->settings().setSetting("checker.color2", "#000000");
  shot = view.grab().toImage();
  const QPoint white = square(a.x(), a.y()) ? a : b;
  EXPECT_EQ(shot.pixelColor(white), QColor("#000000"));
  app->settings().setSetting("ui.language", "ja");
  EXPECT_EQ(menuTexts(window).front(),
            QString::fromStdString(app->strings().text("menu.file.title")));
  EXPECT_NE(menuTexts(window).front(), "File");
  EXPECT_EQ(headingText(window, "file.ioLabel"),
            QString::fromStdString(app->strings().text("menu.file.importExportLabel")));
  // The panels read the new language too: the tool options bar names the ink in Japanese.
  const QString ink = QString::fromStdString(app->strings().text("tool.ink.label"));
  QStringList labels;
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->isVisibleTo(&window)) labels << label->text();
  EXPECT_FALSE(labels.filter(QRegularExpression("^" + QRegularExpression::escape(ink))).isEmpty())
      << labels.join(" | ").toStdString();
}

// The table writes key hints as the Mac's symbols; here they read as Linux names the keys, in
// the status bar's hint as in every other text the views show.
TEST_F(AppTest, KeyHintsNameTheKeysAsThisPlatformDoes) {
  start();
  app->controller().setCurrentTool("move");
  app->refreshStatus();
  auto* hint = window.findChild<QLabel*>("notice");
  ASSERT_TRUE(hint);
  EXPECT_EQ(
      hint->text().toStdString(),
      "Drag to move the cel or selection \u00b7 Ctrl+Alt-drag duplicates \u00b7 arrows nudge 1px");
  EXPECT_EQ(app->strings().text("tool.zoomHint"),
            "click: in / Alt+click: out / drag: zoom to area / hold Z or Ctrl+Space: temporary");
  EXPECT_NE(strings::StringTable::forLanguage(strings::Language::En)
                .text("hint.move")
                .find("\u2318\u2325-drag"),
            std::string::npos)
      << "the table keeps the symbols";
}

TEST_F(AppTest, DescribeStateListsEveryTabWithTheActiveDocument) {
  start();
  app->runCommand("onNewTab");
  edit(active());
  const auto json = app->describeState()->toJson();
  EXPECT_EQ(json.dump(),
            R"({"document":{"path":null,"dirty":true},"tabs":[)"
            R"({"id":"tab-1","title":"untitled-1","active":false,"path":null,"dirty":false},)"
            R"({"id":"tab-2","title":"untitled-2","active":true,"path":null,"dirty":true}],)"
            R"("reference":null})");
}

TEST_F(AppTest, ANewNoticeReplacesTheOldOneAndLivesFiveSecondsFromItsOwnStart) {
  start();
  app->showNotice("first");
  EXPECT_EQ(window.findChild<QLabel*>("notice")->text(), "first");
  scheduler.advance(3000);
  app->showOpError(opRefusal(OpMessage::LayerLocked, {"Ink"}));
  ASSERT_TRUE(app->notice().has_value());
  EXPECT_EQ(app->notice()->seq, 2u);
  EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
  EXPECT_EQ(noticeText(), "Layer \"Ink\" is locked \u2014 click the padlock to unlock it");
  scheduler.advance(4999);
  EXPECT_TRUE(app->notice().has_value()) << "the first notice's timer no longer runs";
  scheduler.advance(1);
  EXPECT_FALSE(app->notice().has_value());
  EXPECT_EQ(window.findChild<QLabel*>("notice")->text(), "");
}

TEST(FeedbackNotices, TheTwoChannelsMapToTheirNotices) {
  struct Case {
    FeedbackNotice got;
    std::string_view key;
    NoticeKind kind;
    bool refusal;
  };
  using enum NoticeKind;
  const Case cases[] = {
      {editFeedbackNotice(EditFeedbackCode::DrawOnHidden), "notice.editHidden", Error, true},
      {editFeedbackNotice(EditFeedbackCode::DrawOnLocked), "notice.layerLocked", Error, true},
      {editFeedbackNotice(EditFeedbackCode::DrawOnTween), "notice.tweenLocked", Error, true},
      {editFeedbackNotice(EditFeedbackCode::NothingToMove), "notice.nothingToMove", Error, true},
      {editFeedbackNotice(EditFeedbackCode::NothingToWarp), "notice.nothingToWarp", Error, true},
      {editFeedbackNotice(EditFeedbackCode::WarpLockedSkipped), "notice.warpLockedSkipped", Info,
       false},
      {editFeedbackNotice(EditFeedbackCode::LockedSkipped), "notice.moveLockedSkipped", Info,
       false},
      {inkFeedbackNotice(InkFeedbackCode::Outside), "notice.shadeOutside", Info, false},
      {inkFeedbackNotice(InkFeedbackCode::ClampedFront), "notice.shadeClampedFront", Info, false},
      {inkFeedbackNotice(InkFeedbackCode::ClampedBack), "notice.shadeClampedBack", Info, false},
      {inkFeedbackNotice(InkFeedbackCode::BlendPaletteFull), "notice.blendPaletteFull", Info,
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.key, c.key);
    EXPECT_EQ(c.got.kind, c.kind) << c.key;
    EXPECT_EQ(c.got.refusal, c.refusal) << c.key;
  }
}

TEST_F(AppTest, APaintRefusedOnAHiddenLayerShowsTheErrorAndRaisesTheRefusalCount) {
  start();
  active().editor->doc().layers[0].visible = false;
  app->controller().strokes().start();
  EXPECT_EQ(noticeText(), "Cannot edit a hidden layer \u2014 show it first");
  EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
  EXPECT_EQ(app->refusalCount(), 1);
}

TEST_F(AppTest, ClosingADirtyTabAsksAndDontSaveClosesIt) {
  start();
  app->runCommand("onNewTab");
  edit(active());
  const TabId dirty = active().id;
  app->runCommand("onCloseTab");
  ConfirmDialog* question = app->closeQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->options().title, "\"untitled-2\" has unsaved changes");
  EXPECT_TRUE(app->modalOpen());
  question->actionButton("Don't Save")->click();
  EXPECT_EQ(app->tabs().findTab(dirty), nullptr);
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_EQ(&app->controller().editor(), active().editor.get());
}

// Closing several dirty tabs at once asks for each in turn: the answered question is only
// hidden until the event loop deletes it, and must not keep the next one from opening.
TEST_F(AppTest, ClosingTwoDirtyTabsAtOnceAsksForEachInTurn) {
  start();
  std::vector<TabId> dirty;
  for (int i = 0; i < 2; ++i) {
    app->runCommand("onNewTab");
    edit(active());
    dirty.push_back(active().id);
  }
  app->tabs().requestCloseMany(dirty);
  for (const TabId& id : dirty) {
    ConfirmDialog* question = app->closeQuestion();
    ASSERT_NE(question, nullptr) << id;
    EXPECT_EQ(question->options().title.toStdString(),
              "\"" + app->tabs().findTab(id)->title + "\" has unsaved changes");
    question->actionButton("Don't Save")->click();
    EXPECT_EQ(app->tabs().findTab(id), nullptr);
  }
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
}

TEST_F(AppTest, SaveInTheCloseQuestionWritesAndThenCloses) {
  start();
  app->runCommand("onNewTab");
  edit(active());
  const TabId dirty = active().id;
  app->runCommand("onCloseTab");
  ASSERT_NE(app->closeQuestion(), nullptr);
  app->closeQuestion()->actionButton("Save")->click();
  ASSERT_EQ(openDialogs(), 1u);
  EXPECT_NE(app->tabs().findTab(dirty), nullptr) << "closes only after the write";
  answer(path("kept.zek"));
  EXPECT_EQ(app->tabs().findTab(dirty), nullptr);
  EXPECT_TRUE(std::filesystem::exists(path("kept.zek")));
}

TEST_F(AppTest, ClosingTheWindowWithUnsavedTabsAsksAndDiscardAndQuitCloses) {
  start();
  window.show();
  edit(active());
  app->runCommand("onNewTab");
  app->runCommand("onNewTab");
  edit(active());

  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  ConfirmDialog* dialog = app->quitDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->options().title, "Quit with unsaved changes?");
  QStringList texts;
  for (auto* label : dialog->box()->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(
      texts.contains("These documents have unsaved changes:\n\u2022 untitled-1\n\u2022 untitled-3"))
      << texts.join(" | ").toStdString();

  dialog->actionButton("Cancel")->click();
  EXPECT_EQ(app->quitDialog(), nullptr);
  EXPECT_TRUE(window.isVisible());

  window.close();
  ASSERT_NE(app->quitDialog(), nullptr);
  app->quitDialog()->actionButton("Discard and Quit")->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(openDialogs() == 0u) << "nothing is saved";
}

TEST_F(AppTest, ACleanWindowClosesWithoutAsking) {
  start();
  window.show();
  EXPECT_TRUE(window.close());
  EXPECT_EQ(app->quitDialog(), nullptr);
}

// Without an application menu, File's Quit and Ctrl+Q take the road of a window close: they
// ask while a tab has unsaved changes, and "Discard and Quit" closes.
TEST_F(AppTest, QuitFromTheFileMenuOrCtrlQAsksAboutUnsavedTabsFirst) {
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"File > Quit", [this] { window.findChild<QAction*>("file.quit")->trigger(); }},
      {"Ctrl+Q", [this] { press(window, Qt::Key_Q, Qt::ControlModifier); }},
  };
  start();
  window.show();
  ASSERT_TRUE(window.findChild<QAction*>("file.quit"));
  edit(active());
  for (const auto& [road, quit] : roads) {
    SCOPED_TRACE(road);
    quit();
    ASSERT_NE(app->quitDialog(), nullptr);
    EXPECT_TRUE(window.isVisible());
    app->quitDialog()->actionButton("Cancel")->click();
    EXPECT_TRUE(window.isVisible());
  }
  press(window, Qt::Key_Q, Qt::ControlModifier);
  ASSERT_NE(app->quitDialog(), nullptr);
  app->quitDialog()->actionButton("Discard and Quit")->click();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(AppTest, ShortcutsRunTheirCommandsUnlessADialogIsOpen) {
  start();
  window.show();
  press(window, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(app->tabs().tabs().size(), 2u);
  edit(active());
  press(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(active().editor->canUndo());
  press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(active().editor->canUndo());

  window.close();  // the quit dialog opens
  ASSERT_NE(app->quitDialog(), nullptr);
  press(window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(openDialogs() == 0u);
  app->quitDialog()->actionButton("Cancel")->click();
  press(window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(openDialogs(), 1u);
}

TEST_F(AppTest, TheViewShowsTheActiveTabsDocument) {
  start(R"({"ui.language": "en", "doc.newWidth": 4, "doc.newHeight": 4})");
  window.resize(400, 300);
  window.show();
  CanvasView& canvas = app->canvasView();
  EXPECT_EQ(canvas.scene().width, 4);
  app->settings().setSetting("doc.newWidth", 9);
  app->runCommand("onNewTab");
  EXPECT_EQ(canvas.scene().width, 9);
  EXPECT_EQ(canvas.scene().pixels, app->controller().compositePixels());
  app->tabs().activateTab("tab-1");
  EXPECT_EQ(canvas.scene().width, 4);
  EXPECT_EQ(canvas.scene().height, 4);
}

TEST_F(AppTest, TheControllerSpeaksTheInterfaceLanguageAndReadsTheTileScope) {
  start(R"({"ui.language": "ja"})");
  EditorController& c = app->controller();
  Document& doc = c.editor().doc();
  (*getCel(doc, c.activeLayerId(), c.activeFrameId())->pixels)[0] = 1;
  c.afterChange();
  ASSERT_TRUE(c.transformActions().beginTransform("freeTransform"));
  c.transformActions().saveCurrentDeformer();
  const auto& ja = strings::StringTable::forLanguage(strings::Language::Ja);
  ASSERT_EQ(doc.deformers.size(), 1u);
  EXPECT_EQ(doc.deformers[0].name, ja.text("deform.kindFreeTransform") + " 1");
  EXPECT_NE(doc.deformers[0].name, "Free Transform 1");
  c.transformActions().cancelTransform();

  doc.tile = "x";
  c.afterChange();
  EXPECT_FALSE(c.view()->tileScopedPixels) << "scope all: the rings repeat the whole frame";
  app->settings().setSetting("tile.scope", "layer");
  EXPECT_TRUE(c.view()->tileScopedPixels) << "the changed setting reaches the rings at once";
}

}  // namespace
}  // namespace zek::testing
