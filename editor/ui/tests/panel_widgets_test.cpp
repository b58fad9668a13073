#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QTest>
#include <cmath>

#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/icons.hpp"
#include "ui/widgets/panel_frame.hpp"
#include "ui/widgets/slider.hpp"
#include "ui/widgets/stepper.hpp"
#include "ui/widgets/swatch_button.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {
namespace {

TEST(SwatchButton, LabelsAndSelection) {
  testing::qtTestApp();
  SwatchButton swatch("#ff8800", 32);
  EXPECT_EQ(swatch.size(), QSize(32, 32));
  EXPECT_EQ(swatch.accessibleName(), "#ff8800");
  EXPECT_EQ(swatch.toolTip(), "#ff8800");
  swatch.setTransparent(true, QString::fromUtf8("透明"));
  EXPECT_EQ(swatch.accessibleName(), QString::fromUtf8("透明"));
  swatch.setSelected(true);
  EXPECT_TRUE(swatch.property("selected").toBool());
  swatch.grab();  // paints without a colour fill
}

TEST(PanelIcons, EachNameInkSizeAndRatioIsDrawnOnceInItsInk) {
  testing::qtTestApp();
  const QColor red(255, 0, 0);
  EXPECT_EQ(panelIcon("layers", red).cacheKey(), panelIcon("layers", red).cacheKey());
  const QPixmap first = panelIconPixmap("layers", red, 16, 2.0);
  EXPECT_EQ(panelIconPixmap("layers", red, 16, 2.0).cacheKey(), first.cacheKey());
  struct Case {
    QColor ink;
    int size;
    qreal ratio;
  };
  for (const Case& k : {Case{red, 16, 1.0}, Case{QColor(0, 0, 255), 16, 2.0}, Case{red, 12, 2.0}}) {
    SCOPED_TRACE(k.size);
    const QPixmap pixmap = panelIconPixmap("layers", k.ink, k.size, k.ratio);
    EXPECT_NE(pixmap.cacheKey(), first.cacheKey());
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(k.size, k.size));
    EXPECT_EQ(pixmap.devicePixelRatio(), k.ratio);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0, stray = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.alpha() == 0) continue;
        ++inked;
        if (pixel.red() != k.ink.red() || pixel.green() != k.ink.green() ||
            pixel.blue() != k.ink.blue())
          ++stray;
      }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(stray, 0);
  }
  // A name without an icon is an empty picture of the size asked for.
  const QImage none = panelIconPixmap("no-such-icon", red, 16, 1.0)
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(none.size(), QSize(16, 16));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(none.pixelColor(x, y).alpha(), 0);
}

TEST(PanelFrame, HeaderOnlyWhenSomethingGoesInIt) {
  testing::qtTestApp();
  EXPECT_EQ(PanelFrame({}).header(), nullptr);
  PanelFrame counted({.count = QString("0")});
  ASSERT_NE(counted.header(), nullptr);
  EXPECT_EQ(counted.header()->findChild<QLabel*>("panelCount")->text(), "0");
  PanelFrame titled({.title = QString(""), .variant = PanelVariant::Floating, .sunken = true});
  ASSERT_NE(titled.header(), nullptr);
  EXPECT_NE(titled.header()->findChild<QLabel*>("panelTitle"), nullptr);
  EXPECT_EQ(titled.property("class").toString(), "panel floating sunken");
  auto* footer = new QLabel("foot");
  PanelFrame withFooter({.footer = footer});
  EXPECT_EQ(withFooter.footer(), footer);
}

TEST(Stepper, StepsClampAndDisableAtTheEnds) {
  struct Case {
    double value;
    int direction;
    double min, max, step, expected;
  } cases[] = {
      {5, 1, 0, 10, 1, 6},
      {9.5, 1, 0, 10, 1, 10},
      {0.5, -1, 0, 10, 1, 0},
      {5, -1, 0, 10, 2.5, 2.5},
      {1e9, 1, -INFINITY, INFINITY, 1, 1e9 + 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stepValue(c.value, c.direction, {.min = c.min, .max = c.max, .step = c.step}),
              c.expected);

  testing::qtTestApp();
  std::vector<double> changes;
  Stepper stepper(0, {.min = 0, .max = 10, .unit = "px"});
  stepper.onChange = [&](double v) { changes.push_back(v); };
  EXPECT_FALSE(stepper.minusButton()->isEnabled());
  EXPECT_TRUE(stepper.plusButton()->isEnabled());
  EXPECT_EQ(stepper.minusButton()->text(), QString::fromUtf8("\u2212"));
  EXPECT_EQ(stepper.plusButton()->text(), QString::fromUtf8("\uff0b"));
  EXPECT_EQ(stepper.minusButton()->accessibleName(), "Decrease");
  EXPECT_EQ(stepper.plusButton()->accessibleName(), "Increase");
  stepper.setValue(9.5);
  EXPECT_EQ(stepper.valueText(), "9.5");
  QTest::mouseClick(stepper.plusButton(), Qt::LeftButton);
  EXPECT_EQ(changes, (std::vector<double>{10}));
  stepper.setValue(10);
  EXPECT_FALSE(stepper.plusButton()->isEnabled());

  Stepper formatted(3, {.format = [](double v) { return QString("×%1").arg(v); }});
  EXPECT_EQ(formatted.valueText(), "×3");
}

TEST(Slider, FillAndValues) {
  EXPECT_EQ(sliderFillPercent(5, 5, 5), 0);
  EXPECT_EQ(sliderFillPercent(1, 2, 1), 0);
  EXPECT_EQ(sliderFillPercent(25, 0, 100), 25);
  EXPECT_EQ(sliderFillPercent(0, -1, 1), 50);

  // A shift around 0 fills from the centre towards its value.
  const struct {
    double value, min, max;
    FillSpan span;
  } centred[] = {{0, -180, 180, {50, 50}},
                 {90, -180, 180, {50, 75}},
                 {-50, -100, 100, {25, 50}},
                 {-100, -100, 100, {0, 50}},
                 {100, -100, 100, {50, 100}}};
  for (const auto& c : centred)
    EXPECT_EQ(sliderCentreFill(c.value, c.min, c.max), c.span) << c.value;

  testing::qtTestApp();
  std::vector<double> values;
  Slider slider(0.5, 0, 2, 0.25);
  slider.onValueChange = [&](double v) { values.push_back(v); };
  EXPECT_EQ(slider.number(), 0.5);
  EXPECT_EQ(slider.fillPercent(), 25);
  slider.setValue(slider.value() + 1);  // one step, as a key press or drag would
  EXPECT_EQ(values, (std::vector<double>{0.75}));
  slider.setNumber(2);
  EXPECT_EQ(values.size(), 1u);  // the owner's own value is not an edit
  EXPECT_EQ(slider.fillPercent(), 100);
  EXPECT_EQ(Slider(3, 3, 3).fillPercent(), 0);
}

// The pointer point over the track where the handle's centre stands for a value.
int trackX(const Slider& slider, double fraction) {
  QStyleOptionSlider option;
  option.initFrom(&slider);
  option.minimum = slider.minimum();
  option.maximum = slider.maximum();
  option.sliderPosition = option.sliderValue = slider.minimum();
  option.orientation = Qt::Horizontal;
  const QRect groove =
      slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
  const QRect handle =
      slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
  return groove.x() + handle.width() / 2 +
         static_cast<int>(std::lround(fraction * (groove.width() - handle.width())));
}

void sendMouse(Slider& slider, QEvent::Type type, int x) {
  const QPoint at(x, slider.height() / 2);
  QMouseEvent event(type, QPointF(at), QPointF(slider.mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&slider, &event);
}

// Every range the editor's sliders use: a press on the track puts the handle under the
// pointer, and a drag carries it along to wherever the pointer goes, in one go, reporting
// each value on the way; the handle is drawn over the track.
TEST(Slider, APointerDragCarriesTheHandleAlongTheTrack) {
  testing::qtTestApp();
  const struct {
    const char* use;
    double value, min, max, step;
  } sliders[] = {{"colour opacity", 100, 1, 100, 1}, {"layer opacity", 100, 10, 100, 1},
                 {"outline width", 1, 1, 8, 1},      {"reference opacity", 50, 5, 100, 1},
                 {"ramp steps", 5, 3, 9, 1},         {"hue shift", 0, -60, 60, 5},
                 {"colour channel", 0, 0, 255, 1}};
  for (const auto& c : sliders) {
    SCOPED_TRACE(c.use);
    QWidget window;
    auto* slider = new Slider(c.value, c.min, c.max, c.step, &window);
    slider->setGeometry(10, 10, 240, 24);
    window.resize(260, 44);
    window.show();
    QApplication::processEvents();
    std::vector<double> values;
    slider->onValueChange = [&](double v) { values.push_back(v); };
    const auto near = [&](double fraction) {
      return c.min + std::round(fraction * (c.max - c.min) / c.step) * c.step;
    };
    const double slack = c.step * 1.01 + (c.max - c.min) / 200;
    // Pressed at a fifth of the track, away from where the handle stands.
    const double start = c.value == c.max ? 0.2 : 0.8;
    sendMouse(*slider, QEvent::MouseButtonPress, trackX(*slider, start));
    EXPECT_NEAR(slider->number(), near(start), slack);
    const double end = 1 - start;
    for (int i = 1; i <= 4; ++i)
      sendMouse(*slider, QEvent::MouseMove, trackX(*slider, start + (end - start) * i / 4));
    EXPECT_NEAR(slider->number(), near(end), slack);
    sendMouse(*slider, QEvent::MouseMove, slider->width() + 40);  // past the end
    EXPECT_EQ(slider->number(), c.max);
    sendMouse(*slider, QEvent::MouseButtonRelease, slider->width() + 40);
    EXPECT_GE(values.size(), 3u);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), c.max);
    // The handle: the window's paper stands on the track where the handle is, in its middle.
    slider->setNumber((c.min + c.max) / 2);
    QApplication::processEvents();
    const QImage shot = slider->grab().toImage();
    const int middle = trackX(*slider, (slider->number() - c.min) / (c.max - c.min));
    const QColor paper = panelThemeFor(slider).paper;
    bool handle = false;
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy)
        handle = handle || QColor(shot.pixel(middle + dx, slider->height() / 2 + dy)) == paper;
    EXPECT_TRUE(handle) << "no handle drawn at " << middle;
  }
}

}  // namespace
}  // namespace zek
