#include "controller/tests/controller_fixture.hpp"
#include "core/clipboard/cel_clipboard.hpp"
#include "core/color/color_value.hpp"
#include "core/composite/outline.hpp"
#include "core/model/planned_pixels.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

Layer groupLayer(std::string id, std::optional<std::string> parent = std::nullopt) {
  Layer l = imageLayer(std::move(id));
  l.kind = LayerKind::Group;
  l.parentId = std::move(parent);
  return l;
}

Layer childLayer(std::string id, std::string parent) {
  Layer l = imageLayer(std::move(id));
  l.parentId = std::move(parent);
  return l;
}

std::vector<std::string> layerIds(const Document& doc) {
  std::vector<std::string> out;
  for (const auto& l : doc.layers) out.push_back(l.id);
  return out;
}

// RGBA bytes of a w × h picture; colour(x, y) gives each pixel.
template <class Color>
Bytes picture(int w, int h, Color color) {
  Bytes out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba c = color(x, y);
      out.insert(out.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                             static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
    }
  return out;
}

class LayerActionsTest : public ControllerTest {
 protected:
  void attach(Document doc) {
    tab = std::make_unique<DocumentEditor>(std::move(doc));
    c->attachEditor(*tab, std::nullopt);
  }
  void SetUp() override {
    c = make();
    attach(makeDocument(8, 8, {imageLayer("a"), imageLayer("b"), imageLayer("c")}));
  }
  Document& doc() { return tab->doc(); }
  const Layer& active() { return *findLayer(doc(), c->activeLayerId()); }
  void select(std::initializer_list<PixelPoint> points) {
    Selection s;
    for (auto p : points) s.add(p.x, p.y);
    c->selectionAndMove().setSelection(s);
  }
  std::uint8_t& pixel(const std::string& layer, int x, int y) {
    return (*getCel(doc(), layer, "f1")->pixels)[static_cast<std::size_t>(y * doc().width + x)];
  }

  std::unique_ptr<DocumentEditor> tab;
  std::unique_ptr<EditorController> c;
};

TEST_F(LayerActionsTest, NewLayersAreNamedPastEveryCountTheDocumentHadAndBecomeActive) {
  c->setActiveLayer("a");
  c->layerActions().addLayer();
  EXPECT_EQ(active().name, "Layer 4");
  EXPECT_EQ(layerIds(doc())[1], c->activeLayerId());  // directly above "a"
  EXPECT_EQ(tab->undoName(), "addLayer");
  c->layerActions().deleteLayer("b");
  c->layerActions().deleteLayer("c");
  c->layerActions().addLayer();
  EXPECT_EQ(active().name, "Layer 5");
}

// The tree stays in pre-order: a new layer is its active layer's sibling, above its subtree.
TEST_F(LayerActionsTest, ANewLayerBesideAGroupedLayerStaysInItsGroupAboveTheWholeSubtree) {
  attach(makeDocument(4, 4,
                      {imageLayer("a"), groupLayer("g"), childLayer("g1", "g"),
                       groupLayer("h", "g"), childLayer("h1", "h"), imageLayer("top")}));
  c->setActiveLayer("g1");
  c->layerActions().addLayer();
  EXPECT_EQ(layerIds(doc())[3], c->activeLayerId());
  EXPECT_EQ(active().parentId, std::optional<std::string>("g"));

  c->setActiveLayer("h");
  c->layerActions().addLayer();
  const auto ids = layerIds(doc());
  EXPECT_EQ(ids[6], c->activeLayerId());  // after h1
  EXPECT_EQ(active().parentId, std::optional<std::string>("g"));
  EXPECT_EQ(ids.back(), "top");
}

TEST_F(LayerActionsTest, MoveLayerSwapsOnlyPlainSiblings) {
  attach(makeDocument(4, 4,
                      {imageLayer("a"), imageLayer("b"), groupLayer("g"), childLayer("g1", "g"),
                       childLayer("g2", "g")}));
  c->layerActions().moveLayer("a", "up");
  EXPECT_EQ(layerIds(doc()), (std::vector<std::string>{"b", "a", "g", "g1", "g2"}));
  EXPECT_EQ(tab->undoName(), "moveLayer");
  const auto depth = tab->undoDepth();
  c->layerActions().moveLayer("a", "up");     // next entry is a group
  c->layerActions().moveLayer("g1", "down");  // previous entry is its group
  c->layerActions().moveLayer("g2", "up");    // the end
  c->layerActions().moveLayer("b", "down");   // the start
  EXPECT_EQ(tab->undoDepth(), depth);
  c->layerActions().moveLayer("g1", "up");
  EXPECT_EQ(layerIds(doc()), (std::vector<std::string>{"b", "a", "g", "g2", "g1"}));
}

TEST_F(LayerActionsTest, LayerViaCutTakesThePixelsOffInOneStepAndACopyLeavesThem) {
  c->setActiveLayer("a");
  pixel("a", 1, 1) = 1;
  pixel("a", 2, 1) = 1;
  select({{1, 1}, {2, 1}, {3, 1}, {-1, 0}, {9, 9}});
  c->layerActions().layerFromSelection("cut");
  const EntityId made = c->activeLayerId();
  EXPECT_EQ(tab->undoName(), "layerViaCut");
  EXPECT_EQ(pixel("a", 1, 1), 0);
  EXPECT_EQ(pixel(made, 1, 1), 1);
  EXPECT_EQ(pixel(made, 2, 1), 1);
  EXPECT_TRUE(c->selectionAndMove().selection().has_value());
  c->undo();
  EXPECT_EQ(pixel("a", 1, 1), 1);
  EXPECT_FALSE(findLayer(doc(), made));

  findLayer(doc(), "a")->locked = true;
  c->setActiveLayer("a");
  c->layerActions().layerFromSelection("cut");
  EXPECT_EQ(tab->undoName(), "addLayer");
  EXPECT_EQ(pixel("a", 1, 1), 1);
}

TEST_F(LayerActionsTest, LayerFromSelectionOfOnlyTransparentPixelsDoesNothing) {
  c->setActiveLayer("a");
  select({{4, 4}});
  c->layerActions().layerFromSelection("copy");
  EXPECT_EQ(doc().layers.size(), 3u);
  EXPECT_FALSE(tab->canUndo());
}

TEST_F(LayerActionsTest, ImportReducesColoursOnlyWhenTheNewOnesDoNotFit) {
  attach(makeDocument(20, 15, {imageLayer("a")}));
  for (int i = 1; i < 10; ++i) doc().palette.colors.push_back(packColor(i, 0, 0));
  auto many = picture(20, 15, [](int x, int y) { return Rgba{x * 10, y * 10, 7, 255}; });
  ImportLayerAnswer answer = c->layerActions().importImageAsLayer(many, 20, 15, "pic", false);
  ASSERT_TRUE(answer.ok);
  ASSERT_TRUE(answer.quantized.has_value());
  EXPECT_EQ(answer.quantized->from, 300);
  EXPECT_LE(answer.quantized->to, 246);
  EXPECT_LE(doc().palette.colors.size(), 256u);
  EXPECT_EQ(tab->undoName(), "importImage");
  EXPECT_EQ(active().name, "pic");
  c->undo();
  EXPECT_EQ(doc().palette.colors.size(), 10u);

  // 250 entries, and a picture of 8 colours the palette has plus 6 it lacks: they fit.
  for (int i = 10; i < 250; ++i) doc().palette.colors.push_back(packColor(i, 0, 0));
  auto few = picture(14, 1, [](int x, int) {
    return x < 8 ? Rgba{x + 1, 0, 0, 255} : Rgba{0, x, 0, 255};
  });
  answer = c->layerActions().importImageAsLayer(few, 14, 1, "few", false);
  EXPECT_TRUE(answer.ok);
  EXPECT_FALSE(answer.quantized.has_value());
  EXPECT_EQ(doc().palette.colors.size(), 256u);

  answer = c->layerActions().importImageAsLayer(picture(1, 1,
                                                        [](int, int) {
                                                          return Rgba{1, 2, 3, 255};
                                                        }),
                                                1, 1, "full", false);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, std::optional<std::string>("paletteFull"));
}

// A new or imported layer that would take the document past the pixel budget a file may plan
// is refused, naming the size, before its pixels are made; the document and history stay.
TEST_F(LayerActionsTest, NewAndImportedLayersKeepToThePixelBudget) {
  Document start = makeDocument(200, 100, {imageLayer("a")});
  for (int i = 2; i <= 26843; ++i) start.frames.push_back({"f" + std::to_string(i), 100});
  const std::size_t colors = start.palette.colors.size();
  attach(std::move(start));
  const auto refusal = [](const char* op) {
    return std::string("op '") + op + "' would take the document past its pixel budget: " +
           "1073720000 bytes (2 layers \u00d7 26843 frames of 200x100), at most 536870912 " +
           "(512 MiB) in one document, the most a file may plan";
  };
  const std::optional<Failure> added = c->layerActions().addLayer();
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->message, refusal("addLayer"));
  EXPECT_EQ(added->id, "pixelBudget");
  const ImportLayerAnswer imported =
      c->layerActions().importImageAsLayer(picture(2, 2,
                                                   [](int, int) {
                                                     return Rgba{9, 8, 7, 255};
                                                   }),
                                           2, 2, "pic", false);
  EXPECT_FALSE(imported.ok);
  ASSERT_TRUE(imported.refusal.has_value());
  EXPECT_EQ(imported.refusal->message, refusal("importImage"));
  EXPECT_EQ(doc().layers.size(), 1u);
  EXPECT_EQ(doc().palette.colors.size(), colors);
  EXPECT_FALSE(tab->canUndo());
}

// A new or imported layer that would take the document past the layer limit is refused the
// same way, naming the count and the limit.
TEST_F(LayerActionsTest, NewAndImportedLayersKeepToTheLayerLimit) {
  std::vector<Layer> layers;
  for (std::size_t i = 0; i < kMaxDocumentLayers; ++i)
    layers.push_back(imageLayer("l" + std::to_string(i)));
  attach(makeDocument(1, 1, std::move(layers)));
  const auto refusal = [](const char* op) {
    return std::string("op '") + op + "' would take the document to 131073 layers, over the " +
           "limit of 131072 layers in one document, the most a file may hold";
  };
  const std::optional<Failure> added = c->layerActions().addLayer();
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->message, refusal("addLayer"));
  EXPECT_EQ(added->id, "layerLimit");
  const ImportLayerAnswer imported =
      c->layerActions().importImageAsLayer(picture(1, 1,
                                                   [](int, int) {
                                                     return Rgba{9, 8, 7, 255};
                                                   }),
                                           1, 1, "pic", false);
  EXPECT_FALSE(imported.ok);
  ASSERT_TRUE(imported.refusal.has_value());
  EXPECT_EQ(imported.refusal->message, refusal("importImage"));
  ASSERT_EQ(c->layerActions().copyLayersToClipboard({"l0"}), 1);
  const auto pasted = c->layerActions().pasteLayersFromClipboard(std::nullopt);
  ASSERT_TRUE(pasted && pasted->error);
  EXPECT_EQ(pasted->error->message, refusal("pasteLayers"));
  EXPECT_EQ(doc().layers.size(), kMaxDocumentLayers);
  EXPECT_FALSE(tab->canUndo());
  clearCelClipboard();
}

// Pictures transparent but for marker pixels, so that where they land shows the offset.
Bytes markers(int w, int h, std::initializer_list<std::pair<PixelPoint, Rgba>> marks) {
  return picture(w, h, [&](int x, int y) {
    for (const auto& [p, c] : marks)
      if (p.x == x && p.y == y) return c;
    return Rgba{};
  });
}

TEST_F(LayerActionsTest, ImportCentresAndCropsOrGrowsTheCanvas) {
  attach(makeDocument(32, 32, {imageLayer("a")}));
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  auto colourAt = [&](int x, int y) {
    const Bytes& px = *getCel(doc(), c->activeLayerId(), "f1")->pixels;
    return unpackColor(doc().palette.colors[px[static_cast<std::size_t>(y * doc().width + x)]]);
  };
  ASSERT_TRUE(c->layerActions()
                  .importImageAsLayer(
                      markers(64, 64, {{{16, 16}, red}, {{47, 47}, green}, {{20, 20}, blue}}), 64,
                      64, "crop", false)
                  .ok);
  EXPECT_EQ(colourAt(0, 0), red);
  EXPECT_EQ(colourAt(31, 31), green);
  EXPECT_EQ(tab->undoName(), "importImage");

  const ImportLayerAnswer grown =
      c->layerActions().importImageAsLayer(markers(40, 36, {{{0, 0}, blue}}), 40, 36, "grow", true);
  ASSERT_TRUE(grown.ok);
  EXPECT_FALSE(grown.resizeError.has_value());
  EXPECT_EQ(doc().width, 40);
  EXPECT_EQ(doc().height, 36);
  EXPECT_EQ(colourAt(0, 0), blue);
  EXPECT_EQ(tab->undoName(), "addLayer");  // its colours were all there
  c->undo();
  EXPECT_EQ(tab->undoName(), "resizeCanvas");

  // Wider than a canvas may be: the refusal is reported, the picture centred on the old canvas.
  const ImportLayerAnswer refused = c->layerActions().importImageAsLayer(
      markers(210, 2, {{{85, 0}, green}}), 210, 2, "wide", true);
  EXPECT_TRUE(refused.ok);
  EXPECT_TRUE(refused.resizeError.has_value());
  EXPECT_EQ(doc().width, 40);
  EXPECT_EQ(colourAt(0, 17), green);
}

TEST_F(LayerActionsTest, DeletingAGroupTakesItsSubtreeAndUndoBringsItAllBack) {
  attach(makeDocument(
      4, 4, {imageLayer("a"), groupLayer("g"), childLayer("g1", "g"), imageLayer("top")}));
  c->setActiveLayer("g1");
  c->layerActions().deleteLayer("g");
  EXPECT_EQ(layerIds(doc()), (std::vector<std::string>{"a", "top"}));
  EXPECT_EQ(c->activeLayerId(), "top");  // now at the group's old position
  EXPECT_FALSE(getCel(doc(), "g1", "f1"));
  c->undo();
  EXPECT_EQ(layerIds(doc()).size(), 4u);
  EXPECT_TRUE(getCel(doc(), "g1", "f1"));

  attach(makeDocument(4, 4, {imageLayer("only")}));
  c->layerActions().deleteLayer("only");
  EXPECT_EQ(doc().layers.size(), 1u);
}

TEST_F(LayerActionsTest, InPlaceFlagsTouchTheRevisionOnlyWhenTheyChangeSomething) {
  c->layerActions().setLayerOpacity("a", 0);
  EXPECT_DOUBLE_EQ(findLayer(doc(), "a")->opacity, 0.1);
  const auto revision = tab->revision();
  c->layerActions().setLayerOpacity("a", 0.1);
  EXPECT_EQ(tab->revision(), revision);
  c->layerActions().toggleLayerVisibility("b");
  EXPECT_FALSE(findLayer(doc(), "b")->visible);
  c->layerActions().renameLayer("b", "  spaced  ");
  EXPECT_EQ(findLayer(doc(), "b")->name, "  spaced  ");
  EXPECT_FALSE(tab->canUndo());

  attach(makeDocument(4, 4, {groupLayer("g"), childLayer("g1", "g")}));
  c->layerActions().toggleLayerAlphaLocked("g");
  EXPECT_FALSE(findLayer(doc(), "g")->alphaLocked);
}

TEST_F(LayerActionsTest, AnOutlineDragIsOneStepFromTheOutlineBeforeIt) {
  doc().palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0)};
  c->layerActions().setLayerOutline("a", OutlinePatch{.color = 1}, true);
  c->layerActions().setLayerOutline("a", OutlinePatch{.width = 3}, true);
  c->layerActions().setLayerOutline("a", OutlinePatch{.width = 9},
                                    true);  // not valid: the preview stays
  ASSERT_TRUE(findLayer(doc(), "a")->outline);
  EXPECT_EQ(findLayer(doc(), "a")->outline->width, 3);
  EXPECT_FALSE(tab->canUndo());
  c->layerActions().setLayerOutline("a", OutlinePatch{.color = 2, .width = 3});
  EXPECT_EQ(tab->undoDepth(), 1u);
  EXPECT_EQ(tab->undoName(), "setLayerOutline");
  EXPECT_EQ(findLayer(doc(), "a")->outline->color, 2);
  c->undo();
  EXPECT_FALSE(findLayer(doc(), "a")->outline.has_value());

  // A closed popover takes the preview back, and so does a live edit of another layer.
  c->layerActions().setLayerOutline("a", OutlinePatch{.width = 2}, true);
  c->layerActions().setLayerOutline("b", OutlinePatch{.width = 2}, true);
  EXPECT_FALSE(findLayer(doc(), "a")->outline.has_value());
  c->layerActions().cancelLayerOutline();
  EXPECT_FALSE(findLayer(doc(), "b")->outline.has_value());
}

TEST_F(LayerActionsTest, AnAgentStepDuringAnOutlineDragDoesNotRecordThePreview) {
  doc().palette.colors = {0, packColor(255, 0, 0)};
  c->layerActions().setLayerOutline("a", OutlinePatch{.width = 4}, true);
  c->besidePreviews([&] {
    applyOp(*tab, Op{{"op", "setLayerClipped"}, {"layerId", "b"}, {"clipped", true}});
  });
  EXPECT_EQ(findLayer(doc(), "a")->outline->width, 4);  // the preview is back on
  c->layerActions().setLayerOutline("a", OutlinePatch{.width = 5});
  c->undo();
  c->undo();  // the agent's step: it did not hold the previewed outline
  EXPECT_FALSE(findLayer(doc(), "a")->outline.has_value());
  EXPECT_FALSE(findLayer(doc(), "b")->clipped);
}

TEST_F(LayerActionsTest, OpBackedActionsMakeTheirResultActiveAndAnswerTerrainErrors) {
  c->layerActions().groupLayers({"a", "b"});
  EXPECT_TRUE(isGroup(active()));
  const EntityId group = c->activeLayerId();
  c->layerActions().duplicateLayer("c");
  EXPECT_EQ(tab->undoName(), "addLayers");
  EXPECT_NE(c->activeLayerId(), "c");
  c->layerActions().ungroupLayers(group);
  EXPECT_FALSE(findLayer(doc(), group));
  auto error = c->layerActions().addTerrainLayer(TerrainSettings{4, "nope", 0, 0});
  EXPECT_TRUE(error.has_value());
  EXPECT_FALSE(c->layerActions().addTerrainLayer(TerrainSettings{4, "a", 0, 0}).has_value());
  EXPECT_TRUE(isTerrain(active()));
}

}  // namespace
}  // namespace zek
