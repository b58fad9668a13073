#include <functional>

#include "controller/tests/controller_fixture.hpp"
#include "controller/view/build_document_view.hpp"
#include "core/color/color_value.hpp"
#include "core/testing/heap_blocks.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

// Layers "a" (bottom, a filled square at 2..5) and "b" over two frames; f2's cel of "b" is
// linked to f1's, so a stroke in f1 shows in both. The pen's red is already in the palette.
Document strokeDocument() {
  Document d = makeDocument(8, 8, {imageLayer("a"), imageLayer("b")}, 2);
  d.palette.colors = {0, packColor(255, 0, 0), packColor(0, 90, 200, 140), packColor(9, 9, 9)};
  for (const char* frame : {"f1", "f2"}) {
    Bytes& a = *getCel(d, "a", frame)->pixels;
    for (int y = 2; y < 6; ++y)
      for (int x = 2; x < 6; ++x) a[y * 8 + x] = 2;
  }
  (*getCel(d, "b", "f1")->pixels)[3 * 8 + 3] = 3;
  Cel& linked = *d.cels.get(celKey("b", "f2"));
  const Cel& source = *getCel(d, "b", "f1");
  linked.imageId = source.imageId;
  linked.pixels = source.pixels;
  return d;
}

Layer groupLayer(std::string id) {
  Layer g = imageLayer(std::move(id));
  g.kind = LayerKind::Group;
  return g;
}

struct Case {
  const char* what;
  std::function<void(Document&)> setup;
  EntityId layer;  // the layer the stroke paints
  PixelPoint at;
  bool shows = true;
};

class ViewRedrawTest : public ControllerTest {};

// A filled rectangle over the whole of the layer, through the op path.
void fillCanvas(DocumentEditor& tab, const std::string& layer, const char* color) {
  const Document& d = tab.doc();
  ASSERT_TRUE(opOk(applyOp(tab, {{"op", "drawShape"},
                                 {"layerId", layer},
                                 {"shape", "rect"},
                                 {"x0", 0},
                                 {"y0", 0},
                                 {"x1", d.width - 1},
                                 {"y1", d.height - 1},
                                 {"filled", true},
                                 {"color", color}})));
}

std::vector<Case> redrawCases() {
  return {
      {"plain pixel", [](Document&) {}, "b", {6, 1}},
      {"layer at a third of its opacity",
       [](Document& d) { d.layers[1].opacity = 0.3; },
       "b",
       {3, 4}},
      {"outline two wide at the canvas edge",
       [](Document& d) {
         d.layers[1].outline = LayerOutline{3, 2, "square", "outside"};
       },
       "b",
       {7, 0}},
      {"inside and outside outlines on both layers",
       [](Document& d) {
         d.layers[0].outline = LayerOutline{1, 1, "circle", "both"};
         d.layers[1].outline = LayerOutline{3, 1, "square", "outside"};
       },
       "a",
       {6, 5}},
      {"clipped layer over the painted base",
       [](Document& d) {
         d.layers[1].clipped = true;
         (*getCel(d, "b", "f1")->pixels)[1 * 8 + 1] = 3;
       },
       "a",
       {1, 1}},
      {"pixel clipped away", [](Document& d) { d.layers[1].clipped = true; }, "b", {0, 7}, false},
      {"group outline around the painted child",
       [](Document& d) {
         d.layers.insert(d.layers.begin() + 1, groupLayer("g"));
         d.layers[2].parentId = "g";
         d.layers[1].outline = LayerOutline{3, 1, "square", "outside"};
       },
       "b",
       {1, 6}},
      {"outline wrapping on a tiled canvas",
       [](Document& d) {
         d.tile = "both";
         d.layers[1].outline = LayerOutline{3, 1, "square", "outside"};
       },
       "b",
       {0, 0}},
      {"hidden group",
       [](Document& d) {
         d.layers.insert(d.layers.begin() + 1, groupLayer("g"));
         d.layers[1].visible = false;
         d.layers[2].parentId = "g";
       },
       "b",
       {4, 4},
       false},
      {"active palette variant",
       [](Document& d) {
         d.palette.variants = std::vector<PaletteVariant>{
             {"v", "dusk", {std::nullopt, packColor(40, 0, 0, 100), packColor(0, 0, 0)}}};
         d.palette.activeVariantId = "v";
       },
       "b",
       {2, 2}},
  };
}

// The composites a stroke's refreshes (once per display frame, while it is open) and its
// rebuild hand out are those of a view built from nothing, and the views from before the
// stroke keep what they showed.
TEST_F(ViewRedrawTest, OnePixelStrokeLeavesTheViewABuildFromNothingWouldGive) {
  const std::vector<Case> cases = redrawCases();
  for (const Case& tc : cases) {
    Document d = strokeDocument();
    tc.setup(d);
    DocumentEditor tab(std::move(d));
    auto c = make();
    c->tools().setCurrentColor("#ff0000");
    c->attachEditor(tab, CapturedDocView{tc.layer, "f1", std::nullopt});
    const DocumentViewPtr before = c->view();
    const Bytes shownBefore = *before->compositePixels;
    auto shownNow = [&] {
      ViewCache fresh = emptyViewCache();
      return *buildDocumentView(tab, "f1", fresh)->compositePixels;
    };
    c->strokes().start();
    c->strokes().setPixel(tc.at.x, tc.at.y);
    scheduler.runFrame();
    EXPECT_EQ(*c->view()->compositePixels, shownNow()) << tc.what << ": first frame";
    c->tools().setCurrentColor("#090909");  // the same pixel again, redrawn over the last refresh
    c->strokes().setPixel(tc.at.x, tc.at.y);
    scheduler.runFrame();
    EXPECT_EQ(*c->view()->compositePixels, shownNow()) << tc.what << ": second frame";
    c->endStroke();

    ViewCache fresh = emptyViewCache();
    const DocumentViewPtr want = buildDocumentView(tab, "f1", fresh);
    EXPECT_EQ(*c->view()->compositePixels, *want->compositePixels) << tc.what;
    EXPECT_EQ(*c->view()->compositeOf("f2"), *want->compositeOf("f2")) << tc.what;
    EXPECT_EQ(*c->view()->compositePixels != shownBefore, tc.shows) << tc.what;
    EXPECT_EQ(*before->compositePixels, shownBefore) << tc.what << ": an earlier view changed";
  }
}

// Everything of the view that holds pixels: the composites of both frames, each cel's picture
// and each layer's crop.
void expectSamePixels(const DocumentView& got, const DocumentView& want, const std::string& what) {
  EXPECT_EQ(*got.compositePixels, *want.compositePixels) << what;
  EXPECT_EQ(*got.compositeOf("f2"), *want.compositeOf("f2")) << what;
  ASSERT_EQ(got.cels.size(), want.cels.size()) << what;
  for (const auto& [key, picture] : want.cels) {
    const auto found = got.cels.find(key);
    ASSERT_NE(found, got.cels.end()) << what << ": " << key;
    ASSERT_EQ(bool(found->second), bool(picture)) << what << ": " << key;
    if (picture) {
      EXPECT_EQ(*found->second->pixels, *picture->pixels) << what << ": " << key;
    }
  }
  for (const auto& [layer, crop] : want.layerCrops) {
    const auto found = got.layerCrops.find(layer);
    ASSERT_NE(found, got.layerCrops.end()) << what << ": " << layer;
    EXPECT_EQ(found->second ? std::optional<Rect>(*found->second) : std::nullopt,
              crop ? std::optional<Rect>(*crop) : std::nullopt)
        << what << ": crop of " << layer;
  }
}

// Undo, redo and agent ops rebuild the view from where their step wrote only. After each the
// view holds what one built from nothing would, including pictures that turn blank or stop
// being blank and bounds that shrink when the pixels at their edge are taken away; views
// handed out earlier and still held keep what they showed, while those let go lend their
// buffers to the next view.
TEST_F(ViewRedrawTest, StepsAndOpsLeaveTheViewABuildFromNothingWouldGive) {
  for (const Case& tc : redrawCases()) {
    Document d = strokeDocument();
    tc.setup(d);
    DocumentEditor tab(std::move(d));
    auto c = make();
    c->tools().setCurrentColor("#ff0000");
    c->attachEditor(tab, CapturedDocView{tc.layer, "f1", std::nullopt});
    std::vector<std::pair<DocumentViewPtr, DocumentView>> held;  // a view and a deep copy
    auto hold = [&] {
      DocumentView copy = *c->view();
      copy.compositePixels = std::make_shared<const Bytes>(*copy.compositePixels);
      for (auto& [key, picture] : copy.cels)
        if (picture)
          picture = std::make_shared<const PictureRecord>(
              PictureRecord{std::make_shared<const Bytes>(*picture->pixels), picture->palette});
      held.emplace_back(c->view(), std::move(copy));
    };
    auto check = [&](const std::string& step) {
      ViewCache fresh = emptyViewCache();
      expectSamePixels(*c->view(), *buildDocumentView(tab, "f1", fresh), tc.what + (": " + step));
      for (const auto& [view, copy] : held) {
        EXPECT_EQ(*view->compositePixels, *copy.compositePixels) << tc.what << ": " << step;
        for (const auto& [key, picture] : copy.cels) {
          if (picture) {
            EXPECT_EQ(*view->cels.at(key)->pixels, *picture->pixels) << tc.what << ": " << step;
          }
        }
      }
    };
    const std::string layer = tc.layer;
    auto pixelsOp = [&](std::vector<PixelPoint> points, const char* ink) {
      Json list = Json::array();
      for (const PixelPoint& p : points) list.push_back({{"x", p.x}, {"y", p.y}, {"color", ink}});
      ASSERT_TRUE(opOk(applyOp(tab, {{"op", "drawPixels"}, {"layerId", layer}, {"pixels", list}})));
      c->afterChange();
    };
    c->strokes().start();
    c->strokes().setPixel(tc.at.x, tc.at.y);
    c->strokes().setPixel(tc.at.x == 0 ? 1 : tc.at.x - 1, tc.at.y);
    scheduler.runFrame();
    c->endStroke();
    check("stroke");
    hold();
    c->undo();
    check("undo, the stroke's view held");
    c->redo();
    check("redo");
    held.clear();
    for (int turn = 0; turn < 3; ++turn) {
      c->undo();
      check("undo " + std::to_string(turn));
      c->redo();
      check("redo " + std::to_string(turn));
    }
    pixelsOp({{0, 0}, {7, 7}, {3, 3}}, "#ff0000");
    check("drawPixels at the corners");
    hold();
    pixelsOp({{0, 0}, {7, 7}}, "transparent");
    check("drawPixels clearing the corners");
    pixelsOp({{2, 2}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {tc.at.x, tc.at.y}}, "transparent");
    check("drawPixels clearing the top row of the square");
    c->undo();
    check("undo of the op");
    c->undo();
    check("second undo of an op");
    c->redo();
    check("redo of an op");
    held.clear();
    c->setCurrentTool("eraser");
    c->strokes().start();
    for (int x = 0; x < 8; ++x) c->strokes().setPixel(x, tc.at.y);
    c->endStroke();
    check("an erasing stroke across the canvas");
    c->undo();
    check("its undo");
    hold();
    fillCanvas(tab, layer, "#ff0000");
    c->afterChange();
    check("a filled rectangle over the whole canvas, the view before it held");
    held.clear();
    c->undo();
    check("its undo, no view held");
    c->redo();
    check("its redo");
  }
}

// A change of the whole canvas draws the active frame's composite again in memory the view
// cache already has (the composite itself while no view shows it), never in fresh memory
// beside it; a view still held keeps what it showed.
TEST_F(ViewRedrawTest, AWholeCanvasChangeRedrawsTheCompositeInMemoryNoViewHolds) {
  DocumentEditor tab(strokeDocument());
  auto c = make();
  c->attachEditor(tab, CapturedDocView{"b", "f1", std::nullopt});
  const Bytes* first = c->view()->compositePixels.get();
  fillCanvas(tab, "b", "#ff0000");
  c->afterChange();
  EXPECT_EQ(c->view()->compositePixels.get(), first) << "drawn where the last view's was";
  c->undo();
  EXPECT_EQ(c->view()->compositePixels.get(), first) << "and so is its undo";

  const DocumentViewPtr held = c->view();
  const Bytes shown = *held->compositePixels;
  c->redo();
  const Bytes* second = c->view()->compositePixels.get();
  EXPECT_NE(second, first) << "a held view's composite is never written";
  EXPECT_EQ(*held->compositePixels, shown);
  c->undo();
  EXPECT_EQ(c->view()->compositePixels.get(), second) << "the redo's view was let go";
  ViewCache fresh = emptyViewCache();
  EXPECT_EQ(*c->view()->compositePixels, *buildDocumentView(tab, "f1", fresh)->compositePixels);
}

// A change of a few pixels draws them into the active frame's composite where it stands while
// no view holds it, the first change after opening too (it has no spare buffer yet, and a
// copy would cost the whole canvas); a view still held keeps what it showed.
TEST_F(ViewRedrawTest, APixelChangeRedrawsTheCompositeWhereItStandsWhileNoViewHoldsIt) {
  DocumentEditor tab(strokeDocument());
  auto c = make();
  c->attachEditor(tab, CapturedDocView{"b", "f1", std::nullopt});
  const Bytes* first = c->view()->compositePixels.get();
  const auto draw = [&](int x, const char* color) {
    Json pixels = Json::array();
    pixels.push_back({{"x", x}, {"y", 1}, {"color", color}});
    ASSERT_TRUE(opOk(applyOp(
        tab, {{"op", "drawPixels"}, {"layerId", "b"}, {"palette", "add"}, {"pixels", pixels}})));
    c->afterChange();
  };
  draw(1, "#ff0000");
  EXPECT_EQ(c->view()->compositePixels.get(), first) << "drawn where it stood";
  draw(2, "#123456");
  EXPECT_EQ(c->view()->compositePixels.get(), first) << "in a colour added to the palette too";
  const DocumentViewPtr held = c->view();
  const Bytes shown = *held->compositePixels;
  draw(3, "#ff0000");
  EXPECT_NE(c->view()->compositePixels.get(), first) << "a held view's composite is never written";
  EXPECT_EQ(*held->compositePixels, shown);
  ViewCache fresh = emptyViewCache();
  EXPECT_EQ(*c->view()->compositePixels, *buildDocumentView(tab, "f1", fresh)->compositePixels);
}

// A change that starts the composites over (here a whole-canvas fill in a colour new to the
// palette) draws the active frame's composite again in the memory of the last one once every
// subscriber holding it let go when asked, and in fresh memory while one still holds it; the
// composite is the one a build from nothing gives either way.
TEST_F(ViewRedrawTest, ANewPaletteDrawsTheCompositeInMemoryEverySubscriberLetGo) {
  for (const Case& tc : redrawCases()) {
    for (const bool lets : {true, false}) {
      const std::string what = std::string(tc.what) + (lets ? ", let go" : ", held");
      Document d = strokeDocument();
      tc.setup(d);
      DocumentEditor tab(std::move(d));
      auto c = make();
      c->attachEditor(tab, CapturedDocView{tc.layer, "f1", std::nullopt});
      CompositePtr held = c->view()->compositePixels;
      const auto keep = [&](const DocumentViewPtr& view) { held = view->compositePixels; };
      const ViewSubscription sub =
          lets ? c->subscribe(keep, [&] { held.reset(); }) : c->subscribe(keep);
      const Bytes* first = held.get();
      const Bytes shown = *held;
      const CompositePtr before = lets ? nullptr : held;  // what a subscriber that lets go lacks
      ASSERT_TRUE(opOk(applyOp(tab, {{"op", "drawShape"},
                                     {"layerId", tc.layer},
                                     {"shape", "rect"},
                                     {"x0", 0},
                                     {"y0", 0},
                                     {"x1", 7},
                                     {"y1", 7},
                                     {"filled", true},
                                     {"color", "#21a36b"},
                                     {"palette", "add"}})))
          << what;
      c->afterChange();
      ViewCache fresh = emptyViewCache();
      EXPECT_EQ(*c->view()->compositePixels, *buildDocumentView(tab, "f1", fresh)->compositePixels)
          << what;
      EXPECT_EQ(c->view()->compositePixels.get() == first, lets) << what;
      if (before) EXPECT_EQ(*before, shown) << what << ": a held composite is never written";
      c->unsubscribe(sub);
    }
  }
}

// The view of a freshly attached document shows the cels' own buffers (nothing has changed
// yet, so no copy is needed to find what changes), and the first change of each kind after it
// (a stroke, an op, an undo, pixels written in place) leaves the view a build from nothing
// would give, as does a second change after it; the pictures are copies from then on.
TEST_F(ViewRedrawTest, TheFirstChangeAfterAttachingIsFoundWithoutACopyOfThePixels) {
  struct Change {
    const char* what;
    std::function<void(DocumentEditor&, EditorController&, const Case&)> run;
  };
  auto stroke = [](DocumentEditor&, EditorController& c, const Case& tc) {
    c.strokes().start();
    c.strokes().setPixel(tc.at.x, tc.at.y);
    c.endStroke();
  };
  const std::vector<Change> changes = {
      {"a stroke", stroke},
      {"an op",
       [](DocumentEditor& tab, EditorController& c, const Case& tc) {
         Json list = Json::array({{{"x", tc.at.x}, {"y", tc.at.y}, {"color", "#ff0000"}}});
         ASSERT_TRUE(
             opOk(applyOp(tab, {{"op", "drawPixels"}, {"layerId", tc.layer}, {"pixels", list}})));
         c.afterChange();
       }},
      {"the undo of a stroke made before attaching",
       [](DocumentEditor& tab, EditorController& c, const Case&) {
         ASSERT_TRUE(tab.canUndo());
         c.undo();
       }},
      {"pixels written in place",
       [](DocumentEditor& tab, EditorController& c, const Case& tc) {
         Bytes& pixels = *getCel(tab.doc(), tc.layer, "f1")->pixels;
         pixels[static_cast<std::size_t>(tc.at.y) * tab.doc().width + tc.at.x] = 1;
         tab.touch();
         c.afterChange();
       }},
      {"a change beside the pixels",
       [](DocumentEditor& tab, EditorController& c, const Case&) {
         ASSERT_TRUE(
             opOk(applyOp(tab, {{"op", "setLayerLocked"}, {"layerId", "a"}, {"locked", true}})));
         c.afterChange();
       }},
  };
  for (const Case& tc : redrawCases()) {
    for (const Change& change : changes) {
      const std::string what = tc.what + std::string(", ") + change.what;
      Document d = strokeDocument();
      tc.setup(d);
      DocumentEditor tab(std::move(d));
      // a step to undo, taken before the controller sees the document
      const Json earlier =
          Json::array({{{"x", 7 - tc.at.x}, {"y", tc.at.y}, {"color", "#090909"}}});
      ASSERT_TRUE(
          opOk(applyOp(tab, {{"op", "drawPixels"}, {"layerId", tc.layer}, {"pixels", earlier}})));
      auto c = make();
      c->tools().setCurrentColor("#ff0000");
      c->attachEditor(tab, CapturedDocView{tc.layer, "f1", std::nullopt});
      for (const auto& [key, picture] : c->view()->cels)
        if (picture)
          EXPECT_EQ(picture->pixels.get(), tab.doc().cels.get(key)->pixels.get())
              << what << ": " << key << " is copied";
      ViewCache opened = emptyViewCache();
      expectSamePixels(*c->view(), *buildDocumentView(tab, "f1", opened), what + ": attached");
      change.run(tab, *c, tc);
      ViewCache fresh = emptyViewCache();
      expectSamePixels(*c->view(), *buildDocumentView(tab, "f1", fresh), what);
      c->setCurrentTool("eraser");
      stroke(tab, *c, tc);
      ViewCache again = emptyViewCache();
      expectSamePixels(*c->view(), *buildDocumentView(tab, "f1", again), what + ", then erased");
    }
  }
}

// After the first change of a picture shared with its cel takes the picture's copy, the
// changes after it write that copy in place while no view holds it: no block of the canvas's
// size is asked for, and each view is the one a build from nothing would give. A view still
// held keeps its picture (see above).
TEST_F(ViewRedrawTest, ChangesAfterTheFirstWriteTheLetGoPictureInPlace) {
  if (!testing::heapBlocksSeen()) GTEST_SKIP() << "allocation hooks come with AddressSanitizer";
  constexpr int kSide = 512;
  Document d = makeDocument(kSide, kSide, {imageLayer("a")});
  d.palette.colors = {0, packColor(255, 0, 0), packColor(0, 0, 255)};
  (*getCel(d, "a", "f1")->pixels)[5] = 1;
  DocumentEditor tab(std::move(d));
  auto c = make();
  c->attachEditor(tab, CapturedDocView{"a", "f1", std::nullopt});
  for (int turn = 0; turn < 3; ++turn) {
    const std::string what = "change " + std::to_string(turn + 1);
    const Json list = Json::array({{{"x", 7 + turn}, {"y", 9}, {"color", "#0000ff"}}});
    const auto seen = testing::heapBlocksDuring(kSide * kSide, [&] {
      ASSERT_TRUE(opOk(applyOp(tab, {{"op", "drawPixels"}, {"layerId", "a"}, {"pixels", list}})));
      c->afterChange();
    });
    EXPECT_EQ(seen.large, turn == 0 ? 1u : 0u) << what << ": largest block " << seen.largest;
    ViewCache fresh = emptyViewCache();
    expectSamePixels(*c->view(), *buildDocumentView(tab, "f1", fresh), what);
  }
}

}  // namespace
}  // namespace zek
