#include <gtest/gtest.h>

#include <random>

#include "core/color/index_remap.hpp"
#include "core/color/palette_remap.hpp"
#include "core/history/remap_commands.hpp"
#include "core/model/cels.hpp"

namespace zek {
namespace {

// Every byte value at several positions, so that chunk edges and the tail are crossed.
Bytes allValues(std::size_t length) {
  Bytes out(length);
  for (std::size_t i = 0; i < length; ++i)
    out[i] = static_cast<std::uint8_t>((i * 37 + i / 256) % 256);
  return out;
}

Bytes byLookup(Bytes bytes, const std::vector<int>& table) {
  for (auto& b : bytes) {
    if (b < table.size()) b = static_cast<std::uint8_t>(table[b]);
  }
  return bytes;
}

std::vector<int> shuffled(int count, unsigned seed) {
  std::vector<int> table(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) table[static_cast<std::size_t>(i)] = i;
  std::shuffle(table.begin(), table.end(), std::mt19937(seed));
  return table;
}

// The run form must rewrite exactly as a lookup per byte would, for the removal and move
// tables (a few runs) and for an arbitrary table (the lookup fallback); values past the table
// keep theirs.
TEST(IndexRemap, RewritesAsTheTableSaysWhateverItsShape) {
  const std::vector<std::vector<int>> tables = {removalRemap(16, 5, 9), removalRemap(16, 5, 0),
                                                removalRemap(16, 5, 4), removalRemap(256, 255, 1),
                                                moveRemap(16, 2, 11),   moveRemap(16, 11, 2),
                                                moveRemap(256, 1, 255), shuffled(40, 3),
                                                shuffled(256, 9),       {0, 1, 2}};
  const Bytes source = allValues(5000);
  for (const auto& table : tables) {
    SCOPED_TRACE(::testing::PrintToString(table));
    const IndexRemap remap(table);
    Bytes bytes = source;
    remap.apply(bytes);
    const Bytes expected = byLookup(source, table);
    EXPECT_EQ(bytes, expected);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < source.size(); ++i) changed += source[i] != expected[i];
    EXPECT_EQ(remap.changedCount(source), changed);
    EXPECT_EQ(remap.changesAny(source), changed > 0);
    // The same rewrite noting where 5 stood (every word and the tail of 5000 bytes).
    std::vector<std::uint32_t> found, expectedAt;
    for (std::size_t i = 0; i < source.size(); ++i) {
      if (source[i] == 5) expectedAt.push_back(static_cast<std::uint32_t>(i));
    }
    Bytes watched = source;
    remap.apply(watched, 5, found);
    EXPECT_EQ(watched, expected);
    EXPECT_EQ(found, expectedAt);
  }
}

// Undo of a merge: the inverse gives every index back but the merged one, whose positions the
// rewrite noted.
TEST(IndexRemap, AnImageTheTableLeavesAloneIsNotChanged) {
  const IndexRemap remap(removalRemap(16, 5, 4));
  const Bytes below(3000, 4);
  Bytes tail = below;
  tail.back() = 9;
  EXPECT_FALSE(remap.changesAny(below));
  EXPECT_EQ(remap.changedCount(below), 0u);
  EXPECT_TRUE(remap.changesAny(tail));
  EXPECT_FALSE(IndexRemap({0, 1, 2}).changesAny(tail));
}

TEST(IndexRemap, TheInverseAndTheNotedPositionsUndoAMerge) {
  const std::vector<int> table = removalRemap(8, 2, 6);  // 2 merges into 6, now 5
  Bytes bytes = {0, 2, 6, 7, 2, 3, 9, 1};
  const Bytes before = bytes;
  std::vector<std::uint32_t> found;
  IndexRemap(table).apply(bytes, 2, found);
  EXPECT_EQ(bytes, (Bytes{0, 5, 5, 6, 5, 2, 9, 1}));
  EXPECT_EQ(found, (std::vector<std::uint32_t>{1, 4}));
  IndexRemap(inverseRemap(table, 2)).apply(bytes);
  for (auto at : found) bytes[at] = 2;
  EXPECT_EQ(bytes, before);
}

// The command rewrites the image of linked cels once, and undo and redo bring each state back
// exactly, however often they run.
TEST(RemapPixelsCommand, UndoAndRedoRoundTripOnASharedImage) {
  Document doc;
  doc.width = 4;
  doc.height = 1;
  auto pixels = std::make_shared<Bytes>(Bytes{1, 2, 3, 2});
  doc.cels.set(celKey("L", "F1"), Cel{"L", "F1", "img", pixels});
  doc.cels.set(celKey("L", "F2"), Cel{"L", "F2", "img", pixels});
  const EditCommand cmd = remapPixelsCommand("L", "F1", removalRemap(4, 2, 3), 2);
  for (int round = 0; round < 2; ++round) {
    cmd.apply(doc);
    EXPECT_EQ(*pixels, (Bytes{1, 2, 2, 2}));
    cmd.undo(doc);
    EXPECT_EQ(*pixels, (Bytes{1, 2, 3, 2}));
  }
  EXPECT_EQ(getCel(doc, "L", "F2")->pixels, pixels);
}

}  // namespace
}  // namespace zek
