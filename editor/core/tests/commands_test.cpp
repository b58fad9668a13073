#include <gtest/gtest.h>

#include <sstream>

#include "core/history/cel_commands.hpp"
#include "core/history/document_editor.hpp"
#include "core/history/frame_commands.hpp"
#include "core/history/layer_commands.hpp"
#include "core/history/palette_commands.hpp"
#include "core/history/span_commands.hpp"
#include "core/model/new_document.hpp"
#include "history_fixture.hpp"

namespace zek {
namespace {

using testing::celKeys;
using testing::frameOrder;
using testing::historyDoc;
using testing::layerOrder;
using testing::pixelsOf;

TEST(FrameCommands, MoveOfTheShortenedList) {
  struct Case {
    int from, count, to;
    const char* want;
  };
  const Case cases[] = {
      {0, 2, 1, "CABD"}, {1, 2, 0, "BCAD"}, {0, 1, 3, "BCDA"},
      {2, 2, 0, "CDAB"}, {3, 1, 0, "DABC"}, {1, 3, 0, "BCDA"},
  };
  for (const auto& c : cases) {
    DocumentEditor ed(historyDoc());
    ed.apply(moveFramesCommand(c.from, c.count, c.to));
    EXPECT_EQ(frameOrder(ed.doc()), c.want) << c.from << "," << c.count << "," << c.to;
    ed.undo();
    EXPECT_EQ(frameOrder(ed.doc()), "ABCD") << c.from << "," << c.count << "," << c.to;
  }
  DocumentEditor ed(historyDoc());
  ed.apply(moveFrameCommand(0, 3));
  EXPECT_EQ(frameOrder(ed.doc()), "BCDA");
  EXPECT_EQ(ed.undoDepth(), 1u);
  ed.undo();
  EXPECT_EQ(frameOrder(ed.doc()), "ABCD");
}

TEST(FrameCommands, AddAndDeleteKeepPositionsAndCels) {
  DocumentEditor ed(historyDoc());
  const Cel added{"L1", "E", "img-new", std::make_shared<Bytes>(4, 3)};
  ed.apply(addFrameCommand(Frame{.id = "E"}, {added}, 1));
  EXPECT_EQ(frameOrder(ed.doc()), "AEBCD");
  EXPECT_EQ(pixelsOf(ed.doc(), "L1", "E"), Bytes(4, 3));
  // Cels made for the frame later (blank cels made in place) also go with the undo.
  ensureCel(ed.doc(), "L2", "E");
  ed.undo();
  EXPECT_EQ(frameOrder(ed.doc()), "ABCD");
  EXPECT_EQ(celKeys(ed.doc()), celKeys(historyDoc()));

  const Document before = historyDoc();
  DocumentEditor del(historyDoc());
  const Cel* b1 = getCel(del.doc(), "L1", "B");
  const Cel* b2 = getCel(del.doc(), "L2", "B");
  del.apply(deleteFrameCommand(del.doc().frames[1], 1, {*b1, *b2}));
  EXPECT_EQ(frameOrder(del.doc()), "ACD");
  EXPECT_FALSE(getCel(del.doc(), "L1", "B"));
  del.undo();
  EXPECT_EQ(frameOrder(del.doc()), "ABCD");
  EXPECT_TRUE(getCel(del.doc(), "L2", "B"));
  // The cels come back in their places of the cel map (its order is the file's).
  EXPECT_EQ(celKeys(del.doc()), celKeys(before));
  del.redo();
  del.undo();
  EXPECT_EQ(celKeys(del.doc()), celKeys(before));
}

TEST(FrameCommands, AddFramesInOrder) {
  DocumentEditor ed(historyDoc());
  ed.apply(addFramesCommand({Frame{.id = "X"}, Frame{.id = "Y"}}, {}, 9));
  EXPECT_EQ(frameOrder(ed.doc()), "ABCDXY");
  EXPECT_EQ(ed.undoDepth(), 1u);
  ed.undo();
  EXPECT_EQ(frameOrder(ed.doc()), "ABCD");
}

TEST(LayerCommands, AddDeleteSwapAndSet) {
  DocumentEditor ed(historyDoc());
  ed.apply(
      addLayerCommand(Layer{.id = "N"}, {Cel{"N", "A", "img-n", std::make_shared<Bytes>(4)}}, 1));
  EXPECT_EQ(layerOrder(ed.doc()), "L1 N L2");
  ed.apply(swapLayersCommand(0, 2));
  EXPECT_EQ(layerOrder(ed.doc()), "L2 N L1");
  ed.undo();
  ed.undo();
  EXPECT_EQ(layerOrder(ed.doc()), "L1 L2");
  EXPECT_FALSE(getCel(ed.doc(), "N", "A"));

  ed.apply(addLayersCommand({Layer{.id = "P"}, Layer{.id = "Q"}}, {}, 0));
  EXPECT_EQ(layerOrder(ed.doc()), "P Q L1 L2");
  ed.undo();

  const Layer l1 = ed.doc().layers[0];
  std::vector<Cel> cels;
  for (const auto& [key, cel] : ed.doc().cels) {
    if (cel.layerId == "L1") cels.push_back(cel);
  }
  ed.apply(deleteLayerCommand(l1, 0, cels));
  EXPECT_EQ(layerOrder(ed.doc()), "L2");
  EXPECT_EQ(ed.doc().cels.size(), 4u);
  ed.undo();
  EXPECT_EQ(layerOrder(ed.doc()), "L1 L2");
  EXPECT_EQ(ed.doc().cels.size(), 8u);
}

TEST(LayerCommands, SetLayersNeverSharesItsListWithTheDocument) {
  DocumentEditor ed(historyDoc());
  auto after = ed.doc().layers;
  after[0].name = "renamed";
  ed.apply(setLayersCommand(ed.doc().layers, after, "setLayerClipped"));
  EXPECT_EQ(ed.undoDepth(), 1u);
  ed.doc().layers[0].name = "edited in place";  // a later in-place rename
  ed.undo();
  EXPECT_EQ(ed.doc().layers[0].name, "L1");
  ed.doc().layers[0].name = "edited again";
  ed.redo();
  EXPECT_EQ(ed.doc().layers[0].name, "renamed");
}

TEST(CelCommands, PixelDeltaWritesOnlyTheChangedPositions) {
  DocumentEditor ed(historyDoc());
  pixelsOf(ed.doc(), "L1", "A") = {1, 2, 3, 4};
  ed.apply(pixelDeltaCommand("L1", "A", {1, 3, 99}, {2, 4, 0}, {7, 8, 5}));
  EXPECT_EQ(pixelsOf(ed.doc(), "L1", "A"), (Bytes{1, 7, 3, 8}));  // 99 lies off the buffer
  ed.undo();
  EXPECT_EQ(pixelsOf(ed.doc(), "L1", "A"), (Bytes{1, 2, 3, 4}));
}

TEST(CelCommands, PixelDeltaMakesAMissingCelAndFollowsARestoredDocument) {
  Document doc = newDocument(2, 1);
  const auto layer = doc.layers[0].id;
  const auto frame = doc.frames[0].id;
  doc.cels.clear();
  DocumentEditor ed(std::move(doc));
  ed.apply(pixelDeltaCommand(layer, frame, {0}, {0}, {6}));
  EXPECT_EQ(*getCel(ed.doc(), layer, frame)->pixels, (Bytes{6, 0}));
  // The cel map is replaced wholesale (a transaction's restore): the command addresses the cel
  // by key and writes into the new buffer.
  ed.doc().cels = cloneDocument(ed.doc()).cels;
  ed.undo();
  EXPECT_EQ(*getCel(ed.doc(), layer, frame)->pixels, (Bytes{0, 0}));
}

TEST(CelCommands, LinksSurviveUndoAndRedo) {
  DocumentEditor ed(historyDoc());
  Document& doc = ed.doc();
  const Cel a = *getCel(doc, "L1", "A");
  const Cel b = *getCel(doc, "L1", "B");
  ed.apply(celSwapCommand("linkCels", "L1", {{"B", {b.imageId, b.pixels}, {a.imageId, a.pixels}}}));
  EXPECT_EQ(getCel(doc, "L1", "B")->pixels, getCel(doc, "L1", "A")->pixels);
  ed.undo();
  EXPECT_EQ(getCel(doc, "L1", "B")->pixels, b.pixels);
  EXPECT_EQ(getCel(doc, "L1", "B")->imageId, b.imageId);
  ed.redo();

  // Deleting and restoring the linked cels keeps one shared buffer.
  std::vector<Cel> cels;
  for (const auto& [key, cel] : doc.cels) {
    if (cel.layerId == "L1") cels.push_back(cel);
  }
  ed.apply(deleteLayerCommand(doc.layers[0], 0, cels));
  ed.undo();
  pixelsOf(doc, "L1", "A")[0] = 9;
  EXPECT_EQ(pixelsOf(doc, "L1", "B")[0], 9);
  EXPECT_EQ(pixelsOf(doc, "L1", "C")[0], 0);
}

TEST(CelCommands, RemoveAndReplaceRestoreTheRemovedCels) {
  DocumentEditor ed(historyDoc());
  const Cel c1 = *getCel(ed.doc(), "L1", "C");
  const Cel overwritten = *getCel(ed.doc(), "L2", "A");
  const Cel added{"L2", "A", "img-x", std::make_shared<Bytes>(4, 1)};
  ed.apply(replaceCelsCommand({c1, overwritten}, {added}, "moveCels"));
  EXPECT_FALSE(getCel(ed.doc(), "L1", "C"));
  EXPECT_EQ(getCel(ed.doc(), "L2", "A")->imageId, "img-x");
  ed.undo();
  EXPECT_EQ(getCel(ed.doc(), "L2", "A")->imageId, "img-L2A");
  EXPECT_EQ(celKeys(ed.doc()), celKeys(historyDoc()));

  // Removed runs at the start, in the middle and at the end of the map keep their places.
  const std::vector<Cel> scattered = {*getCel(ed.doc(), "L2", "D"), *getCel(ed.doc(), "L1", "A"),
                                      *getCel(ed.doc(), "L1", "C"), *getCel(ed.doc(), "L1", "B"),
                                      *getCel(ed.doc(), "L2", "C")};
  ed.apply(removeCelsCommand(scattered));
  EXPECT_EQ(celKeys(ed.doc()), (std::vector<std::string>{"L1:D", "L2:A", "L2:B"}));
  ed.undo();
  EXPECT_EQ(celKeys(ed.doc()), celKeys(historyDoc()));

  ed.apply(removeCelsCommand({c1}));
  EXPECT_EQ(ed.doc().cels.size(), 7u);
  ed.undo();
  EXPECT_EQ(ed.doc().cels.size(), 8u);
  EXPECT_EQ(getCel(ed.doc(), "L1", "C")->pixels, c1.pixels);
}

TEST(CompositeCommand, UndoesChildrenInReverse) {
  DocumentEditor ed(historyDoc());
  std::vector<std::string> log;
  const auto child = [&](std::string n) {
    return EditCommand{n, [&log, n](Document&) { log.push_back("do " + n); },
                       [&log, n](Document&) { log.push_back("undo " + n); }};
  };
  ed.apply(compositeCommand({child("pixels"), child("palette")}, "pixelDelta+tween"));
  ed.undo();
  EXPECT_EQ(log,
            (std::vector<std::string>{"do pixels", "do palette", "undo palette", "undo pixels"}));

  // A pixel change and the palette colour it needed, undone together as one step.
  const auto colors = ed.doc().palette.colors;
  auto more = colors;
  more.push_back(0xFF0000FF);
  ed.apply(compositeCommand(
      {pixelDeltaCommand("L1", "A", {0}, {0}, {1}), setPaletteCommand(colors, more)}));
  EXPECT_EQ(ed.doc().palette.colors.size(), 2u);
  ed.undo();
  EXPECT_EQ(ed.doc().palette.colors, colors);
  EXPECT_EQ(pixelsOf(ed.doc(), "L1", "A")[0], 0);
}

TEST(PaletteCommands, TouchOnlyTheirOwnLists) {
  Document doc = historyDoc();
  doc.palette.gridCols = 8;
  doc.palette.activeVariantId = "variant-1";
  doc.palette.variants = std::vector<PaletteVariant>{{"variant-1", "v", {}}};
  doc.palette.names = PaletteNames{std::nullopt};
  DocumentEditor ed(std::move(doc));
  ed.apply(
      setPaletteCommand({0}, {0, 0x112233FF}, std::nullopt, PaletteNames{std::nullopt, "red"}));
  EXPECT_EQ(ed.doc().palette.names, (PaletteNames{std::nullopt, "red"}));
  EXPECT_FALSE(ed.doc().palette.positions);  // not given: left alone
  EXPECT_EQ(ed.doc().palette.gridCols, 8);
  ASSERT_TRUE(ed.doc().palette.variants);
  EXPECT_EQ(ed.doc().palette.variants->size(), 1u);
  ed.undo();
  // No before names were given, so undo leaves the names as they are.
  EXPECT_EQ(ed.doc().palette.names, (PaletteNames{std::nullopt, "red"}));

  ed.apply(setVariantsCommand(ed.doc().palette.variants, std::nullopt));
  EXPECT_FALSE(ed.doc().palette.variants);
  EXPECT_EQ(ed.doc().palette.activeVariantId, "variant-1");
  ed.undo();
  EXPECT_EQ(ed.doc().palette.variants->at(0).id, "variant-1");

  const std::vector<Ramp> ramps{{"ramp-1", "r", {1, 2}, RampCycle{}}};
  ed.apply(setRampsCommand({}, ramps));
  ed.doc().ramps[0].indices.push_back(3);  // an in-place edit of the ramp the step added
  ed.undo();
  EXPECT_TRUE(ed.doc().ramps.empty());
  ed.redo();
  // It comes back as the undo took it out, from the step's own copy.
  std::vector<Ramp> edited = ramps;
  edited[0].indices.push_back(3);
  EXPECT_EQ(ed.doc().ramps, edited);
  ed.doc().ramps.clear();
  ed.undo();
  ed.redo();
  EXPECT_EQ(ed.doc().ramps, edited);
}

// Records as "id" words, ":name" when the name is not the id and "+" when it has indices.
std::vector<Ramp> ramps(const char* words) {
  std::vector<Ramp> out;
  std::istringstream in(words);
  for (std::string w; in >> w;) {
    Ramp r;
    if (w.back() == '+') {
      r.indices = {1, 2};
      w.pop_back();
    }
    const auto colon = w.find(':');
    r.id = w.substr(0, colon);
    r.name = colon == std::string::npos ? r.id : w.substr(colon + 1);
    out.push_back(r);
  }
  return out;
}

std::string words(const std::vector<Ramp>& list) {
  std::string out;
  for (const Ramp& r : list) {
    out += (out.empty() ? "" : " ") + r.id + (r.name != r.id ? ":" + r.name : "") +
           (r.indices.empty() ? "" : "+");
  }
  return out;
}

// A list step changes only its own records by id: records made, moved or edited in place
// after it keep their place and fields through its undo and redo.
TEST(ListCommands, ChangeOnlyTheirOwnRecordsById) {
  struct Case {
    const char *before, *after, *since, *afterUndo, *afterRedo;
  } cases[] = {
      // b added; x made after it in place
      {"a c", "a b c", "a b x c", "a x c", "a b x c"},
      // b removed; a removed in place: b goes back before c
      {"a b c", "a c", "c", "b c", "c"},
      // reordered; x made after a in place
      {"a b c", "c a b", "c a x b", "a x b c", "c a x b"},
      // a renamed; its indices set in place, b renamed in place
      {"a b", "a:n b", "a:n+ b:m", "a+ b:m", "a:n+ b:m"},
      // the whole list replaced; x made in place
      {"a b", "c", "c x", "a b x", "c x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    Document doc = historyDoc();
    doc.ramps = ramps(c.before);
    DocumentEditor ed(std::move(doc));
    ed.apply(setRampsCommand(ramps(c.before), ramps(c.after)));
    EXPECT_EQ(words(ed.doc().ramps), c.after);
    ed.doc().ramps = ramps(c.since);
    ASSERT_TRUE(ed.undo());
    EXPECT_EQ(words(ed.doc().ramps), c.afterUndo);
    ASSERT_TRUE(ed.redo());
    EXPECT_EQ(words(ed.doc().ramps), c.afterRedo);
  }
}

TEST(SpanCommands, AddRemoveUpdateByIdAndPosition) {
  DocumentEditor ed(historyDoc());
  const TweenSpan s1{.id = "tween-1", .layerId = "L1", .fromFrameId = "A", .toFrameId = "C"};
  TweenSpan s2 = s1;
  s2.id = "tween-2";
  ed.apply(addTweenSpanCommand(s1));
  ed.apply(addTweenSpanCommand(s2));
  TweenSpan eased = s1;
  eased.easing = "easeIn";
  ed.apply(updateTweenSpanCommand("tween-1", s1, eased));
  EXPECT_EQ(ed.doc().tweens[0].easing, "easeIn");
  ed.apply(updateTweenSpanCommand("tween-9", s1, eased));  // unknown id: nothing
  EXPECT_EQ(ed.doc().tweens.size(), 2u);
  ed.apply(removeTweenSpanCommand(ed.doc().tweens[0], 0));
  EXPECT_EQ(ed.doc().tweens[0].id, "tween-2");
  ed.undo();
  ed.undo();
  EXPECT_EQ(ed.doc().tweens[0].id, "tween-1");
  ed.undo();
  EXPECT_EQ(ed.doc().tweens[0].easing, "linear");

  const FrameTag tag{"tag-1", "walk", "A", "B", "forward", "#6E7074"};
  FrameTag renamed = tag;
  renamed.name = "run";
  ed.apply(addFrameTagCommand(tag));
  ed.apply(updateFrameTagCommand("tag-1", tag, renamed));
  EXPECT_EQ(ed.doc().tags[0].name, "run");
  ed.apply(removeFrameTagCommand(renamed, 0));
  EXPECT_TRUE(ed.doc().tags.empty());
  ed.undo();
  ed.undo();
  EXPECT_EQ(ed.doc().tags, std::vector<FrameTag>{tag});
  ed.undo();
  EXPECT_TRUE(ed.doc().tags.empty());
}

}  // namespace
}  // namespace zek
