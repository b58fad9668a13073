// The document dialogs in the running shell: canvas size, document settings, the autotile
// template and the terrain layer, each ending in the document change it asks for.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app_fixture.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek::testing {
namespace {

QWidget* open(App& app, FlowDialog which) {
  return app.dialogFlows().dialog(which);
}

TEST_F(AppTest, CanvasSizeClampsClosesUnchangedAndWaitsOnABlankField) {
  start();
  app->runCommand("onCanvasSize");
  QWidget* dialog = open(*app, FlowDialog::CanvasSize);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(app->modalOpen());
  auto* apply = static_cast<ConfirmDialog*>(dialog)->actionButton("Apply");
  part<QLineEdit>(dialog, "canvasWidth")->setText("");
  apply->click();
  EXPECT_TRUE(open(*app, FlowDialog::CanvasSize)) << "a blank field keeps the dialog open";
  part<QLineEdit>(dialog, "canvasWidth")->setText("32");
  apply->click();
  EXPECT_FALSE(open(*app, FlowDialog::CanvasSize)) << "the same size just closes";
  EXPECT_FALSE(active().editor->canUndo());

  app->runCommand("onCanvasSize");
  dialog = open(*app, FlowDialog::CanvasSize);
  part<QLineEdit>(dialog, "canvasWidth")->setText("0");
  part<QLineEdit>(dialog, "canvasHeight")->setText("500");
  emit part<QLineEdit>(dialog, "canvasHeight")->returnPressed();
  EXPECT_FALSE(open(*app, FlowDialog::CanvasSize));
  EXPECT_EQ(active().editor->doc().width, 1);
  EXPECT_EQ(active().editor->doc().height, 200);
}

// "Width" over the first field, "Height" over the second, "×" between the two fields.
TEST_F(AppTest, CanvasSizeShowsTheTimesSignBetweenTheTwoFields) {
  start();
  window.resize(1280, 850);
  window.show();
  app->runCommand("onCanvasSize");
  QWidget* dialog = open(*app, FlowDialog::CanvasSize);
  ASSERT_TRUE(dialog);
  QApplication::processEvents();
  const auto box = [dialog](QWidget* w) { return QRect(w->mapTo(dialog, QPoint()), w->size()); };
  const QRect width = box(part<QLineEdit>(dialog, "canvasWidth")),
              height = box(part<QLineEdit>(dialog, "canvasHeight"));
  const QRect times = box(part<QLabel>(dialog, "canvasSizeTimes"));
  EXPECT_LT(width.right(), times.left());
  EXPECT_LT(times.right(), height.left());
  EXPECT_TRUE(times.top() < width.bottom() && times.bottom() > width.top())
      << "the × stands on the fields' line";
  for (QLabel* caption : dialog->findChildren<QLabel*>()) {
    const std::string text = caption->text().toStdString();
    if (text != "Width" && text != "Height") continue;
    const QRect field = text == "Width" ? width : height;
    const QRect at = box(caption);
    EXPECT_LE(at.bottom(), field.top()) << text << " stands over its field";
    EXPECT_LT(std::abs(at.left() - field.left()), 4) << text;
    EXPECT_EQ(caption->buddy(), text == "Width" ? part<QLineEdit>(dialog, "canvasWidth")
                                                : part<QLineEdit>(dialog, "canvasHeight"));
  }
}

TEST_F(AppTest, DocumentSettingsApplyValidMetaOnly) {
  start();
  app->runCommand("onDocSettings");
  QWidget* dialog = open(*app, FlowDialog::DocSettings);
  ASSERT_TRUE(dialog);
  auto* base = part<QLineEdit>(dialog, "baseSize");
  auto* apply = part<QPushButton>(dialog, "apply");
  base->setText("3");
  EXPECT_FALSE(apply->isEnabled());
  base->setText("16");
  part<ChoiceRow>(dialog, "perspective")->button("iso")->click();
  part<ChoiceRow>(dialog, "role")->button("tile")->click();
  EXPECT_NE(labelTexts(dialog).find("Isometric artwork"), std::string::npos);
  apply->click();
  EXPECT_FALSE(open(*app, FlowDialog::DocSettings));
  const DocumentMeta& meta = active().editor->doc().meta;
  EXPECT_EQ(meta.perspective, "iso");
  EXPECT_EQ(meta.role, "tile");
  EXPECT_EQ(meta.baseSize, 16);

  app->runCommand("onDocSettings");
  dialog = open(*app, FlowDialog::DocSettings);
  EXPECT_EQ(part<QLineEdit>(dialog, "baseSize")->text(), "16") << "starts from the document";
  part<QLineEdit>(dialog, "baseSize")->setText("");
  part<ChoiceRow>(dialog, "perspective")->button("unset")->click();
  part<QPushButton>(dialog, "apply")->click();
  EXPECT_FALSE(active().editor->doc().meta.baseSize);
  EXPECT_FALSE(active().editor->doc().meta.perspective);
  EXPECT_EQ(active().editor->doc().meta.role, "tile");
}

TEST_F(AppTest, TheAutotileTemplateOpensANewTab) {
  start();
  app->runCommand("onNewAutotileTemplate");
  QWidget* dialog = open(*app, FlowDialog::AutotileTemplate);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(app->modalOpen()) << "the template dialog leaves the shortcuts on";
  auto* tile = part<Stepper>(dialog, "tile");
  for (int i = 0; i < 30; ++i) tile->plusButton()->click();
  EXPECT_EQ(tile->value(), 66);
  EXPECT_NE(labelTexts(dialog).find("New 132×198 px document"), std::string::npos)
      << labelTexts(dialog);
  static_cast<ConfirmDialog*>(dialog)->actionButton("Create")->click();
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  EXPECT_EQ(active().editor->doc().width, 132);
  EXPECT_EQ(active().editor->doc().slices.at(0).name, "autotile");
}

TEST_F(AppTest, TheTerrainDialogGrowsASmallCanvasFirst) {
  start(R"({"ui.language": "en", "doc.newWidth": 32, "doc.newHeight": 48})");
  app->dialogFlows().openTerrainLayer();
  QWidget* dialog = open(*app, FlowDialog::TerrainLayer);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(part<QComboBox>(dialog, "baseLayer")->count(), 1);
  EXPECT_TRUE(part<QLineEdit>(dialog, "canvasW")->isVisibleTo(dialog))
      << "2 × 3 cells leave no room";
  EXPECT_TRUE(part(dialog, "emptyBase")->isVisibleTo(dialog));
  EXPECT_FALSE(part(dialog, "offCanvas")->isVisibleTo(dialog));
  part<QLineEdit>(dialog, "posX")->setText("-2");
  EXPECT_TRUE(part(dialog, "offCanvas")->isVisibleTo(dialog));
  EXPECT_TRUE(part<QPushButton>(dialog, "create")->isEnabled()) << "off the canvas, still allowed";
  part<QLineEdit>(dialog, "posX")->setText("0");
  part<QPushButton>(dialog, "create")->click();
  EXPECT_FALSE(open(*app, FlowDialog::TerrainLayer));
  const Document& doc = active().editor->doc();
  EXPECT_EQ(doc.width, 128);
  EXPECT_EQ(doc.height, 128);
  ASSERT_EQ(doc.layers.size(), 2u);
  EXPECT_EQ(doc.layers[1].kind, LayerKind::Terrain);
  EXPECT_EQ(doc.layers[1].terrain->baseLayerId, doc.layers[0].id);
}

}  // namespace
}  // namespace zek::testing
