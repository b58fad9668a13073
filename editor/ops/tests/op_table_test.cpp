/*
 * Checks the op table and the check of op parameters: row count, lookup by name, numbering, which
 * ops take a given parameter, and the exact text of refusals. The counts are fixed numbers, so
 * adding, removing or regrouping an op means changing them here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/json.hpp"

#include "ops/op_table.hpp"

namespace zek {
namespace {

TEST(OpTable, HoldsEveryOpOnceWithItsGroupAndHistoryKind) {
  const auto& table = opTable();
  // 88 is also the number of sample rows in the op_samples files, one for each op.
  ASSERT_EQ(table.size(), 88u);
  int inPlace = 0;
  for (const auto& spec : table) {
    // Compares addresses: the lookup must return this very row. With a name in two rows it could
    // return just one of them, and the other would fail.
    EXPECT_EQ(findOpSpec(spec.name), &spec) << spec.name;
    inPlace += spec.inPlace ? 1 : 0;
  }
  EXPECT_EQ(inPlace, 32);
  int pixel = 0;
  for (const auto& spec : table) pixel += spec.group == OpGroup::Pixel ? 1 : 0;
  EXPECT_EQ(pixel, 12);
}

// Each row's number is its place in the table, from 1: a second row given a number another op
// has (or a gap left by a removed row) shows up here, naming the op.
TEST(OpTable, NumbersEveryRowByItsPlaceOnce) {
  const auto& table = opTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int expected = static_cast<int>(i) + 1;
    EXPECT_EQ(table[i].number, expected)
        << table[i].name << " has number " << table[i].number << " at row " << expected
        << (i > 0 && table[i - 1].number == table[i].number
                ? std::string(", the number of ") + std::string(table[i - 1].name)
                : std::string());
  }
}

TEST(OpTable, ListsAcceptingOpsInTableOrder) {
  EXPECT_EQ(opsAccepting("opacity"), std::vector<std::string_view>{"setLayerOpacity"});
  EXPECT_EQ(opsAccepting("wrap"),
            (std::vector<std::string_view>{"fill", "drawShape", "drawStroke", "translatePixels"}));
  EXPECT_TRUE(opsAccepting("foo").empty());
}

struct ParamCase {
  const char* op;
  const char* expected;  // empty: accepted
};

TEST(CheckOpParams, RefusesTheFirstUnknownMemberInObjectOrder) {
  // Two unknown members are given as zeta, then alpha, and zeta is reported, so parsing has to
  // keep the order of the text. The op "explode" gets no message: this check does not refuse an
  // unknown op.
  const ParamCase cases[] = {
      {R"({"op":"addFrame","copyFrom":"f1"})",
       "unknown parameter 'copyFrom' for op 'addFrame' \u2014 to copy a frame's pixels use op "
       "'duplicateFrame'"},
      {R"({"op":"setLayerVisible","layerId":"a","visible":true,"opacity":0.5})",
       "unknown parameter 'opacity' for op 'setLayerVisible'. Accepted: layerId, visible "
       "('opacity' is accepted by: setLayerOpacity)"},
      {R"({"op":"clearLayer","foo":1})",
       "unknown parameter 'foo' for op 'clearLayer'. Accepted: layerId, frameId"},
      {R"({"op":"clearLayer","zeta":1,"alpha":2})",
       "unknown parameter 'zeta' for op 'clearLayer'. Accepted: layerId, frameId"},
      {R"({"op":"paintTerrain","color":"#fff"})",
       "unknown parameter 'color' for op 'paintTerrain' \u2014 a terrain layer has no color of "
       "its own \u2014 the colors come from its base block"},
      {R"({"op":"explode","anything":1})", ""},
      {R"({"op":"fill","layerId":"a","x":1,"y":2,"wrap":"x"})", ""},
  };
  for (const auto& c : cases) {
    auto op = Json::parse(c.op);
    auto message = checkOpParams(op);
    if (*c.expected == '\0') {
      EXPECT_FALSE(message.has_value()) << c.op;
    } else {
      EXPECT_EQ(message.value_or("<none>"), c.expected) << c.op;
    }
  }
}

}  // namespace
}  // namespace zek
