#include <gtest/gtest.h>

#include "controller/editor_controller.hpp"
#include "controller/testing/fake_seams.hpp"
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "shell/preview/document_preview.hpp"
#include "qt_test_app.hpp"

namespace zek {
namespace {

TEST(DocumentPreview, ShowsTheActiveFrameAtIntegerZoomAndRedrawsOnlyForAnotherView) {
  testing::qtTestApp();
  testing::FakeScheduler scheduler;
  EditorController controller({.width = 4, .height = 2, .initialColors = {{"#ff0000"}}},
                              {scheduler});
  Document& d = controller.editor().doc();
  Cel* cel = getCel(d, d.layers[0].id, d.frames[0].id);
  ASSERT_NE(cel, nullptr);
  (*cel->pixels)[0] = 1;
  controller.sync();

  DocumentPreview preview(controller.view());
  preview.resize(41, 23);  // 10× fits, 11× does not
  QImage shot = preview.grab().toImage();
  EXPECT_EQ(preview.zoom(), 10);
  // The canvas is centred: (41 − 40) / 2 = 0, (23 − 20) / 2 = 1.
  EXPECT_EQ(shot.pixelColor(5, 6), QColor(255, 0, 0));
  EXPECT_NE(shot.pixelColor(15, 6), QColor(255, 0, 0));

  (*cel->pixels)[1] = 1;
  controller.editor().touch();
  preview.setView(controller.view());
  shot = preview.grab().toImage();
  EXPECT_NE(shot.pixelColor(15, 6), QColor(255, 0, 0)) << "the same view draws the same picture";
  controller.sync();
  preview.setView(controller.view());
  shot = preview.grab().toImage();
  EXPECT_EQ(shot.pixelColor(15, 6), QColor(255, 0, 0));
}

}  // namespace
}  // namespace zek
