// The canvas overlays through the shell: the reference picture's adjust mode with its frame
// and bar, the move frame turning into a transform that returns to the move tool, and the
// canvas-resize frame feeding the shell's draft.
#include <QLabel>
#include <QMouseEvent>

#include "app_fixture.hpp"
#include "canvas/overlays/canvas_overlays.hpp"
#include "canvas/view/canvas_view.hpp"
#include "core/util/base64.hpp"
#include "formats/image/image_codec.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "shell/underlay/underlay_bar.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/slider.hpp"

namespace zek::testing {
namespace {

struct OverlayShellTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 32, "doc.newHeight": 32})");
    window.resize(900, 700);
    window.show();
    // The rail lays its buttons out for the height it was given, then the stage takes the
    // width it left.
    QApplication::processEvents();
  }
  CanvasView& canvas() { return app->widgets().canvas(); }
  // The view point of a document point.
  QPointF at(double x, double y) {
    const int d = canvas().pixelSize();
    return QPointF(canvas().origin()) + QPointF(x * d, y * d);
  }
  void send(QWidget& target, QEvent::Type type, QPointF p, Qt::KeyboardModifiers mods = {}) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, p, target.mapToGlobal(p), button, held, mods);
    QApplication::sendEvent(&target, &event);
  }
  void drag(QWidget& target, QPointF from, QPointF to, Qt::KeyboardModifiers mods = {}) {
    send(target, QEvent::MouseButtonPress, from, mods);
    send(target, QEvent::MouseMove, to, mods);
    send(target, QEvent::MouseButtonRelease, to, mods);
  }
  void placePicture() {
    RgbaImage picture{100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 200)};
    ASSERT_TRUE(
        app->underlay().setReference({{"png", bytesToBase64(encodePng(picture).value())}}).ok());
  }
  const UnderlayPlacement& placement() { return *app->underlay().active()->placed; }
};

TEST_F(OverlayShellTest, TheAdjustModeDragsThePictureAndItsBarSetsOpacityGreyAndAbove) {
  placePicture();
  CanvasOverlays& overlays = canvas().overlays();
  UnderlayBar& bar = app->widgets().underlayBar();
  EXPECT_TRUE(overlays.underlay().isHidden()) << "an agent's picture is not being adjusted";
  EXPECT_TRUE(bar.isHidden());
  app->underlay().adjustStart();
  ASSERT_FALSE(overlays.underlay().isHidden());
  ASSERT_FALSE(bar.isHidden());
  EXPECT_EQ(bar.percent().text(), "50%");
  // 100 × 50 on 32 × 32: scale 0.32 at (0, 8). The frame moves by whole drags of the pointer.
  drag(overlays.underlay(), at(10, 12), at(12, 11));
  EXPECT_DOUBLE_EQ(placement().x, 2);
  EXPECT_DOUBLE_EQ(placement().y, 7);
  // The bottom-right corner 16 px wider: scale 48 / 100.
  drag(overlays.underlay(), at(34, 23), at(50, 23));
  EXPECT_DOUBLE_EQ(placement().scale, 0.48);
  EXPECT_DOUBLE_EQ(placement().x, 2);
  bar.opacity().setValue(75);  // 5 + 75 steps
  EXPECT_DOUBLE_EQ(placement().opacity, 0.8);
  EXPECT_EQ(bar.percent().text(), "80%");
  bar.desaturate().click();
  bar.above().click();
  EXPECT_TRUE(placement().desaturate);
  EXPECT_TRUE(placement().above);
  EXPECT_EQ(bar.desaturate().toolTip(),
            QString::fromStdString(app->strings().text("underlay.desaturateHint")));
  press(window, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(app->underlay().adjusting());
  EXPECT_TRUE(overlays.underlay().isHidden());
  EXPECT_TRUE(bar.isHidden());
  // Adjust shows a hidden picture again; Done ends, To Window sends it back.
  app->underlay().toggle();
  app->underlay().adjustStart();
  EXPECT_TRUE(placement().visible);
  bar.done().click();
  EXPECT_FALSE(app->underlay().adjusting());
  app->underlay().adjustStart();
  bar.toWindow().click();
  EXPECT_FALSE(app->underlay().active());
  EXPECT_TRUE(bar.isHidden());
}

TEST_F(OverlayShellTest, TheMoveFrameBecomesATransformThatGoesBackToTheMoveTool) {
  EditorController& c = app->controller();
  c.strokes().start();
  for (int x = 4; x < 8; ++x) c.strokes().setPixel(x, 4);
  c.endStroke();
  c.selectionAndMove().setSelection(Selection::fromKeys({"4,4", "5,4", "6,4", "7,4"}));
  app->switchTool("move");
  TransformOverlay& frame = canvas().overlays().transform();
  ASSERT_FALSE(frame.isHidden());
  drag(frame, at(8, 5), at(12, 5));  // the bottom-right corner
  ASSERT_TRUE(c.transforms().session());
  EXPECT_EQ(c.tools().currentTool(), "transform");
  EXPECT_DOUBLE_EQ(c.transformActions().transformCorners()->at(2).x, 12);
  send(frame, QEvent::MouseButtonPress, at(30, 30));  // beside the frame: commit
  send(frame, QEvent::MouseButtonRelease, at(30, 30));
  EXPECT_FALSE(c.transforms().session());
  EXPECT_EQ(c.tools().currentTool(), "move");
}

TEST_F(OverlayShellTest, TheResizeFrameDragsTheShellsDraft) {
  app->runCommand("onResizeByDrag");
  CanvasResizeOverlay& frame = canvas().overlays().resize();
  ASSERT_FALSE(frame.isHidden());
  drag(frame, at(32, 16), at(40, 16), Qt::ShiftModifier);
  ASSERT_TRUE(app->resizeDraft());
  EXPECT_EQ(app->resizeDraft()->x1, 40);
  drag(frame, at(20, 0), at(20, -3.4));  // "n", now in the middle of 40
  EXPECT_EQ(app->resizeDraft()->y0, -3);
  press(window, Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(app->controller().editor().doc().width, 40);
  EXPECT_EQ(app->controller().editor().doc().height, 35);
  EXPECT_TRUE(frame.isHidden());
}

}  // namespace
}  // namespace zek::testing
