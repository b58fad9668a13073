#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cmath>

#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/panel_frame.hpp"
#include "ui/widgets/slider.hpp"
#include "ui/widgets/stepper.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {
namespace {

TEST(SwatchButton, LabelsAndSelection) {
  testing::qtTestApp();
  SwatchButton swatch("#ff8800", 32);
  EXPECT_EQ(swatch.size(), QSize(32, 32));
  EXPECT_EQ(swatch.accessibleName(), "#ff8800");
  EXPECT_EQ(swatch.toolTip(), "#ff8800");
  swatch.setTransparent(true);
  EXPECT_EQ(swatch.accessibleName(), "Transparent");
  swatch.setSelected(true);
  EXPECT_TRUE(swatch.property("selected").toBool());
  swatch.grab();  // paints without a colour fill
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
  } centred[] = {{0, -180, 180, {50, 50}}, {90, -180, 180, {50, 75}}, {-50, -100, 100, {25, 50}},
                 {-100, -100, 100, {0, 50}}, {100, -100, 100, {50, 100}}};
  for (const auto& c : centred) EXPECT_EQ(sliderCentreFill(c.value, c.min, c.max), c.span) << c.value;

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

}  // namespace
}  // namespace zek
