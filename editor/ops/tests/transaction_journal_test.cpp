/*
 * Checks how TransactionJournal puts a document back after a run of changes is given up. It is
 * told about a part before that part is edited in place, runs commands that carry their own undo,
 * and makes missing cels; rollBack then reverses all three kinds. Each test compares the result
 * with a copy or a buffer taken beforehand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "op_fixture.hpp"
#include "ops/transaction_journal.hpp"

namespace zek {
namespace {

// Every field but the cels, which the tests compare themselves.
void expectSameRecords(const Document& a, const Document& b, const std::string& why) {
  EXPECT_EQ(a.width, b.width) << why;
  EXPECT_EQ(a.height, b.height) << why;
  EXPECT_EQ(a.palette, b.palette) << why;
  EXPECT_EQ(a.layers, b.layers) << why;
  EXPECT_EQ(a.frames, b.frames) << why;
  EXPECT_EQ(a.deformers, b.deformers) << why;
  EXPECT_EQ(a.tweens.size(), b.tweens.size()) << why;
  EXPECT_EQ(a.tags, b.tags) << why;
  EXPECT_EQ(a.ramps, b.ramps) << why;
  EXPECT_EQ(a.slices, b.slices) << why;
  EXPECT_EQ(a.selections, b.selections) << why;
  EXPECT_EQ(a.meta, b.meta) << why;
  EXPECT_EQ(a.symmetry, b.symmetry) << why;
  EXPECT_EQ(a.tile, b.tile) << why;
}

// Each part the first test changes gets a value to lose: with no symmetry or tile set, their
// reset() would alter nothing and the check would pass without a saved copy.
Document everyPartSet() {
  Document doc = test::smallDocument();
  doc.deformers.push_back(Deformer{"d1", "squash", {}});
  doc.ramps.push_back(Ramp{"r1", "reds", {1, 2}, std::nullopt});
  doc.slices.push_back(Slice{"s1", "head", 0, 0, 4, 4, true});
  doc.selections.push_back(SavedSelection{"sel1", "eye", {}});
  doc.meta.perspective = "front";
  doc.symmetry = Symmetry{8, 8, {"x"}};
  doc.tile = "x";
  return doc;
}

TEST(TransactionJournal, EachPartComesBackAsItWasBeforeItsFirstInPlaceChange) {
  const std::vector<std::pair<DocumentPart, std::function<void(Document&)>>> parts{
      {DocumentPart::Palette, [](Document& d) { d.palette.colors.push_back(0x123456ff); }},
      {DocumentPart::Layers, [](Document& d) { d.layers[0].name = "renamed"; }},
      {DocumentPart::Frames, [](Document& d) { d.frames[0].durationMs = 40; }},
      {DocumentPart::Deformers, [](Document& d) { d.deformers.clear(); }},
      {DocumentPart::Ramps,
       [](Document& d) {
         d.ramps[0].indices = {3, 1};
       }},
      {DocumentPart::Slices, [](Document& d) { d.slices[0].w = 2; }},
      {DocumentPart::Selections, [](Document& d) { d.selections[0].name = "mouth"; }},
      {DocumentPart::Meta, [](Document& d) { d.meta.perspective = "side"; }},
      {DocumentPart::Symmetry, [](Document& d) { d.symmetry.reset(); }},
      {DocumentPart::Tile, [](Document& d) { d.tile.reset(); }},
  };
  for (const auto& [part, change] : parts) {
    const std::string why = "part " + std::to_string(static_cast<int>(part));
    const Document before = everyPartSet();
    Document doc = before;
    TransactionJournal journal(doc);
    journal.changingInPlace(part);
    change(doc);
    journal.changingInPlace(part);  // saved once: the second call keeps the first copy
    // The palette now has two extra colours. Had the second call saved again, the roll-back would
    // stop at one extra instead of none.
    change(doc);
    journal.rollBack();
    expectSameRecords(doc, before, why);
  }
}

// An in-place change saved after a command ran is put back before that command is undone:
// undone first, the command would meet a part that no longer holds what it added.
TEST(TransactionJournal, TakesCommandsAndInPlaceChangesBackNewestFirst) {
  const Document before = everyPartSet();
  Document doc = before;
  TransactionJournal journal(doc);
  journal.run({"add layer",
               [](Document& d) { d.layers.push_back(Layer{.id = "added", .name = "added"}); },
               [](Document& d) { d.layers.pop_back(); }});
  journal.changingInPlace(DocumentPart::Layers);
  doc.layers.back().name = "renamed in place";
  // The capture copies the first layer while the command is being built, before run erases it, so
  // the undo has something to insert.
  journal.run(
      {"drop first layer", [](Document& d) { d.layers.erase(d.layers.begin()); },
       [layer = doc.layers.front()](Document& d) { d.layers.insert(d.layers.begin(), layer); }});
  ASSERT_EQ(doc.layers.size(), 1u);
  // The in-place change is not a command, so it is not counted.
  EXPECT_EQ(journal.commands().size(), 2u);
  // Going back, the first layer is inserted again, the saved layers (first, added) replace the
  // renamed ones, and pop_back then removes the added layer.
  journal.rollBack();
  expectSameRecords(doc, before, "after the roll-back");
  EXPECT_TRUE(journal.commands().empty());
}

TEST(TransactionJournal, CelsItMadeGoAndTheOthersKeepTheirBuffers) {
  Document doc = test::smallDocument();
  doc.frames.push_back({"f2", 100});
  const EntityId layer = doc.layers[0].id, first = doc.frames[0].id;
  // This cel is made before the journal exists, so it is not the journal's to remove.
  const IndexBuffer kept = ensureCel(doc, layer, first).pixels;
  TransactionJournal journal(doc);
  EXPECT_EQ(journal.ensureCel(layer, first).pixels, kept);  // there already: not made
  Cel& made = journal.ensureCel(layer, "f2");
  (*made.pixels)[0] = 1;
  journal.rollBack();
  // The reference made must not be used after the roll-back, which removed its cel, so the checks
  // look the cels up again.
  EXPECT_EQ(getCel(doc, layer, "f2"), nullptr);
  ASSERT_NE(getCel(doc, layer, first), nullptr);
  EXPECT_EQ(getCel(doc, layer, first)->pixels, kept);
  EXPECT_EQ(doc.cels.size(), 1u);
}

}  // namespace
}  // namespace zek
