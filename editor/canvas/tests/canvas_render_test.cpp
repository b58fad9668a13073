// Rendered pixels of a small canvas at zooms 1, 8 and 16, with the pixel grid on and off,
// against the pictures in tests/data; and the passes whose inputs are plain numbers.
#include <QImage>
#include <QPainter>

#include "canvas/render/backdrop.hpp"
#include "canvas/render/document_pictures.hpp"
#include "canvas_fixture.hpp"
#include "core/tests/extreme_slices.hpp"
#include "ops/apply_op.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

QImage renderView(CanvasView& view) {
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  view.render(&painter);
  return image;
}

class CanvasRenderTest : public CanvasFixture {
 protected:
  CanvasRenderTest() : CanvasFixture(4, 3) {
    view->setPalette(QPalette(QColor("#808080")));
    controller->setCurrentTool("pen");
    const std::pair<const char*, std::vector<PixelPoint>> strokes[] = {
        {"#d04040", {{0, 0}, {1, 0}}}, {"#3060c080", {{1, 1}, {2, 1}}}, {"#20a060", {{3, 2}}}};
    for (const auto& [color, cells] : strokes) {
      controller->tools().setCurrentColor(color);
      controller->strokes().start();
      for (const PixelPoint& p : cells) controller->strokes().setPixel(p.x, p.y);
      controller->endStroke();
    }
    controller->setCurrentTool("fill");  // no brush outline
    host->refresh();
  }
  void place(int zoom) {
    view->setPixelSize(zoom);
    view->setOrigin({6, 6});
    view->resize(4 * zoom + 16, 3 * zoom + 16);
  }
};

TEST_F(CanvasRenderTest, MatchesTheGoldenPictures) {
  const bool write = qEnvironmentVariableIsSet("ZEK_WRITE_GOLDENS");
  for (int zoom : {1, 8, 16}) {
    for (bool grid : {false, true}) {
      place(zoom);
      host->setShowGrid(grid);
      const QImage image = renderView(*view).convertToFormat(QImage::Format_ARGB32);
      const QString name = QString("%1/canvas_z%2_%3.png")
                               .arg(ZEK_TEST_DATA_DIR)
                               .arg(zoom)
                               .arg(grid ? "grid" : "plain");
      if (write) image.save(name);
      const QImage golden = QImage(name).convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(golden.isNull()) << name.toStdString();
      EXPECT_EQ(image, golden) << name.toStdString();
    }
  }
}

TEST_F(CanvasRenderTest, AWrongLengthDrawsNoCompositeButKeepsTheGrid) {
  place(8);
  CanvasScene scene = view->scene();
  scene.pixels = std::make_shared<const Bytes>(7, 255);
  view->setScene(scene);
  const QImage image = renderView(*view);
  // Cell (0, 0) shows the checkerboard, the grid line at its left edge is drawn over it.
  EXPECT_EQ(image.pixelColor(6 + 4, 6 + 4), QColor("#e0e2e8"));
  EXPECT_NE(image.pixelColor(6, 6 + 4), QColor("#e0e2e8"));
}

TEST_F(CanvasRenderTest, AReferencePictureLiesUnderOrOverTheDocument) {
  place(8);
  auto picture = std::make_shared<QImage>(1, 1, QImage::Format_ARGB32);
  picture->setPixelColor(0, 0, QColor(0, 0, 255));
  UnderlayView underlay{picture, 0, 0, 4, 3};
  underlay.opacity = 1;
  CanvasScene scene = view->scene();
  scene.underlay = underlay;
  scene.showGrid = false;
  view->setScene(scene);
  const QPoint red(6 + 4, 6 + 4), empty(6 + 8 + 4, 6 + 16 + 4);  // cells (0, 0) and (1, 2)
  QImage image = renderView(*view);
  EXPECT_EQ(image.pixelColor(red), QColor("#d04040"));  // the document covers the picture
  EXPECT_EQ(image.pixelColor(empty), QColor(0, 0, 255));
  scene.underlay->above = true;
  scene.underlay->desaturate = true;
  view->setScene(scene);
  image = renderView(*view);
  EXPECT_EQ(image.pixelColor(red), QColor(29, 29, 29));  // round(0.114 · 255) of the blue
  QImage yellow(1, 1, QImage::Format_ARGB32);
  yellow.setPixelColor(0, 0, QColor(255, 255, 0, 100));
  EXPECT_EQ(desaturated(yellow).pixelColor(0, 0), QColor(226, 226, 226, 100));
}

// A slice anywhere an int reaches draws what lies of it over the canvas: what an ordinary slice
// with the same sides there draws, outline, dashes, handles and name, or nothing.
TEST_F(CanvasRenderTest, ASliceFarOutsideDrawsWhatLiesOverTheCanvas) {
  place(8);
  const CanvasScene plain = view->scene();
  const auto picture = [&](std::optional<Slice> slice, bool exported, bool selected) {
    CanvasScene scene = plain;
    scene.currentTool = "slice";
    if (slice) {
      slice->exported = exported;
      scene.slices = {*slice};
      if (selected) scene.selectedSliceId = slice->id;
    }
    view->setScene(scene);
    return renderView(*view);
  };
  const QImage none = picture(std::nullopt, true, false);
  for (const test::ExtremeSlice& row : test::extremeSlices()) {
    for (const bool exported : {true, false}) {
      for (const bool selected : {false, true}) {
        const QImage image = picture(row.slice, exported, selected);
        EXPECT_EQ(image, row.standIn ? picture(row.standIn, exported, selected) : none)
            << row.slice.name << " exported " << exported << " selected " << selected;
      }
    }
  }
  // The stand-ins do show: the first lays its right side over the canvas.
  EXPECT_NE(picture(test::extremeSlices()[7].standIn, true, false), none);
}

// The canvas lets go of what it shows when the view is rebuilt, so a change of the whole
// canvas is drawn into the composite it showed, and the canvas then shows the change.
TEST_F(CanvasRenderTest, AWholeCanvasFillIsDrawnInTheCompositeTheCanvasLetGoOf) {
  place(8);
  renderView(*view);
  const Bytes* shown = controller->compositePixels().get();
  ASSERT_TRUE(opOk(applyOp(controller->editor(), {{"op", "drawShape"},
                                                  {"layerId", controller->activeLayerId()},
                                                  {"shape", "rect"},
                                                  {"x0", 0},
                                                  {"y0", 0},
                                                  {"x1", 3},
                                                  {"y1", 2},
                                                  {"filled", true},
                                                  {"color", "#21a36b"},
                                                  {"palette", "add"}})));
  controller->afterChange();
  EXPECT_EQ(controller->compositePixels().get(), shown);
  const QImage image = renderView(*view);
  for (const PixelPoint& p : {PixelPoint{0, 0}, PixelPoint{2, 1}, PixelPoint{3, 2}})
    EXPECT_EQ(image.pixelColor(6 + p.x * 8 + 4, 6 + p.y * 8 + 4), QColor("#21a36b"));
}

TEST(Backdrop, ScalesLayersOverTheCheckerAndConvertsEachCompositeOnce) {
  DocumentPictures pictures;
  auto rgba = std::make_shared<const Bytes>(Bytes{255, 0, 0, 255, 0, 0, 255, 128});
  const QImage* picture = pictures.picture(rgba, 2, 1);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(pictures.picture(rgba, 2, 1), picture);
  EXPECT_EQ(pictures.picture(rgba, 3, 1), nullptr);
  const QImage* onion = pictures.silhouette(rgba, 2, 1, "#00ff0080");
  EXPECT_EQ(onion->pixelColor(1, 0), QColor(0, 255, 0, 128));
  QImage target(8, 4, QImage::Format_ARGB32_Premultiplied);
  target.fill(0);
  const Checker checker{2, 0xff000000, 0xffffffff};
  paintBackdrop(target, QRect(0, 0, 8, 4), {0, 0}, 4, {picture}, checker);
  EXPECT_EQ(target.pixel(3, 3), 0xffff0000);  // opaque red over the checker
  // Half-transparent blue over a black square and over a white one.
  EXPECT_EQ(target.pixel(4, 0), 0xff000080);
  EXPECT_EQ(target.pixel(6, 0), 0xff7f7fff);
}

// A composite that replaces the one drawn last is converted into that one's buffer, only where
// it is asked for, and shows there exactly what a whole conversion shows.
TEST(Backdrop, ANewCompositeTakesTheLastOnesBufferAndConvertsWhereItIsShown) {
  const int w = 64, h = 48;
  const auto composite = [&](std::uint8_t shade) {
    Bytes rgba;
    for (int i = 0; i < w * h; ++i)
      rgba.insert(rgba.end(), {std::uint8_t(i * 7), shade, std::uint8_t(i / w * 5),
                               std::uint8_t(i % 5 ? 255 : i % 251)});
    return std::make_shared<const Bytes>(std::move(rgba));
  };
  const auto whole = [&](const Bytes& rgba) {
    return QImage(rgba.data(), w, h, w * 4, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  DocumentPictures pictures;
  const auto first = composite(10), second = composite(200);
  const QImage* shown = pictures.picture(first, w, h);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(*shown, whole(*first));
  const uchar* buffer = shown->constBits();
  pictures.prune();  // the pass that drew the first composite ends
  const QRect part(5, 7, 20, 9);
  const QImage* next = pictures.picture(second, w, h, part);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->constBits(), buffer) << "a canvas-size picture was made again";
  const QImage want = whole(*second);
  EXPECT_EQ(next->copy(part), want.copy(part));
  EXPECT_EQ(next->pixel(40, 30), whole(*first).pixel(40, 30)) << "converted outside the part";
  EXPECT_EQ(*pictures.picture(second, w, h), want);
}

// A composite let go of is never shown again, though its memory comes back written anew under
// the same address: the next one is converted again, into the picture it leaves, before the
// pass that drew the last one has ended.
TEST(Backdrop, ACompositeLetGoOfIsConvertedAgainIntoItsPicture) {
  DocumentPictures pictures;
  auto rgba = std::make_shared<Bytes>(Bytes{255, 0, 0, 255, 0, 0, 255, 128});
  const QImage* shown = pictures.picture(rgba, 2, 1);
  ASSERT_NE(shown, nullptr);
  const QImage* silhouette = pictures.silhouette(rgba, 2, 1, "#00ff0080");
  pictures.letGo();
  (*rgba)[1] = 255;  // drawn again in place: now yellow
  const QImage* next = pictures.picture(rgba, 2, 1);
  EXPECT_EQ(next, shown) << "a canvas-size picture was made again";
  EXPECT_EQ(next->pixelColor(0, 0), QColor(255, 255, 0));
  EXPECT_EQ(pictures.silhouette(rgba, 2, 1, "#00ff0080"), silhouette) << "onion skins stay";
}

// Any exposed part is the same as that part of the whole canvas, wherever the checker squares
// and the document pixels begin; the grid lies on each pixel's left and top edge, crossings
// blended once.
TEST(Backdrop, AnExposedPartMatchesTheWholeWithTheGridLaidIn) {
  DocumentPictures pictures;
  Bytes rgba;
  for (int i = 0; i < 5 * 3; ++i)
    rgba.insert(rgba.end(), {std::uint8_t(i * 16), 40, 200, std::uint8_t(i % 3 ? 255 : 90)});
  const QImage* picture = pictures.picture(std::make_shared<const Bytes>(rgba), 5, 3);
  const Checker checker{3, 0xffe0e2e8, 0xffffffff};
  const BakedGrid grid{0x24020203};  // premultiplied #14141a24
  const QPoint origin(-7, 5);
  const QRect whole(-7, 5, 5 * 6, 3 * 6);
  QImage full(whole.size(), QImage::Format_ARGB32_Premultiplied);
  paintBackdrop(full, whole, origin, 6, {picture}, checker, grid);
  for (const QRect part :
       {QRect(-6, 7, 11, 9), QRect(4, 6, 1, 1), QRect(-7, 5, 30, 1), QRect(10, 13, 13, 10)}) {
    QImage target(part.size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(0x12345678);
    paintBackdrop(target, part, origin, 6, {picture}, checker, grid);
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x) {
        const QPoint at = part.topLeft() + QPoint(x, y);
        const QRgb want = whole.contains(at) ? full.pixel(at - whole.topLeft()) : 0x12345678;
        ASSERT_EQ(target.pixel(x, y), want) << at.x() << "," << at.y();
      }
  }
  // Cell (1, 0) is opaque and starts at column 6: its left column and top row are lined, the
  // crossing exactly like the rest of the row (once), the inside not at all.
  const QRgb inside = full.pixel(7, 2);
  EXPECT_NE(full.pixel(6, 2), inside);
  EXPECT_NE(full.pixel(7, 0), inside);
  EXPECT_EQ(full.pixel(6, 0), full.pixel(7, 0));
}

}  // namespace
}  // namespace zek
