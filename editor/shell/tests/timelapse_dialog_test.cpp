#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>

#include "app_fixture.hpp"
#include "core/model/cels.hpp"
#include "shell/timelapse/timelapse_dialog.hpp"
#include "ui/widgets/button.hpp"

namespace zek {
namespace {

using testing::AppTest;

TimelapseSnapshot shot(std::int64_t t, int w = 10, int h = 5) {
  return snapshotOf(Bytes(static_cast<std::size_t>(w * h), 1), w, h, {0, 0xFF0000FF}, t);
}

TEST(TimelapseDialogModel, ChoicesResolveAndControlsFollowTheState) {
  TimelapseDialogModel gifOnly(
      {{shot(0), shot(90 * 60000)}, false, true, true, false, std::nullopt});
  EXPECT_EQ(gifOnly.format, "gif");  // MP4 is not offered without an encoder
  EXPECT_EQ(gifOnly.selected, 1);
  EXPECT_EQ(gifOnly.resolvedScale(), 16);  // auto: 720 / 5 held to 16
  EXPECT_TRUE(gifOnly.exportEnabled());
  gifOnly.format = "mp4";
  EXPECT_FALSE(gifOnly.exportEnabled());
  EXPECT_EQ(gifOnly.exportHintKey(), "timelapse.noMp4Hint");
  EXPECT_EQ(gifOnly.span()->unit, TimelapseSpan::Unit::Hours);

  TimelapseDialogModel model({{shot(0), shot(1), shot(2)}, true, true, true, true, std::nullopt});
  EXPECT_EQ(model.format, "mp4");
  EXPECT_FALSE(model.recordChecked());  // the tab is paused
  model.lengthSec.reset();
  model.scale = 2;
  const auto line = model.planLine();
  EXPECT_EQ(line.frames, 3 + 23);
  EXPECT_EQ(line.width, 20);
  EXPECT_EQ(model.exportOptions().scale, 2);
  EXPECT_FALSE(model.exportOptions().targetSec);
  model.setExporting("mp4");
  EXPECT_FALSE(model.exportEnabled());
  EXPECT_FALSE(model.clearEnabled());
  model.setExporting(std::nullopt);
  model.step();
  EXPECT_EQ(model.positionText(), "1/3");  // wraps to the first
  EXPECT_FALSE(model.pressClear());
  EXPECT_TRUE(model.armed);
  EXPECT_TRUE(model.pressClear());
  EXPECT_FALSE(model.clearEnabled());
  EXPECT_FALSE(model.sizeText());
}

// Sets pixel 0 of the active tab's first cel to `value`, one undo step.
void paint(const DocumentTab& tab, std::uint8_t value) {
  const Document& doc = tab.editor->doc();
  const std::string key = celKey(doc.layers[0].id, doc.frames[0].id);
  tab.editor->apply({"pixelDelta",
                     [key, value](Document& d) { (*d.cels.get(key)->pixels)[0] = value; },
                     [key](Document& d) { (*d.cels.get(key)->pixels)[0] = 0; }});
}

TEST_F(AppTest, TheTimelapseDialogExportsTheActiveTabsRecordingAsAGif) {
  start(
      R"({"ui.language": "en", "doc.newWidth": 4, "doc.newHeight": 4, "doc.newPalette": "pico8"})");
  paint(active(), 1);
  paint(active(), 2);
  app->runCommand("onOpenTimelapse");
  TimelapseDialog* dialog = app->timelapseDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->model().inputs().snapshots.size(), 2u);
  dialog->choice("format", "gif")->click();
  dialog->choice("length", "all")->click();
  EXPECT_EQ(dialog->planLabel()->text().toStdString(),
            "25 frames · 24fps · 64×64px (holds the finished piece for 1s)");
  dialog->exportButton()->click();
  EXPECT_EQ(dialog->exportButton()->text().toStdString(), "Exporting…");
  QElapsedTimer waited;
  waited.start();
  while (openDialogs() == 0 && waited.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_EQ(openDialogs(), 1u);
  EXPECT_EQ(lastRequest().defaultPath, path("untitled-1-timelapse.gif"));
  answer(path("rec.gif"));
  EXPECT_EQ(noticeText(), "Time-lapse exported");
  EXPECT_EQ(host::testing::readText(path("rec.gif")).substr(0, 6), "GIF89a");
  EXPECT_TRUE(dialog->exportButton()->isEnabled());

  dialog->recordBox()->setChecked(false);
  paint(active(), 3);
  dialog->clearButton()->click();
  dialog->clearButton()->click();
  app->runCommand("onOpenTimelapse");  // already open: nothing new
  EXPECT_EQ(app->timelapseDialog(), dialog);
}

}  // namespace
}  // namespace zek
