#include <functional>

#include "controller/tests/controller_fixture.hpp"
#include "controller/view/build_document_view.hpp"
#include "controller/view/view_cache.hpp"
#include "core/color/color_value.hpp"

namespace zek {
namespace {

// Layers "a" (bottom) and "b", frames f1 … f3, colours red and green; a pixel in every cel.
class DocumentViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Document& d = editor.doc();
    d.palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0)};
    for (const char* layer : {"a", "b"})
      for (const char* frame : {"f1", "f2", "f3"}) set(layer, frame, layer[0] == 'a' ? 0 : 1, 1);
  }
  Document& doc() { return editor.doc(); }
  void set(const char* layer, const char* frame, int at, std::uint8_t v) {
    (*getCel(doc(), layer, frame)->pixels)[static_cast<std::size_t>(at)] = v;
  }
  DocumentViewPtr build(const EntityId& frame = "f1") {
    return buildDocumentView(editor, frame, cache);
  }
  DocumentViewPtr build(const EntityId& frame, const ImageChanges& changed) {
    return buildDocumentView(editor, frame, cache, changed);
  }
  // Composites of every frame, computed now.
  std::vector<CompositePtr> composites(const DocumentView& view) {
    return {view.compositeOf("f1"), view.compositeOf("f2"), view.compositeOf("f3")};
  }
  // Which frames got a new composite object.
  std::vector<bool> redrawn(const std::vector<CompositePtr>& before, const DocumentView& after) {
    std::vector<bool> out;
    const auto now = composites(after);
    for (std::size_t i = 0; i < now.size(); ++i) out.push_back(now[i] != before[i]);
    return out;
  }

  DocumentEditor editor{makeDocument(4, 4, {imageLayer("a"), imageLayer("b")}, 3)};
  ViewCache cache = emptyViewCache();
};

TEST(EmptyViewCache, StartsEmpty) {
  const auto cache = emptyViewCache();
  EXPECT_EQ(cache.width, 0);
  EXPECT_TRUE(cache.paletteFP.empty());
  EXPECT_TRUE(cache.images.empty());
  ASSERT_TRUE(cache.paletteHex);
  EXPECT_TRUE(cache.paletteHex->empty());
  ASSERT_TRUE(cache.canvasSize);
  EXPECT_EQ(cache.canvasSize->width, 0);
  EXPECT_FALSE(cache.composites->empty);
}

TEST_F(DocumentViewTest, StructureChangesDropEveryCompositeAndOtherEditsNone) {
  struct Case {
    const char* name;
    std::function<void(Document&)> change;
    bool redraws;
  };
  const std::vector<Case> cases = {
      {"rename", [](Document& d) { d.layers[0].name = "x"; }, false},
      {"lock", [](Document& d) { d.layers[0].locked = true; }, false},
      {"label", [](Document& d) { d.layers[0].label = "red"; }, false},
      {"collapse", [](Document& d) { d.layers[0].collapsed = true; }, false},
      {"hide", [](Document& d) { d.layers[0].visible = false; }, true},
      {"opacity", [](Document& d) { d.layers[0].opacity = 0.5; }, true},
      {"clip", [](Document& d) { d.layers[1].clipped = true; }, true},
      {"outline", [](Document& d) { d.layers[0].outline = LayerOutline{}; }, true},
      {"tile mode", [](Document& d) { d.tile = "x"; }, true},
      {"order", [](Document& d) { std::swap(d.layers[0], d.layers[1]); }, true},
      {"one more layer", [](Document& d) { d.layers.push_back(imageLayer("c")); }, true},
  };
  for (const auto& tc : cases) {
    DocumentEditor ed(cloneDocument(editor.doc()));
    ViewCache c = emptyViewCache();
    const auto first = buildDocumentView(ed, "f1", c);
    const auto before = composites(*first);
    tc.change(ed.doc());
    const auto second = buildDocumentView(ed, "f1", c);
    const auto now = composites(*second);
    for (std::size_t i = 0; i < now.size(); ++i)
      EXPECT_EQ(now[i] != before[i], tc.redraws) << tc.name << " frame " << i + 1;
  }
}

TEST_F(DocumentViewTest, MovingALayerIntoAHiddenGroupRedrawsThoughTheOrderStays) {
  Layer group = imageLayer("g");
  group.kind = LayerKind::Group;
  group.visible = false;
  doc().layers.insert(doc().layers.begin() + 1, group);  // a, g (empty), b
  const auto first = build();
  ASSERT_NE((*first->compositePixels)[1 * 4 + 3], 0) << "b's pixel is drawn";
  doc().layers[2].parentId = "g";  // the list order stays, b joins the hidden group
  const auto second = build();
  EXPECT_EQ((*second->compositePixels)[1 * 4 + 3], 0) << "b now sits in the hidden group";
}

TEST_F(DocumentViewTest, StructureFingerprintSpellsTileLayersClipsAndOutlines) {
  Document d = makeDocument(4, 4, {imageLayer("l1"), imageLayer("l2")});
  d.tile = "x";
  d.layers[1].visible = false;
  d.layers[1].opacity = 0.5;
  d.layers[1].clipped = true;
  d.layers[1].outline = LayerOutline{1, 2, "square", "outside"};
  EXPECT_EQ(structureFingerprint(d), "t=x|l1:1:1|l2:0:0.5:c:1:2:square:outside");
  d.layers[1].parentId = "grp";
  EXPECT_EQ(structureFingerprint(d), "t=x|l1:1:1|l2:0:0.5:p=grp:c:1:2:square:outside");
}

TEST_F(DocumentViewTest, OnePixelRedrawsOnlyItsFramesAndKeepsUnchangedRecords) {
  // f2's cel of "a" shares f3's image.
  Cel& linked = *getCel(doc(), "a", "f2");
  const Cel& source = *getCel(doc(), "a", "f3");
  linked.imageId = source.imageId;
  linked.pixels = source.pixels;
  const auto first = build();
  const auto before = composites(*first);
  set("a", "f3", 5, 2);
  const auto second = build();
  EXPECT_EQ(redrawn(before, *second), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(second->cels.at(celKey("b", "f3")), first->cels.at(celKey("b", "f3")));
  EXPECT_NE(second->cels.at(celKey("a", "f3")), first->cels.at(celKey("a", "f3")));
  EXPECT_EQ(second->cels.at(celKey("a", "f2")), second->cels.at(celKey("a", "f3")));
  EXPECT_EQ(second->layerCrops.at("b"), first->layerCrops.at("b"));
  EXPECT_EQ(*second->layerCrops.at("a"), (Rect{0, 0, 2, 2}));
  EXPECT_EQ(second->canvasSize, first->canvasSize);
  EXPECT_EQ(second->celLinks.at(celKey("a", "f2")), "g0");
  EXPECT_EQ(second->celLinks.count(celKey("a", "f1")), 0u);
}

// A colour added at the palette's end changes nothing drawn before it: the composites of the
// frames the step did not touch stay, and the one it wrote in is redrawn where it wrote. They
// start over when a picture already held an index past the old palette (it draws now), when
// an outline's colour was past it (it draws now), and when a colour changed. Whatever stays,
// every composite is the frame's flatten.
TEST_F(DocumentViewTest, AColourAddedAtThePaletteEndKeepsWhatWasDrawnBefore) {
  struct Case {
    const char* name;
    std::function<void(Document&)> before;  // ahead of the first build
    std::function<void(Document&)> change;  // besides the added colour
    bool redraws;
  };
  const std::vector<Case> cases = {
      {"a colour added", [](Document&) {}, [](Document&) {}, false},
      {"an index past the palette", [](Document& d) { (*getCel(d, "b", "f3")->pixels)[9] = 3; },
       [](Document&) {}, true},
      {"an outline past the palette",
       [](Document& d) {
         d.layers[1].outline = LayerOutline{3, 1, "square", "outside"};
       },
       [](Document&) {}, true},
      {"a colour changed too", [](Document&) {},
       [](Document& d) { d.palette.colors[1] = packColor(1, 2, 3); }, true},
  };
  for (const auto& tc : cases) {
    DocumentEditor ed(cloneDocument(editor.doc()));
    tc.before(ed.doc());
    ViewCache c = emptyViewCache();
    const auto first = buildDocumentView(ed, "f1", c);
    const auto before = composites(*first);
    ed.doc().palette.colors.push_back(packColor(0, 0, 255));
    tc.change(ed.doc());
    Cel& cel = *getCel(ed.doc(), "a", "f1");
    (*cel.pixels)[6] = 3;
    const auto second =
        buildDocumentView(ed, "f1", c, ImageChanges{{cel.imageId, Rect{2, 1, 1, 1}}});
    const auto now = composites(*second);
    EXPECT_NE(now[0], before[0]) << tc.name;
    for (std::size_t i = 1; i < now.size(); ++i)
      EXPECT_EQ(now[i] != before[i], tc.redraws) << tc.name << " frame " << i + 1;
    for (std::size_t i = 0; i < now.size(); ++i)
      EXPECT_EQ(*now[i], viewComposite(ed.doc(), ed.doc().frames[i].id))
          << tc.name << " frame " << i + 1;
    EXPECT_EQ(second->palette->size(), 4u) << tc.name;
  }
}

// The first view's pictures are the cels' own buffers; the first step that says where it wrote
// takes the picture's copy, its crop and what it holds read from where the step wrote (here the
// pixel at the old crop taken away and one far from it added), and a view handed out keeps
// what it showed.
TEST_F(DocumentViewTest, TheFirstChangeOfASharedPictureCopiesItAndReadsWhereItWrote) {
  for (const char* frame : {"f2", "f3"}) set("a", frame, 0, 0);  // the crop is f1's alone
  const auto first = build();
  Cel& cel = *getCel(doc(), "a", "f1");
  ASSERT_EQ(first->cels.at(celKey("a", "f1"))->pixels, cel.pixels);
  set("a", "f1", 0, 0);
  set("a", "f1", 15, 2);
  const auto second = build("f1", ImageChanges{{cel.imageId, Rect{0, 0, 4, 4}}});
  const PicturePtr& picture = second->cels.at(celKey("a", "f1"));
  EXPECT_NE(picture->pixels, cel.pixels);
  EXPECT_EQ(*picture->pixels, *cel.pixels);
  EXPECT_EQ(*second->layerCrops.at("a"), (Rect{3, 3, 1, 1}));
  EXPECT_EQ(*second->compositePixels, viewComposite(doc(), "f1"));
  const Bytes shown = *picture->pixels;
  set("a", "f1", 14, 1);
  const auto third = build("f1", ImageChanges{{cel.imageId, Rect{2, 3, 1, 1}}});
  EXPECT_EQ(*picture->pixels, shown);
  EXPECT_EQ(*third->layerCrops.at("a"), (Rect{2, 3, 2, 1}));
  EXPECT_EQ(*third->compositePixels, viewComposite(doc(), "f1"));
}

// A build reads the layers that have cels: a layer without any has no crop, and one whose
// cels are gone loses its crop, in the view and in the cache.
TEST_F(DocumentViewTest, OnlyLayersWithCelsHaveCrops) {
  doc().layers.push_back(imageLayer("bare"));
  auto view = build();
  EXPECT_EQ(view->layerCrops.count("bare"), 0u);
  EXPECT_EQ(view->layers.back().id, "bare");
  ASSERT_TRUE(view->layerCrops.at("b"));
  for (const char* frame : {"f1", "f2", "f3"}) doc().cels.erase(celKey("b", frame));
  view = build();
  EXPECT_EQ(view->layerCrops.count("b"), 0u);
  EXPECT_EQ(cache.crops.count("b"), 0u);
  EXPECT_EQ(cache.crops.size(), 1u);
  ASSERT_TRUE(view->layerCrops.at("a"));
}

TEST_F(DocumentViewTest, CelLinkedIntoAFrameThatHadNoneRedrawsThatFrame) {
  doc().cels.erase(celKey("a", "f2"));
  const auto first = build();
  const auto before = composites(*first);
  Cel copy = *getCel(doc(), "a", "f1");
  copy.frameId = "f2";
  doc().cels.set(celKey("a", "f2"), copy);
  const auto second = build();
  EXPECT_EQ(redrawn(before, *second), (std::vector<bool>{false, true, false}));
  EXPECT_EQ((*second->compositeOf("f2"))[3], 255) << "the linked pixel shows";
}

TEST_F(DocumentViewTest, BlankCelsDeletedFramesAndUnknownIds) {
  const auto first = build();
  const auto before = composites(*first);
  set("a", "f2", 0, 0);
  auto view = build();
  EXPECT_EQ(view->cels.at(celKey("a", "f2")), nullptr);
  ASSERT_TRUE(view->layerCrops.at("a"));
  EXPECT_EQ(*view->layerCrops.at("a"), (Rect{0, 0, 1, 1})) << "the other frames keep the crop";

  const auto mid = composites(*view);
  doc().frames.erase(doc().frames.begin());  // f1 goes, its cels stay in the map
  view = build("f2");
  EXPECT_EQ(view->cels.count(celKey("a", "f1")), 0u);
  EXPECT_EQ(view->compositeOf("f2"), mid[1]);
  EXPECT_EQ(view->compositeOf("f3"), mid[2]);
  EXPECT_EQ(cache.composites->byFrame.count("f1"), 0u);
  EXPECT_FALSE(cache.composites->empty) << "the empty composite is made only when asked for";

  view = build("nope");
  EXPECT_EQ(view->compositePixels, view->emptyComposite());
  EXPECT_EQ(view->compositeOf("nope"), view->emptyComposite());
  EXPECT_EQ(view->emptyComposite()->size(), 4u * 4 * 4);
}

TEST_F(DocumentViewTest, VariantsRepaintPicturesOnlyWhenTheyOverrideAColour) {
  Palette& p = doc().palette;
  p.variants = std::vector<PaletteVariant>{
      {"v-none", "plain", {}}, {"v-blue", "blue", {std::nullopt, packColor(0, 0, 255)}}};
  const auto first = build();
  const auto before = composites(*first);
  p.activeVariantId = "v-none";
  const auto plain = build();
  EXPECT_EQ(redrawn(before, *plain), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(plain->cels.at(celKey("a", "f1")), first->cels.at(celKey("a", "f1")));

  p.activeVariantId = "v-blue";
  const auto blue = build();
  EXPECT_EQ(redrawn(before, *blue), (std::vector<bool>{true, true, true}));
  const auto& pic = blue->cels.at(celKey("a", "f1"));
  EXPECT_NE(pic, first->cels.at(celKey("a", "f1")));
  EXPECT_EQ(pic->pixels, first->cels.at(celKey("a", "f1"))->pixels) << "same pixels";
  EXPECT_EQ((*pic->palette)[1], "#0000ff");
  EXPECT_EQ(blue->paletteBase[1], "#ff0000");
  EXPECT_EQ(blue->paletteOverrides, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(blue->activeVariantId, "v-blue");
  EXPECT_EQ((*blue->compositePixels)[2], 255) << "drawn blue";

  p.variants->pop_back();  // the active id now names a deleted variant
  const auto gone = build();
  EXPECT_FALSE(gone->activeVariantId);
  EXPECT_EQ((*gone->palette)[1], "#ff0000");
}

TEST_F(DocumentViewTest, RowsCopyTheDocumentAndLeaveOutBrokenTagsAndSpans) {
  Document& d = doc();
  d.layers[1].clipped = true;
  d.tags = {{"t1", "walk", "f2", "f3", "forward", "#FF0000"},
            {"t2", "lost", "f1", "f9", "forward", "#00FF00"}};
  TweenSpan good{"s1", "a", "f1", "f3", "linear", TweenWave{}};
  TweenSpan same{"s2", "a", "f2", "f2", "linear", TweenWave{}};
  TweenSpan missing{"s3", "a", "f1", "f9", "linear", TweenWave{}};
  d.tweens = {good, same, missing};
  d.ramps = {{"r1", "skin", {1, 2, 9}, std::nullopt}};
  const auto view = build();
  ASSERT_EQ(view->layers.size(), 2u);
  EXPECT_FALSE(view->layers[0].canClip);
  EXPECT_TRUE(view->layers[1].canClip);
  EXPECT_TRUE(view->layers[1].clipped);
  ASSERT_EQ(view->tags.size(), 1u);
  EXPECT_EQ(view->tags[0].from, 1);
  EXPECT_EQ(view->tags[0].to, 2);
  ASSERT_EQ(view->tweens.size(), 1u);
  EXPECT_EQ(view->tweens[0].frameIds, (std::vector<EntityId>{"f1", "f2", "f3"}));
  EXPECT_EQ(view->tweens[0].kind, "wave");
  ASSERT_EQ(view->ramps.size(), 1u);
  EXPECT_EQ(view->ramps[0].colors, (std::vector<std::string>{"#ff0000", "#00ff00", "transparent"}));
  EXPECT_EQ(view->paletteGridCols, 16);
  EXPECT_FALSE(view->paletteGridRows);
}

}  // namespace
}  // namespace zek
