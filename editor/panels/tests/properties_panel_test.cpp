/*
 * Types into numeric fields and drags their labels, then compares what the commit callback and the
 * panel's signals report. A fixture puts its widget in a shown window and records the reports in
 * vectors, which the tests read in order. The widgets report a new value without taking it over:
 * until setValue or setTarget is called again, the next entry starts from the old value. Sizes are
 * asserted before indexing, so a lost report stops the test instead of reading past the end.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "panel_test_support.hpp"
#include "panels/props/numeric_field.hpp"
#include "panels/props/properties_panel.hpp"

namespace zek {
namespace {

using namespace zek::testing;

struct FieldFixture : ::testing::Test {
  NumericField* field = new NumericField({.label = "X", .precision = 0});
  // The window's layout makes the field a child of the window, which then deletes it. The field is
  // declared first because this initialiser reads its pointer.
  PanelWindow win{field};
  std::vector<std::pair<double, bool>> sent;
  void SetUp() override {
    // Set before the recorder is attached, so sent holds only what a test causes.
    field->setValue(20);
    field->onCommit = [this](double v, bool continuous) { sent.emplace_back(v, continuous); };
  }
  void type(const QString& text) {
    field->field()->setFocus();
    QApplication::processEvents();
    field->field()->selectAll();
    field->field()->insert(text);
    emit field->field()->textEdited(field->field()->text());
  }
};

TEST_F(FieldFixture, EnterCommitsTheEntryEscapeDropsItLeavingCommits) {
  type("-3");
  key(field->field(), Qt::Key_Return);
  ASSERT_EQ(sent.size(), 1u);
  // A leading sign works on the shown value: 20 - 3 = 17.
  EXPECT_EQ(sent[0].first, 17);

  type("0-3");
  key(field->field(), Qt::Key_Escape);
  EXPECT_EQ(sent.size(), 1u);
  // Still 20 and not 17, because nothing answered the first commit with setValue.
  EXPECT_EQ(field->field()->text(), "20");

  type("0-3");
  field->field()->clearFocus();
  ASSERT_EQ(sent.size(), 2u);
  // An entry that starts with a number stands on its own: 0 - 3 = -3.
  EXPECT_EQ(sent[1].first, -3);

  // An entry that does not parse, or gives the shown value, sends nothing.
  for (const char* entry : {"abc", "20", "/0"}) {
    type(entry);
    key(field->field(), Qt::Key_Return);
  }
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(field->field()->text(), "20");
}

TEST_F(FieldFixture, ArrowsStepAndTheLabelScrubs) {
  key(field->field(), Qt::Key_Up);
  key(field->field(), Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(sent.size(), 2u);
  // Both steps start from 20, and Shift makes the step 8: 20 + 1 = 21, then 20 - 8 = 12.
  EXPECT_EQ(sent[0].first, 21);
  EXPECT_EQ(sent[1].first, 12);

  sent.clear();
  int scrubStarts = 0;
  field->onScrubStart = [&] { ++scrubStarts; };
  QLabel* label = field->label();
  press(label, {2, 2});
  move(label, {11, 2});                     // 9 px: round(9 / 4) = 2 steps
  move(label, {18, 2}, Qt::ShiftModifier);  // 16 px, 4 steps of 8
  release(label, {18, 2});
  move(label, {40, 2});  // after the release nothing is sent
  EXPECT_EQ(scrubStarts, 1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::make_pair(22.0, true));
  // The distance counts from the press at x 2, not from the move before: 20 + 4 * 8 = 52.
  EXPECT_EQ(sent[1], std::make_pair(52.0, true));
}

TEST_F(FieldFixture, ReadOnlyShowsTheApproximateValueWithoutAFieldOrScrub) {
  field->setReadOnly(true);
  field->setApprox(true);
  field->setValue(12.4);
  EXPECT_TRUE(field->field()->isHidden());
  // Precision 0 rounds 12.4 to 12; the approximate flag adds the tilde.
  EXPECT_EQ(field->valueLabel()->text(), "~12");
  press(field->label(), {2, 2});
  move(field->label(), {40, 2});
  EXPECT_TRUE(sent.empty());
}

struct PanelFixture : ::testing::Test {
  PropertiesPanel* panel = new PropertiesPanel(en());
  PanelWindow win{panel};
  std::vector<Quad> corners;
  std::vector<std::pair<double, double>> nudges;
  std::vector<std::pair<BoundsPatch, bool>> bounds;
  int arms = 0;
  void SetUp() override {
    QObject::connect(panel, &PropertiesPanel::armRequested, [this] { ++arms; });
    QObject::connect(panel, &PropertiesPanel::cornersChanged,
                     [this](const Quad& q) { corners.push_back(q); });
    QObject::connect(panel, &PropertiesPanel::floatingNudged,
                     [this](double dx, double dy) { nudges.emplace_back(dx, dy); });
    QObject::connect(panel, &PropertiesPanel::boundsTransformed,
                     [this](const BoundsPatch& p, bool lock) { bounds.emplace_back(p, lock); });
  }
  // Commits text in the field at index: 0 X, 1 Y, 2 W, 3 H, 4 angle. setText does not emit
  // textEdited, so the signal is sent by hand.
  void enter(int index, const QString& text) {
    QLineEdit* f = panel->field(index)->field();
    f->setFocus();
    QApplication::processEvents();
    f->setText(text);
    emit f->textEdited(text);
    key(f, Qt::Key_Return);
  }
};

Quad rectQuad(double x, double y, double w, double h) {
  return {Point{x, y}, Point{x + w, y}, Point{x + w, y + h}, Point{x, y + h}};
}

TEST_F(PanelFixture, TransformEntriesArmAndMoveTheCornersPercentOfTheStartingQuad) {
  PropertiesTarget t;
  t.kind = PropertiesTarget::Kind::Transform;
  t.corners = rectQuad(20, 4, 10, 8);
  t.srcCorners = rectQuad(0, 0, 16, 8);
  panel->setTarget(t);
  enter(0, "-3");  // X at 20
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_DOUBLE_EQ(corners[0][0].x, 17);
  enter(2, "150%");  // W: 150% of the starting 16, whatever the width now
  ASSERT_EQ(corners.size(), 2u);
  // 16 * 1.5 = 24; the current width of 10 would have given 15.
  EXPECT_NEAR(quadMetrics(corners[1]).w, 24, 1e-9);
  EXPECT_EQ(arms, 2);

  // Without a starting quad percentages are refused.
  t.srcCorners.reset();
  panel->setTarget(t);
  enter(2, "150%");
  EXPECT_EQ(corners.size(), 2u);

  // Shift+Up on the angle adds 8 degrees; the angle shows one decimal.
  key(panel->field(4)->field(), Qt::Key_Up, Qt::ShiftModifier);
  ASSERT_EQ(corners.size(), 3u);
  EXPECT_NEAR(quadMetrics(corners[2]).angle, 8, 1e-9);
  EXPECT_EQ(panel->field(4)->shownText(), "0.0");
}

TEST_F(PanelFixture, FloatingPixelsNudgeAndScaleFromTheirOwnSize) {
  PropertiesTarget t;
  t.kind = PropertiesTarget::Kind::Floating;
  t.bounds = {5, 6, 10, 4};
  panel->setTarget(t);
  enter(1, "+4");
  ASSERT_EQ(nudges.size(), 1u);
  // A nudge carries the distance, not the new position: Y would go from 6 to 10, so dy is 4.
  EXPECT_EQ(nudges[0], std::make_pair(0.0, 4.0));
  enter(2, "150%");
  ASSERT_EQ(bounds.size(), 1u);
  EXPECT_EQ(bounds[0].first.w, 15);
  EXPECT_FALSE(bounds[0].second);
  // The lock starts off, as the false above shows, and its state travels with the patch.
  click(panel->lockButton(), {4, 4});
  enter(3, "*2");
  ASSERT_EQ(bounds.size(), 2u);
  EXPECT_EQ(bounds[1].first.h, 8);
  EXPECT_TRUE(bounds[1].second);
  EXPECT_EQ(arms, 0);
}

TEST_F(PanelFixture, ASkewedQuadShowsApproximateReadOnlySizeAndAngle) {
  PropertiesTarget t;
  t.kind = PropertiesTarget::Kind::Transform;
  // Opposite sides differ: the top is 10 long and level, the bottom about 12.04 and tilted, so no
  // single width or angle fits.
  t.corners = {Point{0, 0}, Point{10, 0}, Point{12, 9}, Point{0, 8}};
  panel->setTarget(t);
  for (int i : {2, 3, 4}) {
    EXPECT_TRUE(panel->field(i)->readOnly()) << i;
    EXPECT_TRUE(panel->field(i)->shownText().startsWith("~")) << i;
  }
  EXPECT_FALSE(panel->field(0)->readOnly());
  EXPECT_FALSE(panel->lockButton()->isEnabled());
  EXPECT_EQ(panel->field(2)->toolTip().toStdString(), en().text("props.skewedHint"));
}

}  // namespace
}  // namespace zek
