// The vector overlays on the canvas widget: presses, drags and releases (with and without
// modifiers) reach the controller's sessions, and each handle shows its cursor. Events go to
// the widget under the pointer and travel on to the canvas when the overlay leaves them, as
// the window delivers them.
#include <cmath>
#include <numbers>

#include "canvas/overlays/canvas_overlays.hpp"
#include "canvas_fixture.hpp"

namespace zek {
namespace {

// A 16 × 16 canvas at zoom 10, 20 px from the view's corner: document (x, y) is widget
// (20 + 10x, 20 + 10y).
class OverlayTest : public CanvasFixture {
 protected:
  // The artboard takes 160 of the view's 400 px, so points well off the canvas still lie in the
  // view: document (26, 8) is widget (280, 100).
  OverlayTest() : CanvasFixture(16, 16) { view->resize(400, 400); }

  // Whole numbers fall on the lines between pixels and halves in their middles: at(4, 4) is widget
  // (60, 60), the top-left corner of pixel (4, 4), and at(4.5, 4.5) is its centre, (65, 65).
  static QPointF at(double x, double y) { return {kMargin + x * kZoom, kMargin + y * kZoom}; }
  // Delivers like the window: to the child under the pointer (or the one that took the press)
  // and on to its parents while ignored.
  void route(QEvent::Type type, QPointF p, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = {}) {
    // While a press is open, its widget gets the event wherever the pointer is, even outside the
    // view. Otherwise childAt() picks the visible child there, and bare canvas falls back to the
    // view itself.
    QWidget* target = grab_ ? grab_.data() : view->childAt(p.toPoint());
    if (!target) target = view.get();
    const QPointF local = target->mapFrom(view.get(), p);
    // A move without an open press is a hover and reports no held button, whatever button the
    // caller passed. A release reports none either, since Qt gives the state after the event.
    const bool hover = type == QEvent::MouseMove && !grab_;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || hover ? Qt::NoButton : Qt::MouseButtons(button);
    // Qt moves name no causing button, so a drag shows its button in the held set alone.
    QMouseEvent event(type, local, view->mapToGlobal(p),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
    // The grab changes before the event goes out. On a release, target still holds the old grab,
    // so the widget that took the press also gets its release.
    if (type == QEvent::MouseButtonPress) grab_ = target;
    if (type == QEvent::MouseButtonRelease) grab_ = nullptr;
    QApplication::sendEvent(target, &event);
  }
  // A single point makes a click: press and release with no move between them. The list must not
  // be empty, as front() and back() are read unchecked.
  void dragPath(std::vector<QPointF> points, Qt::KeyboardModifiers mods = {}) {
    route(QEvent::MouseButtonPress, points.front(), Qt::LeftButton, mods);
    for (std::size_t i = 1; i < points.size(); ++i)
      route(QEvent::MouseMove, points[i], Qt::LeftButton, mods);
    route(QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, mods);
  }
  // Call this with no press open; otherwise the move goes to the grabbing widget instead of the
  // one under the pointer.
  void hover(QPointF p, Qt::KeyboardModifiers mods = {}) {
    route(QEvent::MouseMove, p, Qt::NoButton, mods);
  }
  // Both ends are included: (4, 4, 11, 11) lights 8 × 8 pixels, whose outline runs from document 4
  // to 12. The pixels share one stroke.
  void paint(int x0, int y0, int x1, int y1) {
    controller->strokes().start();
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) controller->strokes().setPixel(x, y);
    controller->endStroke();
  }
  // The 8 × 8 block gives the sessions the bounds (4, 4) to (12, 12) with their centre at (8, 8),
  // which the numbers in the tests rest on. A failed ASSERT here leaves begin() but not the
  // calling test.
  void begin(std::string_view kind, const std::string& tool) {
    paint(4, 4, 11, 11);
    controller->setCurrentTool(tool);
    ASSERT_TRUE(controller->transformActions().beginTransform(kind));
    host->refresh();
  }
  // Needs a running transform session, because the result is dereferenced without a check.
  Quad corners() const { return *controller->transformActions().transformCorners(); }
  CanvasOverlays& overlays() { return view->overlays(); }

  // A QPointer turns null if the grabbing widget is destroyed during a drag, so route() then falls
  // back to the widget under the pointer.
  QPointer<QWidget> grab_;
};

// Corners run clockwise on screen from the top-left one. The tolerance absorbs the rounding of
// scales and sines, and the printed index tells which corner is off.
void expectQuad(const Quad& got, const Quad& want) {
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 1e-9) << k;
    EXPECT_NEAR(got[k].y, want[k].y, 1e-9) << k;
  }
}

// The frame drags are undone before the next one, so the expected quads are worked out from start
// and not from one another.
TEST_F(OverlayTest, TheTransformFrameDragsItsCornersSidesBodyPivotAndTurns) {
  begin("freeTransform", "transform");
  ASSERT_FALSE(overlays().transform().isHidden());
  const Quad start{{{4, 4}, {12, 4}, {12, 12}, {4, 12}}};
  expectQuad(corners(), start);
  // The bottom-right corner to (14, 14): uniform from the opposite corner.
  dragPath({at(12, 12), at(13, 12), at(14, 14)});
  expectQuad(corners(), {{{4, 4}, {14, 4}, {14, 14}, {4, 14}}});
  controller->undo();  // the drag was one checkpoint
  expectQuad(corners(), start);
  // The right side with Alt scales from the pivot.
  dragPath({at(12, 8), at(14, 8)}, Qt::AltModifier);
  // The pivot is at x = 8, so moving the right side from 12 to 14 stretches the half width from 4
  // to 6 and the left side goes to 8 - 6 = 2. The heights stay as they were.
  expectQuad(corners(), {{{2, 4}, {14, 4}, {14, 12}, {2, 12}}});
  controller->undo();
  // The body with Shift keeps only the larger component.
  dragPath({at(6, 6), at(9, 7)}, Qt::ShiftModifier);
  // The pointer moves by (3, 1). Shift drops the 1, so the frame shifts by 3 in x, and the pivot
  // goes along from (8, 8) to (11, 8).
  expectQuad(corners(), {{{7, 4}, {15, 4}, {15, 12}, {7, 12}}});
  EXPECT_EQ(controller->transformActions().transformPivot(), (Point{11, 8}));
  controller->undo();
  // Set outright so that the next press at (8, 8) hits the pivot, whatever the undo restored.
  controller->transformActions().setTransformPivot(8, 8);
  host->refresh();
  // The pivot snaps to half pixels.
  dragPath({at(8, 8), at(10.3, 4.8)});
  // 10.3 is nearest to 10.5 and 4.8 to 5.0 on the half-pixel steps.
  EXPECT_EQ(controller->transformActions().transformPivot(), (Point{10.5, 5}));
  controller->transformActions().setTransformPivot(8, 8);
  host->refresh();
  // A rotate area beside the top-right corner; with Shift a 30-degree sweep gives 45.
  const double r = std::hypot(5.5, 5.5), a0 = std::atan2(-5.5, 5.5), a1 = a0 + std::numbers::pi / 6;
  // The press is 1.5 px outside the corner (12, 4) on both axes and (5.5, -5.5) from the pivot, an
  // angle of -45 degrees. As y grows downwards, adding to the angle turns clockwise on screen.
  route(QEvent::MouseButtonPress, at(13.5, 2.5), Qt::LeftButton, Qt::ShiftModifier);
  route(QEvent::MouseMove, at(8 + r * std::cos(a1), 8 + r * std::sin(a1)), Qt::LeftButton,
        Qt::ShiftModifier);
  EXPECT_EQ(overlays().transform().cursorName(), "rotate");
  // This release carries no Shift, yet the quad expected below is still the snapped one: the
  // release must not recompute the angle without the modifier.
  route(QEvent::MouseButtonRelease, at(8 + r * std::cos(a1), 8 + r * std::sin(a1)));
  // Half the diagonal of the 8 × 8 frame, about 5.66. After 45 degrees the corners lie straight
  // above, right of, below and left of the pivot, and the former top-left one is on top.
  const double half = 4 * std::sqrt(2.0);
  expectQuad(corners(), {{{8, 8 - half}, {8 + half, 8}, {8, 8 + half}, {8 - half, 8}}});
}

TEST_F(OverlayTest, EachPartOfTheFrameShowsItsCursor) {
  begin("freeTransform", "transform");
  struct Case {
    QPointF p;
    std::string cursor;
  };
  // The smaller targets win over the body they lie in: (8, 8) is inside the frame but gives the
  // pivot's crosshair. (2.8, 2.8) is 1.2 px outside a corner and turns the frame, while (0.5, 15)
  // is beyond every part and gives an empty name.
  const Case cases[] = {
      {at(4, 4), "nwse-resize"}, {at(12, 4), "nesw-resize"}, {at(8, 4), "ns-resize"},
      {at(12, 8), "ew-resize"},  {at(6, 9), "move"},         {at(8, 8), "crosshair"},
      {at(2.8, 2.8), "rotate"},  {at(0.5, 15), ""},
  };
  for (const Case& c : cases) {
    hover(c.p);
    EXPECT_EQ(overlays().transform().cursorName(), c.cursor) << c.p.x() << "," << c.p.y();
  }
  // While a corner is dragged the whole overlay keeps its cursor.
  route(QEvent::MouseButtonPress, at(12, 12));
  // The same point gave "move" in the hover cases above; with the corner held, it must not.
  route(QEvent::MouseMove, at(6, 9));
  EXPECT_EQ(overlays().transform().cursorName(), "nwse-resize");
  route(QEvent::MouseMove, at(10, 10));  // a scale of 0.75
  route(QEvent::MouseButtonRelease, at(10, 10));
  // The frame now ends at (10, 10), so (9, 5) is inside it, 10 widget pixels from its top and
  // right sides.
  hover(at(9, 5));
  EXPECT_EQ(overlays().transform().cursorName(), "move") << "the body as it is now";
}

TEST_F(OverlayTest, APressBesideTheActiveFrameCommitsTheTransform) {
  begin("freeTransform", "transform");
  bool committed = false;
  struct CommitWatch : ControllerEdits {
    // Built from the controller's own parts, so the calls not overridden here still act on the
    // controller. The watch writes through a reference to the test's flag.
    CommitWatch(EditorController& c, bool& committed)
        : ControllerEdits(canvasPartsOf(c).edits), committed(committed) {}
    // commitTransform() gives back an empty optional on success, so the flag means that the commit
    // went through and not merely that it was asked for.
    void commitTransform() override {
      committed = parts_.transformActions.commitTransform() == std::nullopt;
    }
    bool& committed;
  } watch(*controller, committed);
  // The view keeps this bare pointer, so watch has to live as long as events are sent.
  view->setSessionEdits(&watch);
  dragPath({at(12, 12), at(14, 14)});
  // (1, 15) is on the canvas but outside the frame, which now spans 4 to 14, and clear of its
  // rotate areas.
  route(QEvent::MouseButtonPress, at(1, 15));
  route(QEvent::MouseButtonRelease, at(1, 15));
  EXPECT_TRUE(committed);
  EXPECT_FALSE(controller->transforms().session());
  EXPECT_TRUE(overlays().transform().isHidden());
  // The painted block ended at pixel 11. Scaled from 8 to 10 px wide it reaches pixel 13, which
  // was empty before.
  EXPECT_EQ(alphaAt(13, 13), 255) << "the committed scale";
}

// A dormant frame appears around a selection under the move tool with no session running. Its
// inside belongs to the move tool, and only a press on a handle starts a transform.
TEST_F(OverlayTest, TheDormantMoveFrameLetsPressesInsideThroughAndTransformsFromItsHandles) {
  paint(4, 4, 7, 7);
  controller->setCurrentTool("move");
  controller->selectionAndMove().setSelection(Selection::fromKeys({"4,4", "5,4", "4,5", "5,5"}));
  host->refresh();
  ASSERT_FALSE(overlays().transform().isHidden());
  EXPECT_FALSE(overlays().transform().frame()->active);
  hover(at(5, 5));
  EXPECT_EQ(overlays().transform().cursorName(), "") << "the move tool's cursor shows inside";
  // Inside: the move tool lifts the selected pixels and drops them two cells right.
  dragPath({at(4.5, 4.5), at(5.5, 4.5), at(6.5, 4.5)});
  // Puts the lifted pixels down so that alphaAt() can see them. The drag went from cell 4 to cell
  // 6, so columns 4 and 5 land on 6 and 7 and (4, 4) stays empty.
  controller->clipboardActions().commitFloating();
  host->refresh();
  EXPECT_EQ(alphaAt(4, 4), 0);
  EXPECT_EQ(alphaAt(6, 5), 255);
  EXPECT_FALSE(controller->transforms().session());
  // The frame's corner starts a free transform and resizes in the same drag.
  const Rect frame = *controller->moveActions().moveFrameBounds();
  const double right = frame.x + frame.w, bottom = frame.y + frame.h;
  // The first move must start the session and the second must carry on under the same press. The
  // end point is 2 px out on both axes, so the right and bottom sides move by 2 while the top-left
  // corner stays.
  dragPath({at(right, bottom), at(right + 1, bottom + 0.5), at(right + 2, bottom + 2)});
  ASSERT_TRUE(controller->transforms().session());
  EXPECT_EQ(controller->tools().currentTool(), "transform");
  EXPECT_TRUE(overlays().transform().frame()->active);
  expectQuad(corners(), {{{frame.x + 0.0, frame.y + 0.0},
                          {right + 2, frame.y + 0.0},
                          {right + 2, bottom + 2},
                          {frame.x + 0.0, bottom + 2}}});
}

TEST_F(OverlayTest, PinsAreAddedByAPressAndDraggedByTheirHandles) {
  begin("puppet", "puppet");
  ASSERT_FALSE(overlays().pins().isHidden());
  // A click on an empty place adds a pin at the exact pointer position; pins do not snap to
  // pixels.
  dragPath({at(6.3, 6.7)});
  dragPath({at(10, 10)});
  ASSERT_EQ(controller->transformActions().puppetPins()->size(), 2u);
  EXPECT_EQ(controller->transformActions().puppetPins()->at(0).src, (Point{6.3, 6.7}));
  hover(at(10.2, 10.2));
  EXPECT_EQ(overlays().pins().cursorName(), "grab");
  // The press is 0.2 px off the pin on both axes, within its handle, so it takes hold of the pin
  // instead of adding a third.
  route(QEvent::MouseButtonPress, at(10.2, 10.2));
  EXPECT_EQ(overlays().pins().cursorName(), "grabbing");
  route(QEvent::MouseMove, at(12.5, 9));
  route(QEvent::MouseButtonRelease, at(12.5, 9));
  ASSERT_EQ(controller->transformActions().puppetPins()->size(), 2u) << "a drag adds no pin";
  EXPECT_EQ(controller->transformActions().puppetPins()->at(1).src, (Point{10, 10}));
  // The pin goes to the pointer itself: the 0.2 px offset of the press is not kept, which would
  // have given (12.3, 8.8). src stays as the rest position and dst alone moves.
  EXPECT_EQ(controller->transformActions().puppetPins()->at(1).dst, (Point{12.5, 9}));
}

TEST_F(OverlayTest, MeshAnchorsDragTogetherAfterAShiftOrMarqueeSelection) {
  begin("mesh", "mesh");
  ASSERT_FALSE(overlays().mesh().isHidden());
  // Looks the mesh up anew at each call, so the tests see the anchors as they are after the latest
  // edit or undo.
  const auto anchor = [&](int i) {
    return controller->transforms().meshData()->anchors.at(static_cast<std::size_t>(i));
  };
  // The starting mesh has 3 × 3 anchors numbered row by row: 0 is (4, 4), 1 is (8, 4), 4 is the
  // centre and 8 is (12, 12).
  ASSERT_EQ(anchor(4), (Point{8, 8}));
  // One anchor.
  dragPath({at(8, 8), at(9, 8.5)});
  EXPECT_EQ(anchor(4), (Point{9, 8.5}));
  controller->undo();
  // Shift toggles anchors in the set without moving them; a drag of one moves them all.
  host->refresh();
  dragPath({at(4, 4)}, Qt::ShiftModifier);
  // Anchor 4 is still selected from the plain drag above, because the undo took back its position
  // but not the selection.
  EXPECT_EQ(overlays().mesh().selected(), (std::set<int>{0, 4}));
  dragPath({at(8, 8)}, Qt::ShiftModifier);
  dragPath({at(8, 4)}, Qt::ShiftModifier);
  // The Shift click on 4 took it out again and the one on 1 put that in.
  EXPECT_EQ(overlays().mesh().selected(), (std::set<int>{0, 1}));
  dragPath({at(8, 4), at(8, 5)});
  EXPECT_EQ(anchor(0), (Point{4, 5}));
  EXPECT_EQ(anchor(1), (Point{8, 5}));
  // The unselected centre stays where it is while 0 and 1 both move down by 1.
  EXPECT_EQ(anchor(4), (Point{8, 8}));
  // A marquee from an empty place selects what it covers; Shift adds to the set.
  dragPath({at(13, 13), at(10, 10)});
  // The marquee is drawn up and to the left, so its corners must be put in order first. It spans
  // 10 to 13 and covers just (12, 12), and without Shift it replaces the earlier set.
  EXPECT_EQ(overlays().mesh().selected(), (std::set<int>{8}));
  dragPath({at(13, 2), at(11, 9)}, Qt::ShiftModifier);
  // This one spans x 11 to 13 and y 2 to 9, which covers anchors 2 at (12, 4) and 5 at (12, 8).
  EXPECT_EQ(overlays().mesh().selected(), (std::set<int>{2, 5, 8}));
}

TEST_F(OverlayTest, MeshEdgesSplitOnAPressAndDeleteTheirLineWithAlt) {
  begin("mesh", "mesh");
  hover(at(6, 4));
  EXPECT_EQ(overlays().mesh().cursorName(), "copy");
  hover(at(8, 8));
  EXPECT_EQ(overlays().mesh().cursorName(), "grab");
  // The top edge of the first column at a quarter: a new column line at x = 5.
  dragPath({at(5, 4.2)});
  ASSERT_EQ(controller->transforms().meshData()->cols, 3);
  // The new anchor lies on the edge itself, a quarter of the way from 4 to 8. The press was 0.2 px
  // below it, and that offset is dropped.
  EXPECT_EQ(controller->transforms().meshData()->anchors.at(1), (Point{5, 4}));
  // Alt on the new inner line's edge deletes it; on a border edge the controller decides.
  dragPath({at(5, 6)}, Qt::AltModifier);
  EXPECT_EQ(controller->transforms().meshData()->cols, 2);
  // x = 4 is the left border of the mesh. The press must leave both columns in place.
  dragPath({at(4, 6)}, Qt::AltModifier);
  EXPECT_EQ(controller->transforms().meshData()->cols, 2);
}

TEST_F(OverlayTest, BezierMeshHandlesDragThroughTheController) {
  begin("bezierMesh", "mesh");
  // Copied before the drag, so the press position does not depend on mesh data that the drag
  // changes. The handle rests a third of the way along the 4 px edge, at x = 5.33.
  const HandlePair first = controller->transforms().meshData()->hEdges->front();
  ASSERT_EQ(first.h1, (Point{4 + 4.0 / 3, 4}));
  dragPath({at(first.h1.x, first.h1.y), at(5.5, 2)});
  EXPECT_EQ(controller->transforms().meshData()->hEdges->front().h1, (Point{5.5, 2}));
}

TEST_F(OverlayTest, PathPointsAreWholePixelsAddedDraggedAndRemovedByAContextClick) {
  paint(2, 2, 3, 3);
  // A tween path runs between two frames, so a second one is needed before the session can begin.
  controller->frameActions().addFrame(100);
  const auto frames = controller->view()->frames;
  ASSERT_TRUE(controller->tweenSessionActions().beginTweenPathSession(controller->activeLayerId(),
                                                                      frames[0].id, frames[1].id));
  host->refresh();
  ASSERT_FALSE(overlays().path().isHidden());
  // The session may begin with points of its own, so the checks compare against this count.
  const std::size_t first = controller->tweenSessions().path->points.size();
  dragPath({at(9.4, 6.6)});
  ASSERT_EQ(controller->tweenSessions().path->points.size(), first + 1);
  // 9.4 rounds down to 9 and 6.6 up to 7.
  EXPECT_EQ(controller->tweenSessions().path->points.back(), (Point{9, 7}));
  dragPath({at(9, 7), at(12.6, 3.2)});
  EXPECT_EQ(controller->tweenSessions().path->points.back(), (Point{13, 3}));
  EXPECT_EQ(controller->tweenSessions().path->points.size(), first + 1);
  route(QEvent::MouseButtonPress, at(1, 1), Qt::RightButton);
  route(QEvent::MouseButtonRelease, at(1, 1), Qt::RightButton);
  // Qt makes context menu events from platform input, not from mouse events sent by hand, so the
  // test sends one itself after the right click.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at(1, 1).toPoint(),
                         view->mapToGlobal(at(1, 1).toPoint()));
  QApplication::sendEvent(view->childAt(at(1, 1).toPoint()), &menu);
  // Accepting the event keeps it from travelling on to the canvas below.
  EXPECT_TRUE(menu.isAccepted());
  EXPECT_EQ(controller->tweenSessions().path->points.size(), first);
}

// The shell's drafts: the test stands in for it, feeding back what the overlay reports.
class ShellDraftTest : public OverlayTest, public CanvasWindow {
 protected:
  // The decor is built from the members whenever the host asks, so a value assigned in a test
  // shows after the next refresh. The overlays' reports come back through setCanvasWindow(this)
  // and change the same members.
  ShellDraftTest() {
    host->setDecor([this] {
      CanvasDecor decor;
      decor.resizeDraft = resize;
      decor.underlayRect = underlay;
      return decor;
    });
    view->setCanvasWindow(this);
  }
  void setResizeDraft(const ResizeBounds& b) override { resize = b; }
  void setUnderlayRect(const DocRect& r) override { underlay = r; }
  // Without a rectangle the next decor has no underlay to place, which hides the overlay.
  void underlayAdjusted() override { underlay.reset(); }
  std::optional<ResizeBounds> resize;
  std::optional<DocRect> underlay;
};

TEST_F(ShellDraftTest, TheResizeFrameMovesWholePixelsInStepsOfEightWithShiftAndWithinBounds) {
  resize = ResizeBounds{0, 0, 16, 16};
  host->refresh();
  struct Case {
    QPointF from, to;
    Qt::KeyboardModifiers mods;
    ResizeBounds want;
  };
  // The cases build on one another: each press is on the frame as the one before left it. (11, 16)
  // is the middle of the bottom side once x runs from -2 to 24. Shift rounds the edge's position
  // and not the distance moved: 19 goes to 24, not to 27.
  const Case cases[] = {
      {at(16, 8), at(19.4, 8), {}, {0, 0, 19, 16}},               // "e"
      {at(19, 8), at(26, 8), Qt::ShiftModifier, {0, 0, 24, 16}},  // 26 rounds to 24
      {at(24, 8), at(25, 8), Qt::ShiftModifier, {0, 0, 24, 16}},  // no change: no call
      {at(0, 0), at(-2, -3), {}, {-2, -3, 24, 16}},               // "nw"
      {at(11, 16), at(11, 17), {}, {-2, -3, 24, 17}},             // "s"
      {at(-2, 7), at(40, 7), {}, {23, -3, 24, 17}},               // "w" stops at width 1
  };
  for (const Case& c : cases) {
    dragPath({c.from, c.to}, c.mods);
    ASSERT_TRUE(resize);
    EXPECT_EQ(*resize, c.want) << c.from.x() << "," << c.from.y();
  }
  resize = ResizeBounds{0, 0, 16, 16};
  host->refresh();
  // The pointer ends at widget x = 3020, far outside the view, and reaches the overlay through the
  // grab.
  dragPath({at(16, 8), at(300, 8)});
  EXPECT_EQ(resize->x1, 200) << "at most 200";
  resize = ResizeBounds{0, 0, 16, 16};
  host->refresh();
  const std::pair<QPointF, std::string> cursors[] = {{at(0, 0), "nwse-resize"},
                                                     {at(8, 0), "ns-resize"},
                                                     {at(16, 0), "nesw-resize"},
                                                     {at(16, 8), "ew-resize"},
                                                     {at(16, 16), "nwse-resize"},
                                                     {at(0, 16), "nesw-resize"},
                                                     {at(5, 5), ""}};
  for (const auto& [p, cursor] : cursors) {
    hover(p);
    EXPECT_EQ(overlays().resize().cursorName(), cursor) << p.x() << "," << p.y();
  }
  // With the pen chosen, a drag that got through to the canvas would paint pixel (5, 5).
  controller->setCurrentTool("pen");
  host->refresh();
  dragPath({at(5, 5), at(6, 5)});
  EXPECT_EQ(alphaAt(5, 5), 0) << "the canvas gets no presses";
}

TEST_F(ShellDraftTest, TheReferenceFrameMovesAndScalesKeepingItsAspect) {
  underlay = DocRect{2, 2, 8, 4};
  controller->setCurrentTool("pen");
  host->refresh();
  ASSERT_FALSE(overlays().underlay().isHidden());
  dragPath({at(5, 3), at(6.5, 5)});  // the frame
  // The drag of (1.5, 2) is added without rounding: the reference picture may lie between pixels.
  EXPECT_EQ(*underlay, (DocRect{3.5, 4, 8, 4}));
  dragPath({at(11.5, 8), at(15.5, 8)});  // "se": 4 px wider keeps 2 : 1
  // The corner was at (3.5 + 8, 4 + 4). The width grows from 8 to 12, and the height follows to 6
  // though the pointer did not move in y.
  EXPECT_EQ(*underlay, (DocRect{3.5, 4, 12, 6}));
  // The pointer would make the width 0 - 3.5, so it stops at 1 and the height at half of that.
  dragPath({at(15.5, 10), at(0, 10)});  // far past the opposite corner: one pixel
  EXPECT_EQ(*underlay, (DocRect{3.5, 4, 1, 0.5})) << "the top-left corner stays";
  hover(at(underlay->x, underlay->y));
  EXPECT_EQ(overlays().underlay().cursorName(), "nwse-resize");
  dragPath({at(1, 14), at(2, 14)});
  EXPECT_EQ(alphaAt(1, 14), 0) << "the shield swallows presses";
  // Qt makes double clicks from platform presses, so this one is sent by hand, straight to the
  // overlay.
  QMouseEvent twice(QEvent::MouseButtonDblClick, at(1, 14), view->mapToGlobal(at(1, 14)),
                    Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(&overlays().underlay(), &twice);
  EXPECT_FALSE(underlay) << "a double click ends positioning";
  EXPECT_TRUE(overlays().underlay().isHidden());
}

TEST(OverlayCursors, NamesGiveTheirShapesAndTheRotatePicture) {
  // A cursor with a picture needs a running QGuiApplication, so the app comes first.
  canvasTestApp();
  const std::pair<std::string_view, Qt::CursorShape> shapes[] = {
      {"grab", Qt::OpenHandCursor},         {"grabbing", Qt::ClosedHandCursor},
      {"move", Qt::SizeAllCursor},          {"crosshair", Qt::CrossCursor},
      {"copy", Qt::DragCopyCursor},         {"ew-resize", Qt::SizeHorCursor},
      {"nwse-resize", Qt::SizeFDiagCursor}, {"nesw-resize", Qt::SizeBDiagCursor},
      {"ns-resize", Qt::SizeVerCursor},     {"nonsense", Qt::ArrowCursor}};
  for (const auto& [name, shape] : shapes) EXPECT_EQ(overlayCursor(name).shape(), shape) << name;
  const QCursor rotate = overlayCursor("rotate");
  EXPECT_EQ(rotate.shape(), Qt::BitmapCursor);
  // The hot spot is the centre of the 18 × 18 picture, so the arc surrounds the point that is
  // pressed.
  EXPECT_EQ(rotate.hotSpot(), QPoint(9, 9));
  const QImage picture = rotateCursorPicture();
  EXPECT_EQ(picture.size(), QSize(18, 18));
  EXPECT_GT(qAlpha(picture.pixel(9, 3)), 0) << "the arc passes over the top";
}

}  // namespace
}  // namespace zek
