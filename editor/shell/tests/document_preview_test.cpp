#include <gtest/gtest.h>

#include "core/color/color_value.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "shell/preview/document_preview.hpp"
#include "qt_test_app.hpp"

namespace zek {
namespace {

TEST(DocumentPreview, ShowsTheFrameAtIntegerZoomAndFollowsTheRevision) {
  testing::qtTestApp();
  Document doc = newDocument(4, 2);
  doc.palette.colors.push_back(packColor(255, 0, 0));
  DocumentEditor editor(std::move(doc));
  Document& d = editor.doc();
  Cel* cel = getCel(d, d.layers[0].id, d.frames[0].id);
  ASSERT_NE(cel, nullptr);
  (*cel->pixels)[0] = 1;

  DocumentPreview preview(editor);
  preview.resize(41, 23);  // 10× fits, 11× does not
  QImage shot = preview.grab().toImage();
  EXPECT_EQ(preview.zoom(), 10);
  // The canvas is centred: (41 − 40) / 2 = 0, (23 − 20) / 2 = 1.
  EXPECT_EQ(shot.pixelColor(5, 6), QColor(255, 0, 0));
  EXPECT_NE(shot.pixelColor(15, 6), QColor(255, 0, 0));

  (*cel->pixels)[1] = 1;
  shot = preview.grab().toImage();
  EXPECT_NE(shot.pixelColor(15, 6), QColor(255, 0, 0)) << "no redraw without a revision change";
  editor.touch();
  shot = preview.grab().toImage();
  EXPECT_EQ(shot.pixelColor(15, 6), QColor(255, 0, 0));
}

}  // namespace
}  // namespace zek
