// The canvas's input rules in canvas points, against a log of the edits and requests they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "canvas/cursors/cursor_rules.hpp"
#include "canvas/input/canvas_gestures.hpp"
#include "canvas/input/canvas_menu.hpp"
#include "core/tests/extreme_slices.hpp"

namespace zek {
namespace {

// Sends press, move and release events to CanvasGestures and compares the calls that come out, in
// order, with literal lists. The fixture passes its scene on through setContext, and the tests do
// so again after changing it, before the next event. GestureLog only records: no call alters the
// scene, so a second drag in a test meets the same selection, slices or floating pixels as the
// first. Cursor, menu and slice rules are called directly. With D canvas points to a document
// pixel, the 8 × 8 canvas spans 0 to 80 and cell 3 has its centre at 35.
constexpr int D = 10;

// What the gestures call, written down in order.
struct GestureLog : CanvasEdits, CanvasWindow {
  static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  void startStroke() override { log.push_back("start"); }
  // The cell is logged as it arrives, so a test can see 8,0 on a canvas whose last column is 7.
  void drawPixel(int x, int y, bool erase, bool) override {
    log.push_back((erase ? "erase " : "draw ") + std::to_string(x) + "," + std::to_string(y));
  }
  void endStroke() override { log.push_back("end"); }
  void pickColor(int x, int y) override { log.push_back("pick " + xy(x, y)); }
  // The line pattern is left out of the text, so expectations on shapes cover just the two
  // corners.
  void drawShape(int x0, int y0, int x1, int y1, const std::optional<LinePattern>&) override {
    log.push_back("shape " + xy(x0, y0) + " " + xy(x1, y1));
  }
  void selectSimilar(int x, int y, SelectionMode) override { log.push_back("similar " + xy(x, y)); }
  void previewSimilar(int, int, SelectionMode, double t) override {
    log.push_back("preview " + std::to_string(int(t)));
  }
  void commitSimilarPreview() override { log.push_back("commit preview"); }
  void cancelSimilarPreview() override { log.push_back("cancel preview"); }
  // No selection and an empty one both read "select 0"; otherwise the log keeps how many cells
  // there are, not which.
  void setSelection(std::optional<Selection> s) override {
    log.push_back("select " + std::to_string(s ? s->size() : 0));
  }
  void clearSelection() override { log.push_back("deselect"); }
  // Only an explicit false for all adds "active"; true and an absent value read the same. The
  // fixed answer (1, 1) is the origin that the following floats count from, so a drag by (1, 0)
  // must log "float 2,1".
  std::optional<PixelPoint> beginMove(int x, int y, bool, std::optional<bool> all) override {
    log.push_back("lift " + xy(x, y) + (all == false ? " active" : ""));
    return PixelPoint{1, 1};
  }
  void moveFloating(int x, int y) override { log.push_back("float " + xy(x, y)); }
  void commitFloating() override { log.push_back("commit"); }
  // The centre arrives in doubled coordinates: an axis at x = 4 reads 8. int() drops any fraction.
  void moveSymmetryCenter(double ax2, double by2) override {
    log.push_back("axis " + xy(int(ax2), int(by2)));
  }
  void updateSlice(const EntityId& id, const Rect& r) override {
    log.push_back("slice " + id + " " + xy(r.x, r.y) + " " + xy(r.w, r.h));
  }
  void createSlice(const Rect& r) override { log.push_back("new slice " + xy(r.w, r.h)); }
  void sampleScreen() override { log.push_back("screen"); }
  std::vector<std::string> log;
};

// Fixture with an 8 × 8 scene and one gestures object that lives through the whole test, so a
// gesture left open by one drag would show in the next.
class GesturesTest : public ::testing::Test {
 protected:
  GesturesTest() { scene.width = scene.height = 8; }
  static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  // Syncs the whole scene, so fields a test set just before the call are passed on as well.
  void tool(std::string name) {
    scene.currentTool = std::move(name);
    sync();
  }
  void sync() { gestures.setContext(scene, look, D); }
  // Canvas points at cell centres unless given exactly.
  PointerEvent at(double x, double y, Modifiers mods = {}, PointerButton b = PointerButton::Left) {
    return {x, y, b, mods};
  }
  // Needs at least one point. A single point makes a click: press and release with no move
  // between. With more points the last one gets both a move and the release.
  void drag(std::vector<std::pair<double, double>> points, Modifiers mods = {}) {
    gestures.press(at(points[0].first, points[0].second, mods));
    for (std::size_t i = 1; i < points.size(); ++i)
      gestures.move(at(points[i].first, points[i].second, mods));
    gestures.release(at(points.back().first, points.back().second, mods));
  }

  CanvasScene scene;
  CanvasLook look;
  GestureLog calls;
  // One object serves as edits and as window, so both kinds of call share a single order in the
  // log. It is declared above and therefore built before gestures and destroyed after it.
  CanvasGestures gestures{calls, calls};
  std::vector<std::string>& log = calls.log;
};

TEST_F(GesturesTest, PenStrokesEndOnLeavingUnlessTheCanvasWraps) {
  tool("pen");
  // x = 95 is cell 9, past the last column, and ends the stroke. Coming back to (1, 1) with the
  // button still down draws nothing, and the release adds no second "end".
  drag({{5, 5}, {15, 5}, {95, 5}, {15, 15}});
  EXPECT_EQ(log, (std::vector<std::string>{"start", "draw 0,0", "draw 1,0", "end"}));
  log.clear();
  scene.tile = TileMode::X;
  sync();
  // With wrapping in x, leaving at the right goes on with the stroke. The cell is handed over as
  // 8, not wrapped to 0.
  drag({{75, 5}, {85, 5}});
  EXPECT_EQ(log, (std::vector<std::string>{"start", "draw 7,0", "draw 8,0", "end"}));
}

TEST_F(GesturesTest, PenRightButtonFollowsTheSetting) {
  tool("pen");
  struct Case {
    std::string setting;
    std::vector<std::string> expected;
    bool menu;
  };
  // The eyedropper picks once, at the pressed cell, and not again for the move; the eraser runs a
  // full stroke. Only "menu" makes no edit and leaves the canvas menu with entries.
  const Case cases[] = {{"menu", {}, true},
                        {"eyedropper", {"pick 2,3"}, false},
                        {"eraser", {"start", "erase 2,3", "erase 3,3", "end"}, false}};
  for (const Case& c : cases) {
    log.clear();
    scene.penRightClick = c.setting;
    sync();
    gestures.press(at(25, 35, {}, PointerButton::Right));
    // This move carries the default left button, yet the eraser row still erases: the button of
    // the press decides for the whole stroke.
    gestures.move(at(35, 35));
    gestures.release(at(35, 35, {}, PointerButton::Right));
    EXPECT_EQ(log, c.expected) << c.setting;
    EXPECT_EQ(!canvasMenu(scene, {3, 3}, false).empty(), c.menu) << c.setting;
  }
}

TEST_F(GesturesTest, WandClickSelectsADragPreviewsAndLeavingCancels) {
  tool("select-wand");
  // Two points of travel still count as a click, so there is no preview.
  drag({{25, 25}, {27, 25}});
  EXPECT_EQ(log, (std::vector<std::string>{"similar 2,2"}));
  log.clear();
  drag({{25, 25}, {35, 25}});  // 10 screen pixels: tolerance 6
  EXPECT_EQ(log, (std::vector<std::string>{"preview 6", "commit preview"}));
  log.clear();
  gestures.press(at(25, 25));
  // Ten points downwards give the same tolerance as ten to the right. The next move reaches row 9,
  // off the canvas, and drops the preview without a commit.
  gestures.move(at(25, 35));
  gestures.move(at(25, 95));
  EXPECT_EQ(log, (std::vector<std::string>{"preview 6", "cancel preview"}));
}

TEST_F(GesturesTest, ShapeDraftsAreCancelledByTheRightButtonWithoutAMenu) {
  tool("rect");
  gestures.press(at(5, 5));
  gestures.move(at(95, 95));  // tracked outside the canvas, clamped
  ASSERT_TRUE(gestures.state().shape);
  EXPECT_EQ(gestures.state().shape->cursor, (PixelPoint{7, 7}));
  // The right press only discards the draft. The suppress flag keeps that same press from opening
  // a menu, and the empty log shows that no shape was drawn.
  gestures.press(at(95, 95, {}, PointerButton::Right));
  EXPECT_FALSE(gestures.state().shape);
  EXPECT_TRUE(gestures.takeSuppressMenu());
  EXPECT_TRUE(log.empty());
  drag({{5, 5}, {35, 25}});
  EXPECT_EQ(log, (std::vector<std::string>{"shape 0,0 3,2"}));
}

TEST_F(GesturesTest, PolylineClickOnItsLastPointEndsWithoutDrawing) {
  tool("polyline");
  // The first click only sets the starting point, the second draws the segment to (4, 0), and the
  // third lands on the point already reached and closes the polyline.
  drag({{5, 5}});
  drag({{45, 5}});
  drag({{45, 5}});
  EXPECT_EQ(log, (std::vector<std::string>{"shape 0,0 4,0"}));
  EXPECT_FALSE(gestures.state().polyline);
}

TEST_F(GesturesTest, SelectionToolsDeselectOnAClickAndLiftOnADrag) {
  tool("select-rect");
  Selection s;
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) s.add(x, y);
  scene.selection = s;
  sync();
  // A click inside the selection must not lift it: the lift waits for a move.
  drag({{25, 25}});
  EXPECT_EQ(log, (std::vector<std::string>{"deselect"}));
  log.clear();
  // The lift names the pressed cell, and the float is the answered origin (1, 1) plus the drag of
  // (1, 0). The release commits nothing, so the pixels stay floating.
  drag({{25, 25}, {35, 25}});
  EXPECT_EQ(log, (std::vector<std::string>{"lift 2,2 active", "float 2,1"}));
  log.clear();
  drag({{5, 5}, {15, 15}}, {.shift = true});  // add mode: a new draft of 2 × 2
  EXPECT_EQ(log, (std::vector<std::string>{"select 8"}));
}

TEST_F(GesturesTest, AxisGrabMovesTheCentreAndSlicesComeFirst) {
  tool("pen");
  scene.symmetry = Symmetry{8, 8, {"x"}};  // vertical axis at x = 4 (40 canvas points)
  sync();
  // The press at 42 is two points off the axis and still grabs it, so the pen draws nothing.
  // Doubled, 42 points are 8.4 and 61 points 12.2, logged as 8 and 12; the 3 is y = 1.5 doubled.
  // The press reports a position before any move.
  drag({{42, 15}, {61, 15}});
  EXPECT_EQ(log, (std::vector<std::string>{"axis 8,3", "axis 12,3"}));
  log.clear();
  Slice slice;
  slice.id = "slice-a";
  slice.x = 3, slice.y = 1, slice.w = 2, slice.h = 2;
  scene.slices = {slice};
  tool("slice");
  // The press is the one that grabbed the axis above. With the slice tool it takes the slice
  // instead, and the size stays 2 × 2.
  drag({{42, 15}, {62, 35}});  // moves the slice under the press by (2, 2)
  EXPECT_EQ(log, (std::vector<std::string>{"slice slice-a 5,3 2,2"}));
  log.clear();
  // Both end cells count: columns 0 to 2 and rows 5 to 7 make 3 × 3.
  drag({{5, 55}, {25, 75}});
  EXPECT_EQ(log, (std::vector<std::string>{"new slice 3,3"}));
}

// Slices anywhere an int reaches: their handles, the cells inside, a move from a cell of the
// canvas and a resize (the side under the pointer follows; a side that would leave the slice
// wider than an int is the far one, pulled in).
TEST_F(GesturesTest, SlicesAtTheEndsOfAnIntAreHitMovedAndResized) {
  using I = std::int64_t;
  constexpr I lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  tool("slice");
  for (const test::ExtremeSlice& row : test::extremeSlices()) {
    const Slice& s = row.slice;
    // The sides are exclusive and summed in 64 bits, because x + w can pass the largest int.
    const I right = I{s.x} + s.w, bottom = I{s.y} + s.h;
    const std::string name = s.name;
    EXPECT_EQ(sliceHandleAt(s, D, double(s.x) * D, double(s.y) * D), "nw") << name;
    // The pointer is six points beyond the corner on both axes, so the handle has to reach outside
    // the slice.
    if (s.w > 1 && s.h > 1)
      EXPECT_EQ(sliceHandleAt(s, D, double(right) * D + 6, double(bottom) * D + 6), "se") << name;

    // The cell of the slice nearest the canvas's first, the cells just outside it.
    const PixelPoint in{int(std::clamp<I>(0, s.x, right - 1)),
                        int(std::clamp<I>(0, s.y, bottom - 1))};
    GestureState g;
    // The neighbours are clamped to what an int holds. If the slice starts at lo there is no cell
    // to its left, and the clamp gives its own first column, which is inside. Likewise row hi is
    // inside only when the exclusive bottom lies beyond hi.
    for (const auto& [cell, inside] : {std::pair<PixelPoint, bool>{in, true},
                                       {{s.x, s.y}, true},
                                       {{int(std::max(lo, I{s.x} - 1)), in.y}, s.x == lo},
                                       {{in.x, int(std::min(hi, bottom))}, bottom > hi}}) {
      EXPECT_EQ(sliceHolds(s, cell), inside) << name << " " << xy(cell.x, cell.y);
      g.hover = cell;
      scene.slices = {s};
      EXPECT_EQ(canvasCursor(scene, g), inside ? CanvasCursor::Move : CanvasCursor::Crosshair)
          << name;
    }

    sync();
    const auto onCanvas = [&](I x, I y) { return x >= 0 && x < 8 && y >= 0 && y < 8; };
    for (const int by : {3, -3}) {
      // Both ends of the drag must be on the canvas, which also keeps s.x + by within an int:
      // moving by -3 needs in.x of at least 3, and then in.x is s.x itself; moving by 3 needs in.x
      // of at most 4, and s.x is never larger. The same holds for y.
      if (!onCanvas(in.x, in.y) || !sliceHolds(s, in) || !onCanvas(in.x + by, in.y + by)) continue;
      log.clear();
      drag({{in.x * double(D) + 5, in.y * double(D) + 5},
            {(in.x + by) * double(D) + 5, (in.y + by) * double(D) + 5}});
      EXPECT_EQ(log, (std::vector<std::string>{"slice " + s.id + " " + xy(s.x + by, s.y + by) +
                                               " " + xy(s.w, s.h)}))
          << name << " by " << by;
    }

    const Rect start{s.x, s.y, s.w, s.h};
    for (const char* handle : {"nw", "n", "ne", "e", "se", "s", "sw", "w"}) {
      const Rect r = resizeSliceRect(start, handle, {0, 0});
      // Checks one axis of a resize towards cell 0. A handle that does not name a side of this
      // axis must leave position and size alone.
      const auto axis = [&](int from, int size, int got, int gotSize, char low, char high) {
        const std::string_view h(handle);
        const bool moves = h.find(low) != h.npos || h.find(high) != h.npos;
        if (!moves) return got == from && gotSize == size;
        // The cell that should stay put is the last one when the low side is dragged and the first
        // one otherwise. With x = 2 and w = 4, dragging "w" keeps cell 5 and dragging "e" keeps
        // cell 2.
        const I kept = h.find(low) != h.npos ? I{from} + size - 1 : from;
        const bool holdsPointer = got <= 0 && 0 < I{got} + gotSize;
        const bool holdsKept = got <= kept && kept < I{got} + gotSize;
        // The pointer's cell must be covered in every case; the kept cell may be lost only when
        // the size has reached the largest int.
        return holdsPointer && gotSize >= 1 && (holdsKept || gotSize == hi);
      };
      EXPECT_TRUE(axis(s.x, s.w, r.x, r.w, 'w', 'e') && axis(s.y, s.h, r.y, r.h, 'n', 's'))
          << name << " " << handle << " " << xy(r.x, r.y) << " " << xy(r.w, r.h);
    }
  }
  // From lo to 0 there are 2147483649 cells, two more than an int can count. The far side is
  // pulled in to 1 - hi, so that hi cells end exactly at cell 0.
  EXPECT_EQ(resizeSliceRect({int(lo), int(lo), int(hi), int(hi)}, "se", {0, 0}),
            (Rect{int(1 - hi), int(1 - hi), int(hi), int(hi)}));
}

TEST_F(GesturesTest, FloatingPixelsDragOrCommit) {
  tool("pen");
  FloatingPixels f;
  f.x = 6, f.y = 6, f.width = 4, f.height = 4;
  scene.floating = f;
  sync();
  // The pixels cover cells 6 to 9, so the press at cell 8 hits them although the canvas ends at 7.
  // One cell of travel takes the origin from 6 to 7.
  drag({{85, 85}, {95, 95}});  // off the canvas, inside the floating pixels
  EXPECT_EQ(log, (std::vector<std::string>{"float 7,7"}));
  log.clear();
  // A press away from the floating pixels commits them and is used up by that: the pen starts no
  // stroke.
  drag({{5, 5}});
  EXPECT_EQ(log, (std::vector<std::string>{"commit"}));
}

TEST(CanvasCursorRules, FollowToolsModifiersAndHover) {
  struct Case {
    std::string tool;
    Modifiers mods;
    bool overSelection;
    SelectionMode mode;
    bool floating;
    bool stroke;
    CanvasCursor expected;
  };
  const Modifiers none, alt{.alt = true}, copy{.alt = true, .command = true}, shift{.shift = true};
  // The rows show which rule wins: a running stroke over Alt, Add mode or Shift over moving the
  // selection, and floating pixels over the pen's own cursor. The wand shows no Move over a
  // selection.
  const Case cases[] = {
      {"pen", alt, false, SelectionMode::New, false, false, CanvasCursor::Eyedropper},
      {"pen", alt, false, SelectionMode::New, false, true, CanvasCursor::Crosshair},
      {"select-rect", none, true, SelectionMode::Add, false, false, CanvasCursor::SelectAdd},
      {"select-rect", none, true, SelectionMode::New, false, false, CanvasCursor::Move},
      {"select-rect", copy, true, SelectionMode::New, false, false, CanvasCursor::Copy},
      {"select-rect", shift, true, SelectionMode::New, false, false, CanvasCursor::SelectAdd},
      {"select-wand", none, true, SelectionMode::New, false, false, CanvasCursor::Crosshair},
      {"pen", copy, false, SelectionMode::New, true, false, CanvasCursor::Copy},
      {"pen", copy, true, SelectionMode::New, true, false, CanvasCursor::Move},
      {"eraser", none, false, SelectionMode::New, false, false, CanvasCursor::EraserDot},
      {"fill", none, false, SelectionMode::New, false, false, CanvasCursor::Cell},
      {"mesh", none, false, SelectionMode::New, false, false, CanvasCursor::Default},
  };
  for (const Case& c : cases) {
    CanvasScene scene;
    scene.width = scene.height = 8;
    scene.currentTool = c.tool;
    scene.selectionMode = c.mode;
    Selection s;
    s.add(1, 1);
    scene.selection = s;
    GestureState g;
    g.mods = c.mods;
    g.stroke = c.stroke;
    // Cell (5, 5) lies on the floating pixels at 4 to 5 when a row has them, and (1, 1) lies off
    // them. That is why the same keys give Copy in one floating row and Move in the other.
    g.hover = c.overSelection ? PixelPoint{1, 1} : PixelPoint{5, 5};
    if (c.floating) {
      FloatingPixels f;
      f.x = 4, f.y = 4, f.width = 2, f.height = 2;
      scene.floating = f;
    }
    EXPECT_EQ(canvasCursor(scene, g), c.expected) << c.tool << " " << int(c.expected);
  }
}

TEST(CanvasMenus, ItemsFollowWhatLiesUnderThePointer) {
  CanvasScene scene;
  scene.width = scene.height = 8;
  const auto keys = [](const std::vector<CanvasMenuEntry>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.labelKey);
    return out;
  };
  EXPECT_EQ(keys(canvasMenu(scene, {0, 0}, false)).front(), "menu.edit.paste");
  EXPECT_TRUE(canvasMenu(scene, {0, 0}, false).front().disabled);  // nothing to paste
  // The flag alone empties the menu: scene and cell are those of the line before.
  EXPECT_TRUE(canvasMenu(scene, {0, 0}, true).empty());
  Selection s;
  s.add(1, 1);
  scene.selection = s;
  EXPECT_EQ(keys(canvasMenu(scene, {1, 1}, false)).front(), "menu.edit.copy");
  EXPECT_EQ(keys(canvasMenu(scene, {1, 1}, false)).back(), "canvas.deselect");
  FloatingPixels f;
  f.kind = "copy";
  scene.floating = f;
  // The selection still lies under the pointer, but floating pixels replace its entries
  // altogether, and their kind chooses the commit label.
  EXPECT_EQ(keys(canvasMenu(scene, {1, 1}, false)),
            (std::vector<std::string>{"canvas.commitCopy", "dialog.common.cancel"}));
  // Without this reset the empty menu below could not be put down to the mesh tool. The selection
  // stays, so the tool outranks it.
  scene.floating.reset();
  scene.currentTool = "mesh";
  EXPECT_TRUE(canvasMenu(scene, {1, 1}, false).empty());
  scene.canvasResizeDraft = true;
  EXPECT_TRUE(stageMenu(scene).empty());
}

}  // namespace
}  // namespace zek

namespace zek {
namespace {

// The eyedropper samples the screen from a left press on the stage around the artboard; on
// the artboard it picks the document's colour, and other tools or buttons leave the screen be.
TEST_F(GesturesTest, AStagePressWithTheEyedropperSamplesTheScreen) {
  const struct {
    const char* tool;
    double x, y;
    PointerButton button;
    std::vector<std::string> want;
  } cases[] = {
      {"eyedropper", -20, 5, PointerButton::Left, {"screen"}},
      {"eyedropper", 95, 95, PointerButton::Left, {"screen"}},
      {"eyedropper", 15, 15, PointerButton::Left, {"pick 1,1"}},
      {"eyedropper", -20, 5, PointerButton::Right, {}},
      {"pen", -20, 5, PointerButton::Left, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " at " + xy(int(c.x), int(c.y)));
    log.clear();
    tool(c.tool);
    // Press and release come at one point, so each request must be made exactly once for the pair.
    // The release also closes the gesture before the next row uses the same object.
    gestures.press(at(c.x, c.y, {}, c.button));
    gestures.release(at(c.x, c.y, {}, c.button));
    EXPECT_EQ(log, c.want);
  }
}

}  // namespace
}  // namespace zek
