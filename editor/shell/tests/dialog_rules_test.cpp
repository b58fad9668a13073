// The rules behind the import, export and document dialogs and the status bar, case by case.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/tests/extreme_slices.hpp"
#include "shell/dialogs/document_dialog_rules.hpp"
#include "shell/dialogs/export_dialog_rules.hpp"
#include "shell/dialogs/image_import_rules.hpp"
#include "shell/status/status_rules.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {
namespace {

TEST(ImportRules, TheStartingScaleUndoesAnEnlargementElseFitsTheCanvas) {
  struct Case {
    int factor;
    PixelSize original, canvas;
    const char* scale;
  };
  const Case cases[] = {
      {4, {256, 128}, {32, 32}, "1/4"},   // a 4× enlargement, whatever the canvas
      {1, {640, 480}, {32, 32}, "1/10"},  // nothing fits: the smallest
      {1, {640, 480}, {64, 48}, "1/10"},  // 64 × 48 fits exactly
      {1, {100, 60}, {64, 64}, "1/2"},    {1, {30, 20}, {32, 32}, "original"},
      {10, {320, 320}, {16, 16}, "1/10"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(initialImportScale(c.factor, c.original, c.canvas), c.scale)
        << c.original.width << " f" << c.factor;
  EXPECT_EQ(scaledImportSize({256, 128}, 4), (PixelSize{64, 32}));
  EXPECT_EQ(scaledImportSize({5, 3}, 10), (PixelSize{1, 1}));  // never 0
}

TEST(ImportRules, CustomFieldsClampAndKeepTheAspectRatio) {
  EXPECT_EQ(lockedHeightFor(100, {640, 480}), 75);
  EXPECT_EQ(lockedWidthFor(75, {640, 480}), 100);
  EXPECT_EQ(lockedHeightFor(2048, {1, 100}), 2048);  // kept within the limit
  const std::pair<const char*, int> fields[] = {{"12", 12},      {"abc", 1}, {"", 1},   {"0", 1},
                                                {"99999", 2048}, {" 7 ", 7}, {"3.6", 4}};
  for (const auto& [text, value] : fields) EXPECT_EQ(importFieldValue(text), value) << text;
}

TEST(DocumentRules, CanvasSizeApplyClampsClosesOrStays) {
  using K = CanvasSizeAnswer::Kind;
  struct Case {
    const char *w, *h;
    K kind;
    PixelSize size;
  };
  const Case cases[] = {{"0", "500", K::Apply, {1, 200}},
                        {"32", "32", K::Close, {32, 32}},
                        {"", "8", K::Stay, {}},
                        {"x", "8", K::Stay, {}},
                        {"40.4", "31.6", K::Apply, {40, 32}}};
  for (const Case& c : cases) {
    const auto answer = canvasSizeAnswer(c.w, c.h, {32, 32});
    EXPECT_EQ(answer.kind, c.kind) << c.w << "x" << c.h;
    if (c.kind != K::Stay) {
      EXPECT_EQ(answer.size, c.size) << c.w << "x" << c.h;
    }
  }
}

TEST(DocumentRules, BaseSizeIsUnsetOrFourTo256) {
  const std::tuple<const char*, bool, std::optional<int>> cases[] = {
      {"", true, std::nullopt}, {"3", false, std::nullopt},   {"4", true, 4},
      {"256", true, 256},       {"257", false, std::nullopt}, {"1a6", true, 16}};
  for (const auto& [text, valid, value] : cases) {
    const BaseSizeField field = readBaseSize(text);
    EXPECT_EQ(field.valid, valid) << text;
    EXPECT_EQ(field.value, value) << text;
  }
}

TEST(DocumentRules, AutotileTemplateIsTwoByThreeTilesWithAHiddenSlice) {
  const Document doc = autotileTemplateDocument(66);
  EXPECT_EQ(doc.width, 132);
  EXPECT_EQ(doc.height, 198);
  EXPECT_EQ(doc.meta.baseSize, 66);
  ASSERT_EQ(doc.slices.size(), 1u);
  EXPECT_EQ(doc.slices[0].name, "autotile");
  EXPECT_FALSE(doc.slices[0].exported);
  EXPECT_EQ(doc.slices[0].w, 132);
  EXPECT_EQ(doc.slices[0].h, 198);
}

TEST(DocumentRules, TerrainBlockCanvasRowAndRequest) {
  // The first 2:3 slice with an even half-width gives the block.
  const std::vector<Slice> slices{{"s1", "wide", 0, 0, 30, 20, true},
                                  {"s2", "odd", 0, 0, 10, 15, true},
                                  {"s3", "block", 8, 4, 24, 36, true}};
  const TerrainBlock block = defaultTerrainBlock(slices);
  EXPECT_EQ(block.tile, 12);
  EXPECT_EQ(block.x, 8);
  EXPECT_EQ(defaultTerrainBlock({}).tile, 16);

  const TerrainBlock at0{16, 0, 0};
  EXPECT_TRUE(terrainBlockFits(at0, {32, 48}));
  EXPECT_TRUE(terrainCanvasSmall(at0, {32, 48}));   // 2 × 3 cells, no room
  EXPECT_FALSE(terrainCanvasSmall(at0, {64, 48}));  // 4 × 3 = 12, 6 to spare
  EXPECT_FALSE(terrainBlockFits({16, -2, 0}, {64, 64}));
  EXPECT_FALSE(terrainCanvasSmall({16, -2, 0}, {32, 48}));  // no canvas row off the canvas
  EXPECT_EQ(terrainCanvasRequest(at0, {32, 48}, "", ""), (PixelSize{128, 128}));
  EXPECT_EQ(terrainCanvasRequest(at0, {32, 48}, "10", "300"),
            (PixelSize{32, 200}));  // block at least, 200 at most
  EXPECT_EQ(terrainCanvasRequest(at0, {32, 48}, "32", "48"), std::nullopt);  // the current size
  EXPECT_EQ(terrainPositionValue("-2"), -2);
  EXPECT_EQ(terrainPositionValue("-"), 0);
}

TEST(DocumentRules, BasePixelsAreLookedForInsideTheClippedBlock) {
  Document doc = newDocument(8, 12);
  const EntityId layer = doc.layers[0].id, frame = doc.frames[0].id;
  EXPECT_FALSE(hasBasePixels(doc, layer, frame, {4, 0, 0}));
  ensureCel(doc, layer, frame);
  (*getCel(doc, layer, frame)->pixels)[11 * 8 + 7] = 1;  // the block's last pixel
  EXPECT_TRUE(hasBasePixels(doc, layer, frame, {4, 0, 0}));
  EXPECT_FALSE(hasBasePixels(doc, layer, frame, {2, 0, 0}));
  EXPECT_TRUE(hasBasePixels(doc, layer, frame, {4, 0, 2}));    // clipped, still reaches it
  EXPECT_FALSE(hasBasePixels(doc, layer, frame, {4, -2, 2}));  // the pixel lies right of it
}

// A block taken from a slice anywhere an int reaches, as large as an int allows: the first
// 2:3 slice gives it, it never fits a small canvas, and its pixels are looked for where it
// overlaps the canvas.
TEST(DocumentRules, TerrainBlocksOfSlicesAtTheEndsOfAnInt) {
  using I = std::int64_t;
  std::vector<Slice> slices;
  for (const test::ExtremeSlice& row : test::extremeSlices()) slices.push_back(row.slice);
  const TerrainBlock first = defaultTerrainBlock(slices);
  EXPECT_EQ(first.tile, 715827882);
  EXPECT_EQ(first.x, std::numeric_limits<int>::max());
  EXPECT_EQ(terrainCanvasRequest(first, {4, 4}, "", ""), std::nullopt);

  Document doc = newDocument(4, 4);
  const EntityId layer = doc.layers[0].id, frame = doc.frames[0].id;
  ensureCel(doc, layer, frame);
  (*getCel(doc, layer, frame)->pixels)[1 * 4 + 1] = 1;
  for (const Slice& s : slices) {
    const TerrainBlock block{s.w / 2, s.x, s.y};
    const bool over =
        s.x <= 1 && 1 < s.x + 2 * I{block.tile} && s.y <= 1 && 1 < s.y + 3 * I{block.tile};
    EXPECT_FALSE(terrainBlockFits(block, {4, 4})) << s.name;
    EXPECT_EQ(hasBasePixels(doc, layer, frame, block), over) << s.name;
  }
}

TEST(StatusRules, StandingNoticesInTheirOrder) {
  Document doc = newDocument(4, 4);
  const EntityId id = doc.layers[0].id, frame = doc.frames[0].id;
  EXPECT_EQ(standingNoticeKey(doc, id, frame, "pen"), std::nullopt);
  doc.layers[0].visible = false;
  EXPECT_EQ(standingNoticeKey(doc, id, frame, "pen"), "notice.layerHidden");
  Layer terrain;
  terrain.id = "t";
  terrain.kind = LayerKind::Terrain;
  terrain.terrain = TerrainSettings{16, id, 0, 0};
  doc.layers.push_back(terrain);
  EXPECT_EQ(standingNoticeKey(doc, id, frame, "pen"), std::nullopt)
      << "a terrain layer's hidden base";
  doc.layers[0].locked = true;
  EXPECT_EQ(standingNoticeKey(doc, id, frame, "pen"), "notice.layerLocked");
  EXPECT_EQ(standingNoticeKey(doc, "t", frame, "ellipse"), "notice.terrainTool");
  EXPECT_EQ(standingNoticeKey(doc, "t", frame, "fill"), std::nullopt);
}

TEST(StatusRules, HintsNamesAndTexts) {
  struct Case {
    HintInputs in;
    std::optional<std::string> key;
  };
  const Case cases[] = {
      {{"pen", std::optional<std::string>("move"), false, false}, "hint.floatingMove"},
      {{"move", std::optional<std::string>(), false, false}, "hint.floatingPaste"},
      {{"move", std::nullopt, false, false}, "hint.move"},
      {{"select-lasso", std::nullopt, true, false}, "hint.selectInside"},
      {{"select-rect", std::nullopt, false, true}, "hint.selectRect"},
      {{"select-lasso", std::nullopt, false, false}, "hint.select"},
      {{"pen", std::nullopt, true, true}, "hint.symmetry"},
      {{"pen", std::nullopt, false, false}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(toolHintKey(c.in), c.key) << c.in.tool;
  using strings::Language;
  using strings::StringTable;
  const StringTable& en = StringTable::forLanguage(Language::En);
  const StringTable& ja = StringTable::forLanguage(Language::Ja);
  EXPECT_EQ(statusToolName("rect-fill", en), "Rect (fill)");
  EXPECT_EQ(statusToolName("select-wand", en), "Magic Wand");
  EXPECT_EQ(statusToolName("select-wand", ja), "自動選択");
  EXPECT_EQ(statusToolName("unknown-tool", ja), "unknown-tool");
  EXPECT_EQ(cursorColorText({"#ff000080", 255, 0, 0, 128, 3}, en), "255 0 0 128 (idx 3)");
  EXPECT_EQ(cursorColorText({"#00ff00", 0, 255, 0, 255, 0}, en), "0 255 0 (idx 0)");
  EXPECT_EQ(cursorColorText({"#00ff00", 0, 255, 0, 255, 0}, ja), "0 255 0（番号 0）");
  EXPECT_EQ(tileModeText("both"), "x+y");
}

TEST(ExportRules, SheetChoicesBecomeOptions) {
  Document doc = newDocument(4, 4);
  doc.frames.push_back(Frame{"f2", 100});  // a second frame linked to the first's picture
  Cel linked = ensureCel(doc, doc.layers[0].id, doc.frames[0].id);
  linked.frameId = "f2";
  doc.cels.set(celKey(linked.layerId, "f2"), linked);
  SheetChoices choices;
  choices.wrap = "columns";
  choices.columns = "";
  SheetPlan plan = planSheet(doc, choices);
  EXPECT_EQ(plan.options.wrap.columns, 1.0) << "an emptied field counts as 1";
  EXPECT_EQ(plan.layout.columns, 1);
  choices.merge = true;
  choices.json = "none";
  plan = planSheet(doc, choices);
  EXPECT_TRUE(plan.merged);
  EXPECT_EQ(plan.layout.frames - plan.layout.cells, 1);
  EXPECT_EQ(plan.shownJson, "hash");
  EXPECT_TRUE(plan.writeJson);
  choices.merge = false;
  plan = planSheet(doc, choices);
  EXPECT_FALSE(plan.writeJson);
}

TEST(ExportRules, AutotileDestinationsNamesAndBaseNames) {
  const Document wide = newDocument(80, 120);  // tile 40: 320 px wide
  AutotileChoices choices;
  choices.dest = "tab";
  AutotilePlan plan = planAutotile(wide, wide.frames[0].id, choices);
  ASSERT_TRUE(plan.valid);
  EXPECT_TRUE(plan.tabTooBig);
  EXPECT_EQ(plan.dest, "file");
  const Document small = newDocument(8, 12);
  plan = planAutotile(small, small.frames[0].id, choices);
  EXPECT_EQ(plan.dest, "tab");
  EXPECT_EQ(plan.previewScale, 4);
  EXPECT_FALSE(planAutotile(newDocument(8, 8), small.frames[0].id, choices).valid);
  EXPECT_EQ(replacePngEnding("grass-autotile.PNG", ".tres"), "grass-autotile.tres");
  EXPECT_EQ(exportBaseName("grass.zek"), "grass");
  EXPECT_EQ(exportBaseName("a.b.zek"), "a.b");
  EXPECT_EQ(exportBaseName("untitled-1"), "untitled-1");
  EXPECT_EQ(exportBaseName(".zek"), "untitled");
  EXPECT_EQ(exportBaseName("maps/town.zek"), "maps_town");
  EXPECT_EQ(timelapseFileName("untitled-1", "gif"), "untitled-1-timelapse.gif");
  EXPECT_EQ(timelapseFileName("ball.zek", "mp4"), "ball-timelapse.mp4");
  EXPECT_EQ(timelapseFileName(".zek", "gif"), ".zek-timelapse.gif");
  EXPECT_EQ(timelapseFileName("maps/town.zek", "gif"), "maps_town-timelapse.gif");
}

}  // namespace
}  // namespace zek
