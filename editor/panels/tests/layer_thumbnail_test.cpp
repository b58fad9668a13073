// Thumbnails are made at the size they show, yet show the very pixels of the whole-surface
// drawing they replace: one painter square per opaque pixel on a surface of the source's size
// times the scale, shrunk into the box by the painter when larger.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "panels/layers/layer_thumbnail.hpp"
#include "ui/testing/qt_test_app.hpp"

namespace zek {
namespace {

// The whole-surface drawing: the surface filled square by square, then drawn into the box.
void drawWholeSurface(QPainter& p, const QRect& box, const PictureRecord& picture,
                      const CanvasSize& canvas, const Rect* crop) {
  paintCheckerboard(p, box, 10);
  const Rect src = crop ? *crop : Rect{0, 0, canvas.width, canvas.height};
  const int scale = std::max(1, box.width() / std::max(src.w, src.h));
  QImage surface(src.w * scale, src.h * scale, QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::transparent);
  {
    QPainter s(&surface);
    s.setPen(Qt::NoPen);
    const std::vector<std::string>& palette = *picture.palette;
    for (int y = 0; y < src.h; ++y)
      for (int x = 0; x < src.w; ++x) {
        const int sx = src.x + x, sy = src.y + y;
        if (sx < 0 || sy < 0 || sx >= canvas.width || sy >= canvas.height) continue;
        const int index = (*picture.pixels)[static_cast<std::size_t>(sy) * canvas.width + sx];
        if (index == 0 || index >= static_cast<int>(palette.size())) continue;
        const std::string& text = palette[index];
        if (text.size() != 7 && text.size() != 9) continue;
        QColor c(QString::fromStdString(text.substr(0, 7)));
        if (text.size() == 9) c.setAlpha(std::stoi(text.substr(7, 2), nullptr, 16));
        s.fillRect(x * scale, y * scale, scale, scale, c);
      }
  }
  QSize shown = surface.size();
  if (shown.width() > box.width() || shown.height() > box.height())
    shown.scale(box.size(), Qt::KeepAspectRatio);
  p.drawImage(QRect(box.x() + (box.width() - shown.width()) / 2,
                    box.y() + (box.height() - shown.height()) / 2, shown.width(), shown.height()),
              surface);
}

// A canvas of every index in turn (past the palette and 0 included), in a few stripes.
PicturePtr patterned(const CanvasSize& canvas) {
  auto pixels = std::make_shared<Bytes>(static_cast<std::size_t>(canvas.width) * canvas.height);
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x)
      (*pixels)[static_cast<std::size_t>(y) * canvas.width + x] =
          static_cast<std::uint8_t>((x * 7 + y * 3 + (x * y) % 5) % 7);
  auto palette = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
      "transparent", "#ff0000", "#00ff0080", "#3366cc", "transparent", "#12345601"});
  return std::make_shared<const PictureRecord>(PictureRecord{pixels, palette});
}

struct Case {
  CanvasSize canvas;
  std::optional<Rect> crop;
  int box;
  double opacity = 1;
  double dpr = 1;
};

QImage drawn(const Case& c, bool whole) {
  QImage target(static_cast<int>(48 * c.dpr), static_cast<int>(48 * c.dpr),
                QImage::Format_ARGB32_Premultiplied);
  target.setDevicePixelRatio(c.dpr);
  target.fill(QColor(40, 50, 60));
  const PicturePtr picture = patterned(c.canvas);
  const RectPtr crop = c.crop ? std::make_shared<const Rect>(*c.crop) : nullptr;
  const QRect box(5, 7, c.box, c.box);
  QPainter p(&target);
  p.setOpacity(c.opacity);
  if (whole) {
    drawWholeSurface(p, box, *picture, c.canvas, crop.get());
  } else {
    ThumbnailCache cache;
    cache.draw(p, box, picture, c.canvas, crop);
  }
  return target;
}

TEST(LayerThumbnail, ShowsThePixelsOfTheWholeSurfaceBelowAtAndAboveOneToOne) {
  testing::qtTestApp();
  const Case cases[] = {
      {{1, 1}, {}, 30},                     // scaled up 30 times
      {{4, 3}, {}, 30},                     // scaled up 7 times, not square
      {{7, 7}, {}, 28},                     // scaled up 4 times
      {{30, 30}, {}, 30},                   // 1:1
      {{28, 10}, {}, 28},                   // 1:1 in width
      {{31, 17}, {}, 30},                   // shrunk a little
      {{45, 45}, {}, 30},                   // shrunk by 1.5
      {{100, 37}, {}, 28},                  // shrunk, wide
      {{19, 257}, {}, 30},                  // shrunk, tall
      {{300, 300}, {}, 30},                 // shrunk 10 times
      {{64, 64}, Rect{10, 5, 40, 20}, 30},  // a crop, shrunk
      {{64, 64}, Rect{60, 60, 9, 9}, 30},   // a crop past the canvas, scaled up
      {{40, 40}, Rect{-3, 2, 12, 12}, 28},  // a crop before the canvas, scaled up
      {{45, 45}, {}, 30, 0.45},             // a dimmed row
      {{6, 6}, {}, 30, 0.4},                // a dimmed cel, scaled up
      {{45, 45}, {}, 30, 1, 2},             // a screen of two device pixels per pixel
      {{7, 5}, {}, 28, 1, 2},
  };
  for (const Case& c : cases) {
    const QImage expected = drawn(c, true), got = drawn(c, false);
    int differ = 0;
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        if (expected.pixel(x, y) != got.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0) << c.canvas.width << "×" << c.canvas.height << " in " << c.box
                         << (c.crop ? " cropped" : "") << " opacity " << c.opacity << " dpr "
                         << c.dpr;
  }
}

// The cache draws a picture once while it stays the one shown, without holding it (the view
// cache writes a picture in place when nothing else holds it), and draws a new record again,
// also one that follows a picture let go.
TEST(LayerThumbnail, TheCacheKnowsEachPictureWithoutHoldingIt) {
  testing::qtTestApp();
  const CanvasSize canvas{40, 30};
  QImage target(48, 48, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&target);
  const QRect box(5, 7, 30, 30);
  ThumbnailCache cache;
  PicturePtr picture = patterned(canvas);
  for (int i = 0; i < 2; ++i) cache.draw(p, box, picture, canvas, nullptr);
  EXPECT_EQ(cache.drawnSurfaces(), 1);
  EXPECT_EQ(picture.use_count(), 1) << "the cache holds the picture";
  for (int i = 0; i < 3; ++i) {
    picture = patterned(canvas);
    cache.draw(p, box, picture, canvas, nullptr);
    EXPECT_EQ(cache.drawnSurfaces(), 2 + i);
  }
}

TEST(LayerThumbnail, IsKeptAtTheSizeItShows) {
  testing::qtTestApp();
  const CanvasSize canvas{4096, 2048};
  const PicturePtr picture = patterned(canvas);
  const QImage image =
      thumbnailImage(*picture, thumbnailColors(*picture->palette), canvas, nullptr, 30);
  EXPECT_EQ(image.size(), QSize(30, 15));
  EXPECT_EQ(thumbnailSurfaceSize(canvas, nullptr, 30), QSize(4096, 2048));
  EXPECT_EQ(thumbnailSurfaceSize({3, 2}, nullptr, 30), QSize(30, 20));
}

}  // namespace
}  // namespace zek
