// The export flows in the running shell, through the fake native dialogs and the real host,
// ending in files that outside readers accept: PNG, GIF (encoded off the UI thread), PSD
// through its frame question, Aseprite, the PNG sequence, the sprite sheet with its JSON, the
// autotile sheet with its Godot sidecar, and slices.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>
#include <fstream>

#include "app_fixture.hpp"
#include "core/model/cels.hpp"
#include "panels/dock/side_lists.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek::testing {
namespace {

// The first line an outside program prints for the file, or "" when it refuses it.
std::string outsideReader(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char line[512];
    while (fgets(line, sizeof line, pipe)) out += line;
    if (pclose(pipe) != 0) return "";
  }
  return out;
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Paints pixel (i, 0) of frame i with colour 1, on frames added until there are `frames`.
void animate(App& app, int frames) {
  EditorController& c = app.controller();
  c.paletteActions().importPalette({"#ff0000"});
  for (int i = 1; i < frames; ++i) c.frameActions().addFrame(100);
  Document& doc = const_cast<Document&>(c.editor().doc());
  for (int i = 0; i < frames; ++i)
    (*ensureCel(doc, doc.layers[0].id, doc.frames[i].id).pixels)[i] = 1;
  c.afterChange();
}

TEST_F(AppTest, PngGifPsdAndAsepriteExportsEndInFilesOthersRead) {
  start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 8})");
  animate(*app, 3);
  app->runCommand("onExportPng");
  EXPECT_EQ(std::filesystem::path(lastRequest().defaultPath).filename(), "untitled-1.png");
  answer(path("a.png"));
  EXPECT_EQ(noticeText(), "Exported a.png");
  EXPECT_NE(outsideReader("identify " + path("a.png")).find("PNG 8x8"), std::string::npos);

  app->runCommand("onExportGif");
  EXPECT_EQ(openDialogs(), 0u) << "the GIF is encoded before the save dialog opens";
  settle();
  answer(path("a.gif"));
  EXPECT_EQ(noticeText(), "Exported a.gif");
  EXPECT_NE(outsideReader("gifsicle --info " + path("a.gif")).find("3 images"), std::string::npos);

  app->controller().setActiveFrame(app->controller().frames()[1].id);
  app->runCommand("onExportPsd");
  auto* question = static_cast<ConfirmDialog*>(app->dialogFlows().dialog(FlowDialog::PsdExport));
  ASSERT_TRUE(question);
  ASSERT_TRUE(question->actionButton("Frame 2 only"));
  question->actionButton("All frames as groups")->click();
  answer(path("a.psd"));
  EXPECT_EQ(noticeText(), "Exported a.psd");
  EXPECT_NE(outsideReader("identify " + path("a.psd") + "[0]").find("PSD 8x8"), std::string::npos);

  app->runCommand("onExportAse");
  answer(path("a.aseprite"));
  const std::string ase = readText(home.path / "a.aseprite");
  ASSERT_GT(ase.size(), 6u);
  EXPECT_EQ(std::uint8_t(ase[4]), 0xE0);  // the Aseprite magic number, 0xA5E0
  EXPECT_EQ(std::uint8_t(ase[5]), 0xA5);
}

// Each export's save dialog proposes the document's own name, as the sheet exports do; an
// untitled tab proposes its title.
TEST_F(AppTest, ExportsAreNamedAfterTheTab) {
  const struct {
    const char* command;
    const char* saved;     // for ball.zek
    const char* untitled;  // for the first untitled tab
  } cases[] = {
      {"onExportPng", "ball.png", "untitled-1.png"},
      {"onExportGif", "ball.gif", "untitled-1.gif"},
      {"onExportAse", "ball.aseprite", "untitled-1.aseprite"},
      {"onExportPsd", "ball.psd", "untitled-1.psd"},
      {"onSaveAs", "ball.zek", "untitled-1.zek"},
  };
  start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 8})");
  const auto proposal = [&](const char* command) {
    app->runCommand(command);
    settle();
    const std::string name = std::filesystem::path(lastRequest().defaultPath).filename();
    answer(std::nullopt);
    return name;
  };
  for (const auto& c : cases) EXPECT_EQ(proposal(c.command), c.untitled) << c.command;
  app->runCommand("onSaveAs");
  answer(path("ball.zek"));
  for (const auto& c : cases) EXPECT_EQ(proposal(c.command), c.saved) << c.command;
}

TEST_F(AppTest, AnExportThatCannotBeWrittenSaysSo) {
  start();
  app->runCommand("onExportPng");
  answer(path("missing/a.png"));  // no such folder
  EXPECT_EQ(noticeText(), "Could not save the file");
  EXPECT_EQ(app->notice()->kind, NoticeKind::Error);
}

TEST_F(AppTest, AGifExportCanBeCancelledWhileItEncodes) {
  start();
  app->runCommand("onExportGif");
  ASSERT_TRUE(app->dialogFlows().tasks().busy());
  EXPECT_TRUE(app->modalOpen());
  app->dialogFlows().tasks().cancel();
  settle();
  EXPECT_EQ(openDialogs(), 0u) << "a cancelled export asks for no file";
  EXPECT_FALSE(app->modalOpen());
}

// A one-frame document whose three colours cycle every `stepMs`; the frame lasts `frameMs`.
void cycleColours(App& app, double stepMs, double frameMs) {
  EditorController& c = app.controller();
  c.paletteActions().importPalette({"#ff0000", "#00ff00", "#0000ff"});
  c.frameActions().setFrameDuration(c.frames()[0].id, frameMs);
  Document& doc = const_cast<Document&>(c.editor().doc());
  (*ensureCel(doc, doc.layers[0].id, doc.frames[0].id).pixels)[0] = 1;
  c.afterChange();
  const auto ramp = c.paletteActions().addRamp({1, 2, 3});
  ASSERT_TRUE(ramp);
  ASSERT_FALSE(c.paletteActions().setRampCycle(
      *ramp, {{"stepMs", stepMs}, {"direction", "forward"}, {"enabled", true}}));
}

TEST_F(AppTest, AColourCycleAsksWhetherToBakeItIntoTheGif) {
  start(R"({"ui.language": "en", "doc.newWidth": 4, "doc.newHeight": 4})");
  cycleColours(*app, 100, 100);
  const auto question = [&] {
    return static_cast<ConfirmDialog*>(app->dialogFlows().dialog(FlowDialog::GifCycle));
  };
  app->runCommand("onExportGif");
  ASSERT_TRUE(question());
  EXPECT_NE(labelTexts(question()).find("expands the export to 3 frames (a 0.3s period)"),
            std::string::npos)
      << labelTexts(question());
  question()->actionButton("Bake Palette Animation")->click();
  EXPECT_FALSE(question());
  settle();
  answer(path("baked.gif"));
  EXPECT_NE(outsideReader("gifsicle --info " + path("baked.gif")).find("3 images"),
            std::string::npos);

  app->runCommand("onExportGif");
  question()->actionButton("Export Without It")->click();
  settle();
  answer(path("plain.gif"));
  EXPECT_NE(outsideReader("gifsicle --info " + path("plain.gif")).find("1 image"),
            std::string::npos);

  app->runCommand("onExportGif");
  question()->actionButton("Cancel")->click();
  settle();
  EXPECT_EQ(openDialogs(), 0u) << "a cancelled question exports nothing";
}

TEST_F(AppTest, ACycleTooLongToBakeOffersOnlyThePlainGif) {
  start();
  cycleColours(*app, 20, 9973);
  app->runCommand("onExportGif");
  auto* question = static_cast<ConfirmDialog*>(app->dialogFlows().dialog(FlowDialog::GifCycle));
  ASSERT_TRUE(question);
  EXPECT_NE(labelTexts(question).find("(4096 frames)"), std::string::npos) << labelTexts(question);
  EXPECT_FALSE(question->actionButton("Bake Palette Animation"));
  ASSERT_TRUE(question->actionButton("Export Without It"));
}

TEST_F(AppTest, TheSequenceAndTheSpriteSheetWriteTheirFiles) {
  start(R"({"ui.language": "en", "doc.newWidth": 4, "doc.newHeight": 4})");
  animate(*app, 3);
  app->runCommand("onExportSequence");
  QWidget* dialog = app->dialogFlows().dialog(FlowDialog::Sequence);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(part<QLabel>(dialog, "result")->text(),
            "untitled-1_001.png … untitled-1_003.png (3 files)");
  part<ChoiceRow>(dialog, "scale")->button("2")->click();
  part<QPushButton>(dialog, "export")->click();
  std::filesystem::create_directory(home.path / "seq");
  answer(path("seq"));
  EXPECT_EQ(noticeText(), "Exported 3 PNGs");
  EXPECT_NE(outsideReader("identify " + path("seq/untitled-1_003.png")).find("PNG 8x8"),
            std::string::npos);

  // Frames 2 and 3 show one picture.
  const auto& frames = app->controller().frames();
  app->controller().frameActions().linkCels(app->controller().activeLayerId(),
                                            {frames[1].id, frames[2].id});
  app->runCommand("onExportSpriteSheet");
  dialog = app->dialogFlows().dialog(FlowDialog::SpriteSheet);
  part<QCheckBox>(dialog, "merge")->setChecked(true);
  EXPECT_FALSE(part<ChoiceRow>(dialog, "json")->button("none")->isVisibleTo(dialog));
  EXPECT_NE(part<QLabel>(dialog, "gridBroken")->text().toStdString().find("Saves 1 cell(s)"),
            std::string::npos);
  part<QPushButton>(dialog, "export")->click();
  EXPECT_EQ(std::filesystem::path(lastRequest().defaultPath).filename(), "untitled-1.png");
  answer(path("sheet.png"));
  EXPECT_EQ(noticeText(), "Exported sheet.png");
  const auto json = nlohmann::json::parse(readText(home.path / "sheet.json"));
  EXPECT_EQ(json["frames"].size(), 3u);
  EXPECT_EQ(json["meta"]["image"], "sheet.png");
  EXPECT_FALSE(outsideReader("identify " + path("sheet.png")).empty());
}

// Each way of wrapping the rows shows the field it takes, and "px" only beside the maximum
// width's field.
TEST_F(AppTest, TheSpriteSheetWrapShowsTheFieldOfItsChoiceWithItsUnit) {
  start(R"({"ui.language": "en", "doc.newWidth": 4, "doc.newHeight": 4})");
  window.resize(1280, 850);
  window.show();
  app->runCommand("onExportSpriteSheet");
  QWidget* dialog = app->dialogFlows().dialog(FlowDialog::SpriteSheet);
  ASSERT_TRUE(dialog);
  auto* columns = part<QLineEdit>(dialog, "columns");
  auto* maxWidth = part<QLineEdit>(dialog, "maxWidth");
  auto* unit = part<QLabel>(dialog, "maxWidthUnit");
  ASSERT_TRUE(columns && maxWidth && unit);
  const struct {
    const char* wrap;
    bool columns, maxWidth;
  } cases[] = {{"auto", false, false},
               {"columns", true, false},
               {"maxWidth", false, true},
               {"auto", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrap);
    part<ChoiceRow>(dialog, "wrap")->button(c.wrap)->click();
    QApplication::processEvents();
    EXPECT_EQ(columns->isVisibleTo(dialog), c.columns);
    EXPECT_EQ(maxWidth->isVisibleTo(dialog), c.maxWidth);
    EXPECT_EQ(unit->isVisibleTo(dialog), c.maxWidth);
    if (!c.maxWidth) continue;
    EXPECT_GE(maxWidth->width(), maxWidth->fontMetrics().horizontalAdvance("2048") + 8);
    EXPECT_EQ(maxWidth->mapTo(dialog, QPoint(maxWidth->width(), 0)).x() <=
                  unit->mapTo(dialog, QPoint()).x(),
              true)
        << "px stands after its field";
  }
}

TEST_F(AppTest, AnAutotileSheetForGodotIsNamedAfterTheTab) {
  start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 12})");
  app->runCommand("onSaveAs");
  answer(path("grass.zek"));
  app->runCommand("onExportAutotile");
  QWidget* dialog = app->dialogFlows().dialog(FlowDialog::AutotileExport);
  ASSERT_TRUE(dialog);
  EXPECT_NE(part<QLabel>(dialog, "result")->text().toStdString().find("4px tiles"),
            std::string::npos);
  part<ChoiceRow>(dialog, "dest")->button("godot")->click();
  part<QPushButton>(dialog, "export")->click();
  EXPECT_EQ(std::filesystem::path(lastRequest().defaultPath).filename(), "grass-autotile.png");
  answer(path("grass-autotile.png"));
  EXPECT_EQ(noticeText().rfind("Exported grass-autotile.png and grass-autotile.tres \u2014 ", 0),
            0u)
      << noticeText();
  EXPECT_NE(readText(home.path / "grass-autotile.tres").find("[gd_resource type=\"TileSet\""),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home.path / "grass-autotile.json"))
      << "a sidecar replaces the JSON";

  // "New tab": the sheet opens as an indexed document.
  app->runCommand("onExportAutotile");
  dialog = app->dialogFlows().dialog(FlowDialog::AutotileExport);
  part<ChoiceRow>(dialog, "dest")->button("tab")->click();
  EXPECT_EQ(part<QPushButton>(dialog, "export")->text(), "Open");
  part<QPushButton>(dialog, "export")->click();
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_EQ(active().editor->doc().width, 32);
  EXPECT_EQ(active().editor->doc().height, 24);
}

TEST_F(AppTest, SlicesWhoseFileNamesCollideOfferOnlyCancel) {
  start();
  EditorController& c = app->controller();
  c.sliceActions().addSlice({0, 0, 4, 4, true});
  c.sliceActions().addSlice({4, 4, 4, 4, true});
  const std::vector<Slice> slices = c.slices();  // each update makes a new view
  c.sliceActions().updateSlice(slices[0].id, {{"name", "hero/a"}});
  c.sliceActions().updateSlice(slices[1].id, {{"name", "hero:a"}});  // both are saved as hero_a.png
  app->dialogFlows().openSliceExport();
  auto* dialog = static_cast<ConfirmDialog*>(app->dialogFlows().dialog(FlowDialog::SliceExport));
  ASSERT_TRUE(dialog);
  EXPECT_NE(labelTexts(dialog).find("collide"), std::string::npos) << labelTexts(dialog);
  EXPECT_EQ(dialog->buttons().size(), 1u);
  EXPECT_EQ(dialog->buttons()[0]->text(), "Cancel");

  c.sliceActions().updateSlice(slices[1].id, {{"name", "tail"}});
  auto* list = static_cast<SliceList*>(window.findChild<QWidget*>("sliceList"));
  ASSERT_TRUE(list);
  emit list->exportAllRequested();  // the slice list's footer button
  dialog = static_cast<ConfirmDialog*>(app->dialogFlows().dialog(FlowDialog::SliceExport));
  part<ChoiceRow>(dialog, "scale")->button("4")->click();
  dialog->actionButton("Choose Folder…")->click();
  std::filesystem::create_directory(home.path / "slices");
  answer(path("slices"));
  EXPECT_EQ(noticeText(), "Exported 2 slice(s)");
  EXPECT_NE(outsideReader("identify " + path("slices/tail.png")).find("PNG 16x16"),
            std::string::npos);

  emit list->exportRequested(slices[1].id);  // a row's button, at the scale chosen last
  EXPECT_EQ(std::filesystem::path(lastRequest().defaultPath).filename(), "tail.png");
  answer(path("one.png"));
  EXPECT_EQ(noticeText(), "Exported 1 slice(s)");
  EXPECT_NE(outsideReader("identify " + path("one.png")).find("PNG 16x16"), std::string::npos);
}

}  // namespace
}  // namespace zek::testing
