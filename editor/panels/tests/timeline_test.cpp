#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ops/apply_op.hpp"
#include "panels/testing/quiet_timeline_host.hpp"
#include "panels/tests/layer_commands_fixture.hpp"
#include "panels/timeline/badge_popovers.hpp"
#include "panels/timeline/timeline_panel.hpp"
#include "ui/widgets/slider.hpp"

namespace zek {
namespace {

using Ids = std::vector<EntityId>;

// The shell's part, kept in the fixture: the loop range, the collapsed tags, the preview row
// and the last cel range reported; playback stays stopped at 10 fps.
class Host final : public testing::QuietTimelineHost {
 public:
  Host(std::optional<TimelineLoop>& loop, std::vector<EntityId>& collapsed, const bool& preview,
       std::optional<CelRangeReport>& reported)
      : loop_(loop), collapsed_(collapsed), preview_(preview), reported_(reported) {}
  std::optional<TimelineLoop> loopRange() const override { return loop_; }
  void setLoopRange(std::optional<TimelineLoop> loop) override { loop_ = std::move(loop); }
  std::vector<EntityId> collapsedTagIds() const override { return collapsed_; }
  void setTagCollapsed(const EntityId& tagId, bool collapsed) override {
    std::erase(collapsed_, tagId);
    if (collapsed) collapsed_.push_back(tagId);
  }
  bool showPreview() const override { return preview_; }
  void celRangeChanged(std::optional<CelRangeReport> range) override {
    reported_ = std::move(range);
  }

 private:
  std::optional<TimelineLoop>& loop_;
  std::vector<EntityId>& collapsed_;
  const bool& preview_;
  std::optional<CelRangeReport>& reported_;
};

// Layers a (bottom), b and a locked c; frames f1 … f6, each cel a 1 × 1 picture of its own
// colour so that moves show in the pixels.
class TimelineTest : public LayerCommandsTest {
 protected:
  void SetUp() override {
    Layer locked = imageLayer("c");
    locked.locked = true;
    Document d = makeDocument(1, 1, {imageLayer("a"), imageLayer("b"), locked}, 6);
    d.palette.colors = {0, 0x100000ff, 0x200000ff, 0x300000ff, 0x400000ff, 0x500000ff, 0x600000ff};
    for (int f = 1; f <= 6; ++f)
      d.cels.set(celKey("a", "f" + std::to_string(f)),
                 makeCel("a", "f" + std::to_string(f),
                         std::make_shared<Bytes>(Bytes{static_cast<std::uint8_t>(f)})));
    attach(std::move(d));
  }

  void attach(Document d) {
    window.reset();
    attachDocument(std::move(d));
    timeline =
        new Timeline(commands, *c, std::make_unique<Host>(loop, collapsed, preview, reported));
    timeline->setMinimumSize(880, 420);
    window = std::make_unique<testing::PanelWindow>(timeline, QSize(900, 460));
    grid = timeline->grid();
    view = grid->viewport();
  }

  Ids frameOrder() const {
    Ids out;
    for (const Frame& f : tab->doc().frames) out.push_back(f.id);
    return out;
  }
  int pixelOf(const EntityId& layer, int frameIndex) const {
    const Cel* cel = tab->doc().cels.get(celKey(layer, tab->doc().frames[frameIndex].id));
    return cel && cel->pixels ? (*cel->pixels)[0] : 0;
  }
  const LayerRow& layerRow(const EntityId& id) const {
    return *layer_rules::findRow(c->layers(), id);
  }
  int rowOf(const EntityId& id) const {
    for (int i = 0; i < static_cast<int>(grid->rows().size()); ++i)
      if (c->layers()[grid->rows()[i].index].id == id) return i;
    return -1;
  }
  QPoint head(int column) const { return grid->headRect(column).center(); }
  QPoint cel(const EntityId& layer, int column) const {
    return grid->celRect(rowOf(layer), column).center();
  }
  // A left-button drag through the points, with the modifiers held from the second point on.
  void drag(std::vector<QPoint> path, Qt::KeyboardModifiers atRelease = Qt::NoModifier,
            Qt::KeyboardModifiers atPress = Qt::NoModifier) {
    QTest::mousePress(view, Qt::LeftButton, atPress, path.front());
    for (std::size_t i = 1; i < path.size(); ++i) testing::move(view, path[i], atRelease);
    QTest::mouseRelease(view, Qt::LeftButton, atRelease, path.back());
  }
  std::optional<std::pair<int, int>> loopIndices() const { return grid->loopIndices(); }
  void addTag(const char* name, int from, int to) {
    auto& doc = tab->doc();
    doc.tags.push_back(FrameTag{std::string("tag-") + name, name, doc.frames[from].id,
                                doc.frames[to].id, "forward", "#FF0000"});
    c->afterChange();
  }

  std::unique_ptr<testing::PanelWindow> window;
  Timeline* timeline = nullptr;
  TimelineGrid* grid = nullptr;
  QWidget* view = nullptr;
  std::optional<TimelineLoop> loop;
  std::vector<EntityId> collapsed;
  bool preview = true;
  std::optional<CelRangeReport> reported;
};

TEST_F(TimelineTest, HeadsSelectAFrameOrDragALoopRange) {
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, head(3));
  EXPECT_EQ(c->activeFrameId(), "f4");
  EXPECT_FALSE(loop);
  drag({head(1), head(2), head(3)});
  EXPECT_EQ(loop, (TimelineLoop{"f2", "f4"}));
  EXPECT_EQ(timeline->loopChip()->text(), QString::fromUtf8("loop 02\u201304"));
  EXPECT_EQ(timeline->counter()->text(), "04 / 06");
  // Inside the loop range the steps wrap within it.
  timeline->button("timeline.nextFrame")->click();
  EXPECT_EQ(c->activeFrameId(), "f2");
}

TEST_F(TimelineTest, DraggingTheLoopRangeMovesOrCopiesItsFrames) {
  loop = TimelineLoop{"f2", "f3"};
  timeline->refresh();
  // A press inside the range that moves 4 px or less is a click.
  drag({head(1), head(1) + QPoint(4, 0)});
  EXPECT_EQ(c->activeFrameId(), "f2");
  EXPECT_EQ(frameOrder(), (Ids{"f1", "f2", "f3", "f4", "f5", "f6"}));
  // Dropped at the block's own right edge: nothing moves; with Alt a copy goes there.
  drag({head(1), head(2) + QPoint(21, 0)});
  EXPECT_EQ(frameOrder(), (Ids{"f1", "f2", "f3", "f4", "f5", "f6"}));
  drag({head(1), head(5) + QPoint(21, 0)});  // past the last frame
  EXPECT_EQ(frameOrder(), (Ids{"f1", "f4", "f5", "f6", "f2", "f3"}));
  loop = TimelineLoop{"f1", "f1"};
  timeline->refresh();
  drag({head(0), head(0) + QPoint(21, 0)}, Qt::AltModifier);
  EXPECT_EQ(tab->doc().frames.size(), 7u);
  EXPECT_EQ(tab->doc().frames[0].id, "f1");
}

TEST_F(TimelineTest, FrameMovesNeverOfferAGapInsideAnotherTag) {
  addTag("walk", 2, 4);
  loop = TimelineLoop{"f1", "f1"};
  timeline->refresh();
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, head(0));
  testing::move(view, head(3));  // over the tag's middle
  const auto gap = grid->dropGap();
  ASSERT_TRUE(gap);
  EXPECT_TRUE(gap->g <= 2 || gap->g >= 5) << gap->g;
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, head(3));
}

TEST_F(TimelineTest, TagBandsSetTheLoopAndDragTheirFrames) {
  addTag("walk", 0, 1);
  const QRect band = grid->tagRect(0);
  ASSERT_FALSE(band.isEmpty());
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, band.center());
  EXPECT_EQ(loop, (TimelineLoop{"f1", "f2"}));
  loop.reset();
  // Dragged to the end: the tag's frames move as a block and the click is swallowed.
  drag({band.center(), band.center() + QPoint(40 * 5, 0)});
  EXPECT_EQ(frameOrder(), (Ids{"f3", "f4", "f5", "f6", "f1", "f2"}));
  EXPECT_FALSE(loop);
  // Collapsing folds its frames into one column; clicking its head expands it.
  c->afterChange();
  collapsed = {"tag-walk"};
  timeline->refresh();
  ASSERT_EQ(grid->columns().size(), 5u);
  EXPECT_TRUE(grid->columns()[4].collapsed);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, head(4));
  EXPECT_TRUE(collapsed.empty());
}

TEST_F(TimelineTest, PlusTagNamesTagsOverTheLoopAndOpensTheName) {
  loop = TimelineLoop{"f2", "f3"};
  timeline->refresh();
  timeline->button("timeline.addTagChip")->click();
  timeline->button("timeline.addTagChip")->click();
  ASSERT_EQ(tab->doc().tags.size(), 2u);
  EXPECT_EQ(tab->doc().tags[0].name, "tag-1");
  EXPECT_EQ(tab->doc().tags[1].name, "tag-2");
  EXPECT_EQ(tab->doc().tags[1].fromFrameId, "f2");
  QApplication::processEvents();
  ASSERT_TRUE(grid->tagRenameField());
  grid->tagRenameField()->setText("run");
  QTest::keyClick(grid->tagRenameField(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(tab->doc().tags[1].name, "run");
}

TEST_F(TimelineTest, TypedDurationsAreRoundedAndHeld) {
  struct Case {
    const char* text;
    double want;
  };
  const Case cases[] = {{"abc", 100},     {"0", 100},    {"5", 10},
                        {"20000", 10000}, {"99.6", 100}, {"250", 250}};
  for (const Case& k : cases) {
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, head(2));
    QLineEdit* field = grid->durationField();
    ASSERT_TRUE(field) << k.text;
    field->setText(k.text);
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(tab->doc().frames[2].durationMs, k.want) << k.text;
  }
  EXPECT_EQ(c->activeFrameId(), "f3");
}

TEST_F(TimelineTest, CelRangesAreSelectedOnOneRowAndMoved) {
  drag({cel("a", 1), cel("a", 2), cel("b", 3), cel("a", 3)});
  EXPECT_EQ(grid->celSpan(), (timeline::CelSpan{"a", 1, 3}));
  ASSERT_TRUE(reported);
  EXPECT_EQ(reported->frameIds, (Ids{"f2", "f3", "f4"}));
  EXPECT_EQ(timeline->celChip()->text(), QString::fromUtf8("cel 02\u201304"));
  // Moving onto another row during the selection does not change it.
  drag({cel("a", 4), cel("b", 4), cel("b", 5)});
  EXPECT_EQ(grid->celSpan(), (timeline::CelSpan{"a", 4, 4}));
  // A range dragged to layer b, the pressed cel kept under the pointer.
  drag({cel("a", 1), cel("a", 2), cel("a", 3)});
  drag({cel("a", 2), cel("b", 2), cel("b", 3)});
  EXPECT_EQ(pixelOf("b", 2), 2);
  EXPECT_EQ(pixelOf("b", 4), 4);
  EXPECT_EQ(pixelOf("a", 2), 0);
  EXPECT_EQ(grid->celSpan(), (timeline::CelSpan{"b", 2, 4}));
  // Pressing inside the range and moving 4 px or less picks the cel alone.
  drag({cel("b", 3), cel("b", 3) + QPoint(3, 3)});
  EXPECT_EQ(grid->celSpan(), (timeline::CelSpan{"b", 3, 3}));
  EXPECT_EQ(c->activeLayerId(), "b");
  EXPECT_EQ(c->activeFrameId(), "f4");
}

TEST_F(TimelineTest, ARefusedDropLeavesTheRangeWhereItWas) {
  drag({cel("a", 1), cel("a", 2)});
  drag({cel("a", 1), cel("c", 1), cel("c", 2)});
  EXPECT_EQ(pixelOf("a", 1), 2);
  EXPECT_EQ(pixelOf("c", 2), 0);
  EXPECT_EQ(grid->celSpan(), (timeline::CelSpan{"a", 1, 2}));
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back().rfind("error: ", 0), 0u);
  // Dropped at its own place without Alt: nothing is sent.
  const auto before = notices.size();
  drag({cel("a", 1), cel("a", 1) + QPoint(10, 0), cel("a", 1)});
  EXPECT_EQ(notices.size(), before);
  EXPECT_EQ(pixelOf("a", 1), 2);
}

TEST_F(TimelineTest, TheCelRangeFollowsItsFramesAndNeverPointsPastTheEnd) {
  drag({cel("a", 3), cel("a", 4)});
  c->frameActions().deleteFrame("f1");
  EXPECT_EQ(grid->celSpan(), (timeline::CelSpan{"a", 2, 3}));
  EXPECT_EQ(reported->frameIds, (Ids{"f4", "f5"}));
  c->frameActions().deleteFrames({"f5", "f6"});
  EXPECT_EQ(grid->celSpan(), std::nullopt);
  EXPECT_FALSE(reported);
  EXPECT_FALSE(timeline->celChip()->isVisible());
}

TEST_F(TimelineTest, LayerNamesDragLikeTheLayersPanel) {
  const QPoint a = grid->nameRect(rowOf("a")).center(), b = grid->nameRect(rowOf("b")).center();
  drag({a, b});
  EXPECT_EQ(tab->doc().layers[1].id, "a");
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, grid->nameRect(rowOf("b")).center());
  EXPECT_EQ(c->activeLayerId(), "b");
}

TEST_F(TimelineTest, OnlyTheCellsInViewArePainted) {
  std::vector<Layer> layers;
  for (int i = 0; i < 64; ++i) layers.push_back(imageLayer("l" + std::to_string(i)));
  attach(makeDocument(4, 4, std::move(layers), 256));
  grid->viewport()->repaint();
  const QSize size = grid->viewport()->size();
  // What is in view, one partly shown item at each end and the overscan of four on each side.
  const int cols = size.width() / 40 + 3 + 8, rows = size.height() / 38 + 3 + 8;
  EXPECT_GT(grid->paintedCels(), 0);
  EXPECT_LE(grid->paintedCels(), cols * rows);
  grid->scrollTo(40 * 200, 38 * 40);
  grid->viewport()->repaint();
  EXPECT_LE(grid->paintedCels(), cols * rows);
}

// A frame's preview shows its pixels after every change, also when the view cache draws the
// composite again in the memory it handed out before (each colour new to the palette starts
// the composites over, and nothing but the cache holds the last one).
TEST_F(TimelineTest, EachPreviewShowsItsFramesPixelsAfterEveryChange) {
  const auto shown = [&] {
    view->repaint();
    const QRect r = grid->previewRect(0);
    return view->grab().toImage().pixelColor(r.left() + 20, r.top() + 19).name().toStdString();
  };
  EXPECT_EQ(shown(), "#100000");
  for (const char* color : {"#21a36b", "#3355ff", "#21a36b", "#e04040"}) {
    ASSERT_TRUE(opOk(applyOp(*tab, {{"op", "drawShape"},
                                    {"layerId", "a"},
                                    {"shape", "rect"},
                                    {"x0", 0},
                                    {"y0", 0},
                                    {"x1", 0},
                                    {"y1", 0},
                                    {"filled", true},
                                    {"color", color},
                                    {"palette", "add"}})));
    c->afterChange();
    EXPECT_EQ(shown(), color);
  }
}

// The opacity badge: a drag sets 1 % per pixel; a press that never moved opens the popover,
// whose presets and slider set the opacity and which a press elsewhere closes.
TEST_F(TimelineTest, TheOpacityBadgeDragsOrOpensItsPopover) {
  c->layerActions().setLayerOpacity("a", 0.35);
  const int row = rowOf("a");
  const QRect badge = grid->partRect(row, RowPart::OpacityBadge);
  ASSERT_FALSE(badge.isEmpty());
  EXPECT_TRUE(grid->partRect(rowOf("b"), RowPart::OpacityBadge).isEmpty())
      << "100 % shows no badge";
  drag({badge.center(), badge.center() + QPoint(5, 0), badge.center() + QPoint(10, 0)});
  EXPECT_DOUBLE_EQ(layerRow("a").opacity, 0.45);
  EXPECT_EQ(LayerPopover::current(), nullptr) << "a drag opens nothing";

  const QPoint at = grid->partRect(row, RowPart::OpacityBadge).center();
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
  LayerPopover* popover = LayerPopover::current();
  ASSERT_NE(popover, nullptr);
  EXPECT_EQ(popover->objectName(), "opacityPopover");
  EXPECT_EQ(popover->width(), 168);
  const QPoint pointer = view->mapTo(view->window(), at);
  const auto place = timeline::opacityPopoverPlace(
      {pointer.x(), pointer.y()}, {view->window()->width(), view->window()->height()});
  EXPECT_EQ(popover->pos(), QPoint(place.x, place.y));
  auto* value = popover->findChild<QLabel*>("opacityValue");
  EXPECT_EQ(value->text(), "45%");
  auto* slider = popover->findChild<Slider*>("opacitySlider");
  EXPECT_TRUE(slider->hasFocus());
  auto* preset75 = popover->findChild<QPushButton*>("opacityPreset-75");
  preset75->click();
  EXPECT_DOUBLE_EQ(layerRow("a").opacity, 0.75);
  EXPECT_TRUE(preset75->isChecked());
  EXPECT_EQ(value->text(), "75%");
  QTest::keyClick(slider, Qt::Key_Left);
  EXPECT_DOUBLE_EQ(layerRow("a").opacity, 0.74);
  EXPECT_FALSE(preset75->isChecked());
  EXPECT_EQ(LayerPopover::current(), popover) << "presses inside it stay inside";
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cel("b", 5));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LayerPopover::current(), nullptr);
}

// Each mark, badge and button of a layer-name cell names what a click on it does; the rest of
// the cell names the row's gestures.
TEST_F(TimelineTest, TheNameCellsPartsHaveTheirTitles) {
  c->layerActions().toggleLayerClipped("b");
  c->layerActions().toggleLayerAlphaLocked("b");
  c->layerActions().setLayerOpacity("b", 0.35);
  c->layerActions().setLayerOutline("b", OutlinePatch{2, 3, "square", "outside"}, false);
  const int row = rowOf("b");
  const struct {
    RowPart part;
    const char* title;
  } cases[] = {
      {RowPart::Visibility, "Hide layer"},
      {RowPart::Lock, "Lock layer"},
      {RowPart::ClipMark, "Release clipping"},
      {RowPart::AlphaMark, "Unlock alpha"},
      {RowPart::OpacityBadge, "Opacity 35% \u2014 drag to change"},
      {RowPart::OutlineBadge, "Outline 3px \u2014 click to adjust"},
      {RowPart::Name,
       "b \u2014 double-click for properties (name renames) \u00b7 drag vertically to reorder"},
  };
  for (const auto& [part, title] : cases) {
    const QRect r = grid->partRect(row, part);
    ASSERT_FALSE(r.isEmpty()) << static_cast<int>(part);
    EXPECT_EQ(grid->titleAt(r.center()).toStdString(), title) << static_cast<int>(part);
  }
  EXPECT_EQ(grid->titleAt(grid->partRect(rowOf("c"), RowPart::Lock).center()), "Unlock layer");
}

// The outline badge opens the outline popover under it; the toggle and the editor change the
// layer's outline, and the popover goes with its layer.
TEST_F(TimelineTest, TheOutlineBadgeOpensItsPopover) {
  c->layerActions().setLayerOutline("b", OutlinePatch{2, 3, "circle", "inside"}, false);
  const EntityId active = c->activeLayerId();
  EXPECT_TRUE(grid->partRect(rowOf("a"), RowPart::OutlineBadge).isEmpty());
  const QRect badge = grid->partRect(rowOf("b"), RowPart::OutlineBadge);
  ASSERT_FALSE(badge.isEmpty());
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, badge.center());
  LayerPopover* popover = LayerPopover::current();
  ASSERT_NE(popover, nullptr);
  EXPECT_EQ(popover->objectName(), "outlinePopover");
  EXPECT_EQ(popover->width(), 268);
  EXPECT_EQ(c->activeLayerId(), active) << "the badge's click does not reach the row";
  const QRect anchor(view->mapTo(view->window(), badge.topLeft()), badge.size());
  const auto place = timeline::outlinePopoverPlace(
      {anchor.x(), anchor.y(), anchor.width(), anchor.height()},
      {popover->width(), popover->height()}, {view->window()->width(), view->window()->height()});
  EXPECT_EQ(popover->pos(), QPoint(place.x, place.y));
  auto* toggle = popover->findChild<QPushButton*>("outlineToggle");
  EXPECT_EQ(toggle->text(), "On");
  toggle->click();
  EXPECT_FALSE(layerRow("b").outline);
  EXPECT_EQ(toggle->text(), "Off");
  // A colour picked while the outline is off turns on the default outline in that colour.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  popover->findChild<QAbstractButton*>("outlineColor-4")->click();
  ASSERT_TRUE(layerRow("b").outline);
  EXPECT_EQ(layerRow("b").outline->color, 4);
  EXPECT_EQ(layerRow("b").outline->width, 1);
  EXPECT_EQ(toggle->text(), "On");
  c->layerActions().deleteLayer("b");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LayerPopover::current(), nullptr);
}

// The corner over the layer names adds layers and groups and follows the column's width.
TEST_F(TimelineTest, TheLayerCornerAddsLayersAndGroups) {
  QPushButton* addLayer = grid->addLayerButton();
  QPushButton* addGroup = grid->addGroupButton();
  EXPECT_EQ(addLayer->toolTip(), "Add layer");
  EXPECT_EQ(addGroup->toolTip(), "Add group");
  const QRect corner(0, grid->metrics().headerTop(), grid->nameWidth(), 34);
  EXPECT_TRUE(corner.contains(addLayer->geometry()));
  EXPECT_TRUE(corner.contains(addGroup->geometry()));
  const auto before = c->layers().size();
  addLayer->click();
  addGroup->click();
  ASSERT_EQ(c->layers().size(), before + 2);
  EXPECT_EQ(std::count_if(c->layers().begin(), c->layers().end(),
                          [](const LayerRow& l) { return l.kind == LayerKind::Group; }),
            1);
  // Dragging the column's handle carries the buttons along.
  const int x = grid->nameWidth() - 2, y = grid->nameRect(0).center().y();
  drag({QPoint(x, y), QPoint(x + 60, y)});
  EXPECT_EQ(grid->nameWidth(), 186 + 60);
  EXPECT_TRUE(
      QRect(0, grid->metrics().headerTop(), grid->nameWidth(), 34).contains(addLayer->geometry()));
  EXPECT_EQ(addLayer->geometry().right(), grid->nameWidth() - 9);
  EXPECT_TRUE(notices.empty());
}

TEST_F(TimelineTest, ARefusedLayerFromTheCornerShowsTheRefusal) {
  attach(documentAtPixelBudget());
  grid->addLayerButton()->click();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], kAddLayerRefusal);
  EXPECT_EQ(tab->doc().layers.size(), 1u);
  EXPECT_FALSE(tab->canUndo());
}

}  // namespace
}  // namespace zek
