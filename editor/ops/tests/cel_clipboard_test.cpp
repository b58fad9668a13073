// The cel and layer clipboard: what a copy holds, and pastes into documents of other sizes and
// palettes as one undo step.
#include "core/color/color_value.hpp"
#include "frame_fixture.hpp"
#include "ops/clipboard/cel_clipboard_ops.hpp"

namespace zek::test {
namespace {

// Pastes the plan into the editor; the answer is the plan's error or "".
std::string paste(DocumentEditor& editor, const Result<ClipboardPastePlan>& plan) {
  // A refused plan returns before anything is applied, so tests that expect an error can also
  // check that the document is unchanged.
  if (!plan) return plan.error();
  // A valid plan may hold no command, when the paste would change nothing. That also answers "",
  // so a test that cares must look at the plan itself.
  if (plan->command) editor.apply(*plan->command);
  return "";
}

// Writes the first pixel of the layer's cel in each frame, in frame order, with "-" where there is
// no cel. A "0" therefore means a cel whose first pixel is transparent, which is not the same as a
// missing cel.
std::string marksOf(const Document& doc, const std::string& layer) {
  std::string out;
  for (const Frame& f : doc.frames) {
    const Cel* cel = getCel(doc, layer, f.id);
    out += (out.empty() ? "" : " ") + (cel ? std::to_string((*cel->pixels)[0]) : std::string("-"));
  }
  return out;
}

TEST(CelClipboard, CapturesWhatIsAskedOrNothing) {
  const Document doc = frameDocument();
  const auto cels = captureCels(doc, "A", {"f3", "f1", "f2"});
  ASSERT_TRUE(cels);
  EXPECT_EQ(cels->kind, CelClipboard::Kind::Cels);
  ASSERT_EQ(cels->entries.size(), 3u);
  // Entries follow the order of the request, not of the timeline: f3 was asked for first, so entry
  // 0 holds its mark 3 and its 120 ms.
  EXPECT_EQ((*cels->entries[0].pixels)[0], 3);
  EXPECT_EQ(cels->entries[0].durationMs, 120);
  // Colours are held as text by slot, so the record can be matched to another palette without the
  // source document.
  EXPECT_EQ(cels->colors[0], "transparent");
  EXPECT_EQ(cels->colors[2], "#200000");
  // An unknown layer, a group, one unknown frame among known ones and an empty list each give no
  // record at all, never a partial one.
  EXPECT_FALSE(captureCels(doc, "Z", {"f1"}));
  EXPECT_FALSE(captureCels(doc, "G", {"f1"}));
  EXPECT_FALSE(captureCels(doc, "A", {"f1", "f9"}));
  EXPECT_FALSE(captureCels(doc, "A", {}));

  Document grouped = frameDocument();
  grouped.layers[0].parentId = "G";
  grouped.layers = {grouped.layers[2], grouped.layers[0], grouped.layers[1]};  // G, A (in G), B
  // A link needs both halves: f2 takes f1's image id and also the very same pixel buffer.
  grouped.cels.set(celKey("A", "f2"),
                   Cel{"A", "f2", "img-Af1", getCel(grouped, "A", "f1")->pixels});
  // Unlike an unknown frame in a cel capture, an unknown layer id is passed over as long as
  // another id is found; with "nope" alone, below, nothing is captured.
  const auto layers = captureLayers(grouped, {"nope", "G"});
  ASSERT_TRUE(layers);
  ASSERT_EQ(layers->layers.size(), 2u) << "the group and its subtree";
  EXPECT_EQ(layers->layers[0].props.name, "Group");
  // The parent is given by its position in the record and the id is left blank, so the record does
  // not depend on ids of the source document.
  EXPECT_EQ(layers->layers[1].parentIndex, 0u);
  EXPECT_TRUE(layers->layers[1].props.id.empty());
  // A group has no pictures but still gets one empty slot per frame, which keeps the slots in step
  // with frameDurations.
  EXPECT_EQ(layers->layers[0].cels, std::vector<std::optional<std::size_t>>(5));
  EXPECT_EQ(layers->layers[1].cels[0], layers->layers[1].cels[1]) << "linked cels, one picture";
  // Cels refer to images by index: A has five cels, f1 and f2 share one, so four images are
  // stored.
  EXPECT_EQ(layers->images.size(), 4u);
  EXPECT_EQ(layers->frameDurations, (std::vector<double>{100, 110, 120, 130, 140}));
  EXPECT_FALSE(captureLayers(grouped, {"nope"}));
}

TEST(CelClipboard, CelsPasteInTheirOrderAndAppendWhatDoesNotFit) {
  const Document source = frameDocument();
  // Entry i lands on frame start + i. In the second case f1 goes to index 4, the last existing
  // frame, and the other three entries each need a new frame, so three are added.
  const struct {
    std::vector<EntityId> frames;
    int start;
    const char* marks;  // B after the paste
    int framesAdded;
  } cases[] = {
      {{"f3", "f1", "f2"}, 0, "3 1 2 14 15", 0},
      {{"f1", "f2", "f3", "f4"}, 4, "11 12 13 14 1 2 3 4", 3},
      {{"f5"}, 2, "11 12 5 14 15", 0},
  };
  for (const auto& c : cases) {
    DocumentEditor target(frameDocument());
    // The whole document as text, so the undo check below also covers frames, palette and anything
    // else that is written to the file.
    const std::string before = documentFileText(writeDocumentFile(target.doc()));
    const auto plan =
        planPasteCels(target.doc(), *captureCels(source, "A", c.frames), "B", c.start);
    ASSERT_TRUE(plan) << plan.error();
    EXPECT_EQ(plan->count, static_cast<int>(c.frames.size()));
    EXPECT_EQ(plan->framesAdded, c.framesAdded);
    EXPECT_EQ(paste(target, plan), "");
    EXPECT_EQ(marksOf(target.doc(), "B"), c.marks);
    // Both documents have the same palette, so every colour is found by value and none is added.
    EXPECT_EQ(target.doc().palette.colors, source.palette.colors);
    // Added frames and pasted cels together make a single undo step.
    EXPECT_EQ(target.undoDepth(), 1u);
    if (c.framesAdded) {
      // A new frame takes the duration of the entry it was made for: the last one holds f4, which
      // lasts 130 ms.
      EXPECT_EQ(target.doc().frames.back().durationMs, 130);
    }
    ASSERT_TRUE(target.undo());
    EXPECT_TRUE(documentFileText(writeDocumentFile(target.doc())) == before);
  }
}

TEST(CelClipboard, AnEmptyEntryClearsACelAndLeavesAMissingOneMissing) {
  Document source = frameDocument();
  // The two source frames have no cel, while in the target only B's f2 lacks one. The paste at
  // index 1 thus meets one missing cel and one that has a picture.
  source.cels.erase(celKey("A", "f2"));
  source.cels.erase(celKey("A", "f3"));
  DocumentEditor target(frameDocument());
  target.doc().cels.erase(celKey("B", "f2"));
  const auto record = captureCels(source, "A", {"f2", "f3"});
  // A frame without a cel still takes its place in the record, as an entry without pixels, so
  // later entries keep their offset.
  EXPECT_FALSE(record->entries[0].pixels);
  EXPECT_EQ(paste(target, planPasteCels(target.doc(), *record, "B", 1)), "");
  EXPECT_FALSE(getCel(target.doc(), "B", "f2"));
  // The existing cel is kept and filled with 16 zeros rather than erased; only the cel that was
  // missing stays missing.
  EXPECT_EQ(*getCel(target.doc(), "B", "f3")->pixels, Bytes(16, 0));
  // Nothing to change at all: no command.
  const auto none = planPasteCels(target.doc(), *record, "B", 1);
  // The first paste already left f2 missing and f3 blank, so repeating it finds no difference and
  // the plan succeeds without a command.
  EXPECT_FALSE(none->command);
}

TEST(CelClipboard, PicturesAreCutOrPaddedAtTheTopLeft) {
  Document source = frameDocument();
  Bytes& pixels = *getCel(source, "A", "f1")->pixels;
  // Every row of the 4 × 4 picture reads 1 2 3 4, so a wrong row width or a shifted origin would
  // show in the result.
  for (int i = 0; i < 16; ++i)
    pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + i % 4);
  const auto record = captureCels(source, "A", {"f1"});
  // Size 2 keeps the first two columns of the first two rows. Size 6 adds two zeros to each of the
  // four rows and then two blank rows, 36 pixels in all.
  const struct {
    int size;
    Bytes expected;
  } cases[] = {
      {2, {1, 2, 1, 2}},
      {6, {1, 2, 3, 4, 0, 0, 1, 2, 3, 4, 0, 0, 1, 2, 3, 4, 0, 0,
           1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Document doc = frameDocument();
    doc.width = doc.height = c.size;
    // The fixture's cels hold 4 × 4 pictures that no longer match the new canvas, so they are
    // dropped; the paste has to create the cel it writes.
    doc.cels = {};
    DocumentEditor target(doc);
    EXPECT_EQ(paste(target, planPasteCels(target.doc(), *record, "A", 0)), "");
    EXPECT_EQ(*getCel(target.doc(), "A", "f1")->pixels, c.expected) << c.size;
  }
  // A picture shorter than its record says reads as transparent past its end.
  EXPECT_EQ(fitClipboardImage({5, 6, 7}, 2, 2, 2, 2, cellGridMap()), (Bytes{1, 1, 1, 0}));
}

TEST(CelClipboard, ColoursAreCarriedOverByValue) {
  Document source = frameDocument();
  source.palette.colors = {0,
                           packColor(1, 2, 3),
                           packColor(9, 9, 9),
                           packColor(4, 5, 6),
                           packColor(7, 8, 9, 128),
                           packColor(10, 11, 12)};
  Bytes& pixels = *getCel(source, "A", "f1")->pixels;
  // The picture uses slots 1, 3, 4 and 5 but not slot 2, so the colour (9, 9, 9) must not reach
  // the target.
  pixels = Bytes{1, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};  // 9 lies past the colours
  const auto record = captureCels(source, "A", {"f1"});

  // The target already holds two of them (in other slots) and lacks two.
  DocumentEditor target(frameDocument());
  target.doc().palette.colors = {0, packColor(4, 5, 6), packColor(1, 2, 3)};
  EXPECT_EQ(paste(target, planPasteCels(target.doc(), *record, "B", 0)), "");
  // Existing slots keep their place and the two lacking colours are appended in turn. Alpha counts
  // as part of the value, as the half-transparent (7, 8, 9) shows.
  EXPECT_EQ(target.doc().palette.colors,
            (std::vector<ColorValue>{0, packColor(4, 5, 6), packColor(1, 2, 3),
                                     packColor(7, 8, 9, 128), packColor(10, 11, 12)}));
  // Source slot 1 is found in target slot 2 and slot 3 in slot 1, while slots 4 and 5 become the
  // new 3 and 4. The stray index 9 has no colour to carry and turns into 0.
  EXPECT_EQ(*getCel(target.doc(), "B", "f1")->pixels,
            (Bytes{2, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(target.undoName(), "pasteCels");
  ASSERT_TRUE(target.undo());
  EXPECT_EQ(target.doc().palette.colors.size(), 3u) << "undo takes the colours back";

  // A palette of 254 entries has room for two new colours, not three.
  target.doc().palette.colors.assign(254, 0);
  // Fills slots 1 to 253 with distinct colours, none of them used by the picture, so all four of
  // its colours would need a new slot.
  for (std::size_t i = 1; i < 254; ++i)
    target.doc().palette.colors[i] = packColor(200, 0, static_cast<int>(i));
  const std::string before = documentFileText(writeDocumentFile(target.doc()));
  EXPECT_EQ(paste(target, planPasteCels(target.doc(), *record, "B", 0)),
            "palette is full (255 opaque colors): remove a color first");
  // The refusal is all or nothing: the free slots are not filled with the colours that would have
  // fitted.
  EXPECT_TRUE(documentFileText(writeDocumentFile(target.doc())) == before);
}

TEST(CelClipboard, CelPastesAreRefusedOnLayersTheyCannotChange) {
  Document doc = frameDocument();
  doc.layers.push_back(Layer{.id = "K", .name = "Kept", .locked = true});
  doc.layers.push_back(Layer{.id = "P", .name = "Pack", .kind = LayerKind::Group, .locked = true});
  doc.layers.push_back(Layer{.id = "C", .name = "Child", .parentId = "P"});
  doc.layers.push_back(Layer{.id = "T",
                             .name = "Ground",
                             .kind = LayerKind::Terrain,
                             .terrain = TerrainSettings{4, "A", 0, 0}});
  // The span covers B's f3 and f4: f3 is its source and f4 is derived from it.
  doc.tweens.push_back(
      {"tween-1", "B", "f3", "f4", "linear", TweenPath{{{0, 0}, {1, 0}}, false, false}});
  const auto picture = captureCels(doc, "A", {"f1", "f2"});
  const auto grid = captureCels(doc, "T", {"f1"});
  const struct {
    // The table only refers to the records, so picture and grid have to outlive it.
    const CelClipboard& record;
    const char* layer;
    int start;
    const char* error;
  } cases[] = {
      {*picture, "Z", 0, "unknown layer: Z"},
      {*picture, "G", 0, "cannot paste cels into a group: Group"},
      {*picture, "K", 0, "layer is locked: Kept"},
      {*picture, "C", 0, "layer is locked by a parent group: Child"},
      {*picture, "A", -1, "paste start out of range: -1"},
      {*picture, "A", 5, "paste start out of range: 5"},
      {*picture, "B", 2, "tween-derived cel (tweenId=tween-1): bake the span first"},
      {*picture, "T", 0, "layer is a terrain layer: Ground \u2014 use paintTerrain"},
      {*grid, "A", 0,
       "layer is not a terrain layer: Arm \u2014 paintTerrain only paints terrain layers"},
  };
  // A start must name an existing frame, 0 to 4 here, even though a paste may run past the end. On
  // B, start 2 puts the second picture on the derived f4, which refuses the whole paste. A record
  // also remembers whether it came from a terrain layer, and the two kinds do not mix.
  for (const auto& c : cases) {
    const auto plan = planPasteCels(doc, c.record, c.layer, c.start);
    EXPECT_EQ(plan ? std::string("no error") : plan.error(), c.error) << c.layer << c.start;
  }
  EXPECT_TRUE(planPasteCels(doc, *captureCels(doc, "A", {"f1"}), "B", 2))
      << "the span's source frame takes a paste";
}

TEST(CelClipboard, APasteWritesThroughLinksAndRendersTheSpansItFeeds) {
  DocumentEditor target(frameDocument());
  // This refers to the editor's live document, so the checks below see the state after each paste
  // and undo.
  Document& doc = target.doc();
  // B's f1 and f5 share one picture; f1 is the source of a one-pixel slide over f1..f2.
  doc.cels.set(celKey("B", "f5"), Cel{"B", "f5", "img-Bf1", getCel(doc, "B", "f1")->pixels});
  doc.tweens.push_back(
      {"tween-1", "B", "f1", "f2", "linear", TweenPath{{{0, 0}, {1, 0}}, false, false}});
  const auto record = captureCels(frameDocument(), "A", {"f4"});
  EXPECT_EQ(paste(target, planPasteCels(doc, *record, "B", 0)), "");
  // f5 shows 4 because the paste goes through its link with f1. f2 shows 0 because the slide moves
  // the mark one pixel to the right, where the next check finds it.
  EXPECT_EQ(marksOf(doc, "B"), "4 0 13 14 4");
  EXPECT_EQ((*getCel(doc, "B", "f2")->pixels)[1], 4);
  // Compares the buffers themselves, not their content: the link must survive the paste.
  EXPECT_EQ(getCel(doc, "B", "f1")->pixels, getCel(doc, "B", "f5")->pixels);
  ASSERT_TRUE(target.undo());
  // The rendered f2 gets its old 12 back too, so the span's render belongs to the same undo step.
  EXPECT_EQ(marksOf(doc, "B"), "11 12 13 14 11");
}

TEST(CelClipboard, LayersPasteAsANewTreeAboveTheTargetsTopLevelItem) {
  Document source = frameDocument();
  source.layers = {Layer{.id = "G", .name = "Group", .kind = LayerKind::Group},
                   Layer{.id = "A", .name = "Arm", .parentId = "G"},
                   Layer{.id = "B", .name = "Body"}};
  source.cels.set(celKey("A", "f4"), Cel{"A", "f4", "img-Af2", getCel(source, "A", "f2")->pixels});
  // A sixth frame without any cels, to show that an empty frame and its duration are carried
  // along.
  source.frames.push_back({"f6", 77});
  const auto record = captureLayers(source, {"G"});

  // The target: 8 × 8, three frames, a group "H" holding "X" and a top-level "Y" above it.
  Document doc = frameDocument();
  doc.width = doc.height = 8;
  doc.cels = {};
  doc.frames.resize(3);
  doc.layers = {Layer{.id = "H", .name = "Hold", .kind = LayerKind::Group},
                Layer{.id = "X", .name = "X", .parentId = "H"}, Layer{.id = "Y", .name = "Y"}};
  DocumentEditor target(doc);
  // X lies inside H, yet the new tree is not put into H: it goes beside H at the top level, after
  // H's last child.
  const auto plan = planPasteLayers(target.doc(), *record, EntityId("X"));
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->count, 2);
  // The record spans six frames and the target has three.
  EXPECT_EQ(plan->framesAdded, 3);
  EXPECT_EQ(paste(target, plan), "");
  EXPECT_EQ(target.undoName(), "pasteLayers");
  const auto& layers = target.doc().layers;
  ASSERT_EQ(layers.size(), 5u);
  EXPECT_EQ(layers[2].name + "/" + layers[3].name, "Group/Arm") << "right after H's subtree";
  EXPECT_EQ(layers[3].parentId, layers[2].id);
  EXPECT_FALSE(layers[2].parentId);
  EXPECT_EQ(layers[4].id, "Y");
  const auto& frames = target.doc().frames;
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames[5].durationMs, 77);
  // The fourth mark is 2 because f4 was linked to f2 in the source, and f6 had no cel.
  EXPECT_EQ(marksOf(target.doc(), layers[3].id), "1 2 3 2 5 -");
  // The linked pair stays linked; each picture is padded to 8 × 8.
  const Cel* second = getCel(target.doc(), layers[3].id, frames[1].id);
  EXPECT_EQ(second->pixels, getCel(target.doc(), layers[3].id, frames[3].id)->pixels);
  EXPECT_EQ(second->pixels->size(), 64u);
  EXPECT_TRUE(linksMatchBuffers(target.doc()));
  ASSERT_TRUE(target.undo());
  EXPECT_EQ(target.doc().layers.size(), 3u);
  EXPECT_EQ(target.doc().frames.size(), 3u);

  // Without a target they go on top; a cels paste links nothing.
  EXPECT_EQ(paste(target, planPasteLayers(target.doc(), *record, std::nullopt)), "");
  EXPECT_EQ(target.doc().layers[3].name, "Group");
  const auto cels = captureCels(source, "A", {"f2", "f4"});
  EXPECT_EQ(paste(target, planPasteCels(target.doc(), *cels, "Y", 0)), "");
  // f2 and f4 shared a buffer in the source, so the content is equal; it is the pointers that must
  // differ, or a stroke on one frame would change the other.
  EXPECT_NE(getCel(target.doc(), "Y", frames[0].id)->pixels,
            getCel(target.doc(), "Y", frames[1].id)->pixels);
}

TEST(CelClipboard, TerrainLayersKeepTheirCellGridsAndFindABase) {
  // The source: 8 × 8 with an image layer "A" and a terrain layer "T" (tile 4: a 2 × 2 grid).
  Document source = frameDocument();
  source.width = source.height = 8;
  source.frames.resize(1);
  source.cels = {};
  source.layers = {Layer{.id = "A", .name = "Arm"},
                   Layer{.id = "T",
                         .name = "Ground",
                         .kind = LayerKind::Terrain,
                         .terrain = TerrainSettings{4, "A", 0, 0}}};
  source.cels.set(celKey("T", "f1"),
                  Cel{"T", "f1", "img-T", std::make_shared<Bytes>(Bytes{1, 0, 0, 1})});
  // With tile 4 a canvas of 12 has a 3 × 3 grid and one of 4 a single cell; the grid is cut or
  // padded at the top left like a picture. The base is the copied A if it came along, otherwise an
  // image layer of the target; a group cannot serve.
  const struct {
    std::vector<EntityId> copied;
    int size;             // the target canvas
    bool targetHasImage;  // the target holds an image layer "B"
    Bytes cells;          // the pasted grid
    const char* base;     // "copy" (the pasted A), "B", or an error
  } cases[] = {
      {{"A", "T"}, 12, true, {1, 0, 0, 0, 1, 0, 0, 0, 0}, "copy"},
      {{"T"}, 4, true, {1}, "B"},
      {{"T"},
       8,
       false,
       {},
       "cannot paste terrain layer Ground: the document has no image layer for its base block"},
  };
  for (const auto& c : cases) {
    Document doc = frameDocument();
    doc.width = doc.height = c.size;
    doc.frames.resize(1);
    doc.cels = {};
    doc.layers = {c.targetHasImage ? Layer{.id = "B", .name = "Body"}
                                   : Layer{.id = "G", .name = "Group", .kind = LayerKind::Group}};
    DocumentEditor target(doc);
    const auto record = captureLayers(source, c.copied);
    const std::string error = paste(target, planPasteLayers(target.doc(), *record, std::nullopt));
    // An empty grid marks the refused case, in which base holds the error text and no layer may be
    // added.
    if (c.cells.empty()) {
      EXPECT_EQ(error, c.base);
      EXPECT_EQ(target.doc().layers.size(), 1u);
      continue;
    }
    ASSERT_EQ(error, "");
    const Layer& pasted = target.doc().layers.back();
    EXPECT_EQ(*getCel(target.doc(), pasted.id, "f1")->pixels, c.cells) << c.size;
    // The pasted A gets its own id, so it is read from the document: index 0 is the target's B, 1
    // the pasted A and 2 the pasted terrain layer.
    const std::string want = std::string(c.base) == "copy" ? target.doc().layers[1].id : c.base;
    EXPECT_EQ(pasted.terrain->baseLayerId, want);
    EXPECT_EQ(target.doc().palette.colors, doc.palette.colors) << "cells are no colours";
  }
  // A terrain layer's cels paste onto a terrain layer as grids: 2 × 2 onto 3 × 3.
  Document doc = frameDocument();
  doc.width = doc.height = 12;
  doc.frames.resize(1);
  doc.cels = {};
  doc.layers = {Layer{.id = "B", .name = "Body"}, Layer{.id = "U",
                                                        .name = "Moss",
                                                        .kind = LayerKind::Terrain,
                                                        .terrain = TerrainSettings{4, "B", 0, 0}}};
  DocumentEditor target(doc);
  EXPECT_EQ(paste(target, planPasteCels(target.doc(), *captureCels(source, "T", {"f1"}), "U", 0)),
            "");
  // Rows are refitted, not copied as one run of bytes: the second 1 moves from index 3 of the 2 ×
  // 2 grid to index 4, still row 1, column 1.
  EXPECT_EQ(*getCel(target.doc(), "U", "f1")->pixels, (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace zek::test
