// The side panel's column: the palette/properties switch over floating pixels and the dock's
// height handle.
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "app_fixture.hpp"
#include "core/editing/quad_metrics.hpp"
#include "panels/dock/dock.hpp"
#include "panels/props/numeric_field.hpp"
#include "panels/props/properties_panel.hpp"
#include "shell/panel_hookup/properties_switch.hpp"

namespace zek::testing {
namespace {

struct SidePanelTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 16, "doc.newHeight": 16})");
    window.resize(1200, 900);
    window.show();
    props = widgetOfType<PropertiesPanel>(window);
    toggle = widgetOfType<PropertiesSwitch>(window);
    palette = window.findChild<QScrollArea*>("paletteArea");
    ASSERT_TRUE(props && toggle && palette);
  }
  EditorController& c() { return app->controller(); }
  bool shown(QWidget* w) { return w->isVisibleTo(&window); }
  // Lifts the selection's pixels one pixel to the right, as the arrow key does.
  void nudge() {
    press(window, Qt::Key_Right, Qt::NoModifier);
    release(window, Qt::Key_Right);
    QApplication::processEvents();  // the panels are redrawn after the key's release
  }
  void paint(int x, int y) {
    c().strokes().start();
    c().strokes().setPixel(x, y);
    c().endStroke();
  }

  PropertiesPanel* props = nullptr;
  PropertiesSwitch* toggle = nullptr;
  QScrollArea* palette = nullptr;
};

TEST_F(SidePanelTest, ThePropertiesCoverThePaletteUntilTheUserChoosesThePaletteForThatTarget) {
  EXPECT_FALSE(shown(toggle));
  EXPECT_FALSE(shown(props));
  EXPECT_TRUE(shown(palette));
  paint(3, 3);
  paint(5, 4);
  c().setCurrentTool("select-rect");
  c().selectionActions().selectAll();
  nudge();
  ASSERT_TRUE(c().selectionAndMove().floating());
  EXPECT_TRUE(shown(toggle));
  EXPECT_TRUE(shown(props));
  EXPECT_FALSE(shown(palette));
  EXPECT_TRUE(toggle->propertiesButton()->isChecked());
  ASSERT_TRUE(props->target());
  // The bounds of the pixels that are not empty, where they float now.
  EXPECT_EQ(props->target()->kind, PropertiesTarget::Kind::Floating);
  EXPECT_EQ(props->target()->bounds.x, 4);
  EXPECT_EQ(props->target()->bounds.y, 3);
  EXPECT_EQ(props->target()->bounds.w, 3);
  EXPECT_EQ(props->target()->bounds.h, 2);
  // The palette for these pixels: it stays while they move.
  toggle->paletteButton()->click();
  EXPECT_TRUE(shown(palette));
  EXPECT_FALSE(shown(props));
  EXPECT_TRUE(toggle->paletteButton()->isChecked());
  nudge();
  EXPECT_TRUE(shown(palette));
  toggle->propertiesButton()->click();
  EXPECT_TRUE(shown(props));
  toggle->paletteButton()->click();
  // Other pixels are another target: their properties show again.
  c().clipboardActions().commitFloating();
  QApplication::processEvents();
  EXPECT_FALSE(shown(toggle));
  EXPECT_TRUE(shown(palette));
  c().selectionAndMove().setSelection(std::nullopt);
  paint(9, 9);
  c().selectionActions().selectAll();
  nudge();
  ASSERT_TRUE(c().selectionAndMove().floating());
  EXPECT_TRUE(shown(toggle));
  EXPECT_TRUE(shown(props));
  EXPECT_FALSE(shown(palette));
}

TEST_F(SidePanelTest, TheDockGrowsOnlyByWhatThePanelStackGivesUp) {
  Dock* dock = widgetOfType<Dock>(window);
  ASSERT_NE(dock, nullptr);
  QWidget* handle = nullptr;
  for (QWidget* w : dock->findChildren<QWidget*>())
    if (w->accessibleDescription() == "separator horizontal") handle = w;
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(dock->height(), 180);
  const auto drag = [&](int windowY) {
    const QPoint local(4, 4);
    const QPoint global = window.mapToGlobal(QPoint(handle->mapTo(&window, local).x(), windowY));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(handle->mapToGlobal(local)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, QPointF(handle->mapFromGlobal(global)), QPointF(global),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(handle->mapFromGlobal(global)),
                        QPointF(global), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QApplication::sendEvent(handle, &move);
    QApplication::sendEvent(handle, &release);
    QApplication::processEvents();
  };
  const int bottom = dock->mapTo(&window, QPoint(0, dock->height())).y();
  const int slack = std::max(0, palette->height() - 168);
  // Dragged to the window's top: the palette keeps 168 px.
  drag(0);
  EXPECT_EQ(dock->height(), 180 + slack);
  // Dragged down past the dock's bottom: 34 px are left.
  drag(bottom + 50);
  EXPECT_EQ(dock->height(), 34);
  drag(bottom - 100);
  EXPECT_EQ(dock->height(), 100);
}

// Sizes typed for floating pixels of the move tool begin a free transform from its frame and
// apply once it is open; the transform's own numbers then move its corners. A saved deformer
// opens in the transform of its kind.
TEST_F(SidePanelTest, TypedSizesBeginAFreeTransformFromTheMoveFrame) {
  paint(3, 3);
  paint(5, 4);
  c().setCurrentTool("move");
  c().selectionActions().selectAll();
  nudge();
  ASSERT_TRUE(c().selectionAndMove().floating());
  const auto type = [&](int index, const char* text) {
    QLineEdit* field = props->field(index)->field();
    field->setFocus();
    field->selectAll();
    field->insert(text);
    emit field->textEdited(field->text());
    press(*field, Qt::Key_Return, Qt::NoModifier);
    QApplication::processEvents();
  };
  type(2, "6");  // W
  ASSERT_TRUE(c().transformActions().transformCorners());
  EXPECT_EQ(c().tools().currentTool(), "transform");
  EXPECT_EQ(app->returnTool(), "move");
  EXPECT_NEAR(quadMetrics(*c().transformActions().transformCorners()).w, 6, 1e-9);
  EXPECT_EQ(props->target()->kind, PropertiesTarget::Kind::Transform);
  type(0, "1");  // X of the transform's quad
  EXPECT_NEAR(quadMetrics(*c().transformActions().transformCorners()).x, 1, 1e-9);
  // A click into the panel's fields, or on its bare parts, leaves the transform open.
  for (QWidget* target :
       {static_cast<QWidget*>(props->field(3)->field()), static_cast<QWidget*>(props)}) {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_TRUE(c().transformActions().transformCorners()) << target->metaObject()->className();
  }
  c().transformActions().saveCurrentDeformer();
  ASSERT_EQ(c().deformers().size(), 1u);
  app->cancelTransform();
  EXPECT_EQ(c().tools().currentTool(), "move");
  panelShell().onEditDeformer(c().deformers()[0].id);
  EXPECT_TRUE(c().transforms().session());
  EXPECT_EQ(c().tools().currentTool(), "transform");
  EXPECT_EQ(app->returnTool(), "pen");
}

}  // namespace
}  // namespace zek::testing
