// The tables of refusal messages: every message has a template and a name of its own, and a
// refusal carries the name and arguments its text was filled from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/export/autotile_messages.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/new_document.hpp"
#include "core/terrain/terrain_messages.hpp"
#include "ops/apply_op.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

TEST(RefusalMessages, EveryMessageHasATemplateAndANameNoOtherMessageUses) {
  std::set<std::string_view> names;
  auto add = [&names](std::string_view name, std::string_view text, int index) {
    EXPECT_FALSE(text.empty()) << "message " << index;
    EXPECT_FALSE(name.empty()) << "message " << index;
    EXPECT_TRUE(names.insert(name).second) << name << " is used twice";
  };
  // The interface shows op, terrain and autotile refusals side by side, so one name never
  // means two messages.
  for (int i = 0; i <= static_cast<int>(OpMessage::WorkTooLarge); ++i) {
    const auto id = static_cast<OpMessage>(i);
    add(opMessageName(id), opMessageTemplate(id), i);
  }
  using terrain_messages::TerrainMessage;
  for (int i = 0; i <= static_cast<int>(TerrainMessage::BlockOffCanvas); ++i) {
    const auto id = static_cast<TerrainMessage>(i);
    add(terrain_messages::terrainMessageName(id), terrain_messages::terrainMessageTemplate(id), i);
  }
  using autotile_messages::AutotileMessage;
  for (int i = 0; i <= static_cast<int>(AutotileMessage::TooLarge); ++i) {
    const auto id = static_cast<AutotileMessage>(i);
    add(autotile_messages::autotileMessageName(id), autotile_messages::autotileMessageTemplate(id),
        i);
  }
}

TEST(RefusalMessages, ARefusalCarriesItsTextNameAndArguments) {
  namespace tm = terrain_messages;
  namespace am = autotile_messages;
  const struct {
    Failure refusal;
    const char* text;
    std::string_view name;
    std::vector<std::string> args;
  } cases[] = {
      {opRefusal(OpMessage::LayerLocked, {"Body"}),
       "layer is locked: Body",
       "layerLocked",
       {"Body"}},
      {opRefusal(OpMessage::TagTear, {"moveFrames", "walk"}),
       "moveFrames would tear tag \"walk\": drop the block outside other tags",
       "tagTear",
       {"moveFrames", "walk"}},
      {opRefusal(OpMessage::PaletteFullRemoveFirst, {"255"}),
       "palette is full (255 opaque colors): remove a color first",
       "paletteFullRemoveFirst",
       {"255"}},
      {opRefusal(OpMessage::PasteIntoGroup, {"Arms"}),
       "cannot paste cels into a group: Arms",
       "pasteIntoGroup",
       {"Arms"}},
      {tm::tileTooSmall(2),
       "the tile size must be an integer >= 4px (got 2)",
       "tileTooSmall",
       {"4", "2"}},
      {tm::tileOdd("7"),
       "the tile size must be even (got 7px) \u2014 a quadrant is t/2",
       "tileOdd",
       {"7"}},
      {tm::selfBase(), "a terrain layer cannot use itself as its base", "selfBase", {}},
      {tm::blockOffCanvas(16, -4, 0),
       "the 32x48 base block at (-4, 0) is not fully on the canvas",
       "blockOffCanvas",
       {"32", "48", "-4", "0"}},
      {am::sliceOffCanvas("grass"),
       "slice \"grass\" is not fully on the canvas \u2014 the whole 2:3 block must be inside it",
       "sliceOffCanvas",
       {"grass"}},
      {am::notTwoByThree(32, 32),
       "the autotile base must be 2:3 (got 32x32)",
       "notTwoByThree",
       {"32", "32"}},
      {am::oddTile(7.5),
       "the tile size must be even (got 7.5px) \u2014 a quadrant is t/2",
       "oddTile",
       {"7.5"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.refusal.message, c.text);
    EXPECT_EQ(c.refusal.id, c.name) << c.text;
    EXPECT_EQ(c.refusal.args, c.args) << c.text;
  }
}

// The name and arguments ride beside the JSON, which stays what agents read, through one op and
// through a transaction of several.
TEST(RefusalMessages, ARefusedOpAnswersTheNameBesideTheJsonAgentsRead) {
  DocumentEditor editor(newDocument(8, 8));
  Layer& layer = editor.doc().layers.front();
  layer.locked = true;
  const Op draw{{"op", "drawPixels"},
                {"layerId", layer.id},
                {"frameId", editor.doc().frames.front().id},
                {"pixels", {{{"x", 1}, {"y", 1}, {"color", "#ff0000"}}}}};
  const OpResult one = applyOp(editor, draw);
  EXPECT_EQ(one, (Op{{"ok", false}, {"error", "layer is locked: Layer 1"}}));
  EXPECT_EQ(opRefusalOf(one), (Failure{"layer is locked: Layer 1", "layerLocked", {"Layer 1"}}));

  const OpResult many = applyOps(editor, std::vector<Op>{Op{{"op", "addFrame"}}, draw});
  EXPECT_EQ(many, (Op{{"ok", false}, {"error", "layer is locked: Layer 1"}, {"failedIndex", 1}}));
  EXPECT_EQ(opRefusalOf(many), (Failure{"layer is locked: Layer 1", "layerLocked", {"Layer 1"}}));

  const OpResult unknown = applyOp(editor, Op{{"op", "fooBar"}});
  EXPECT_EQ(opRefusalOf(unknown), (Failure{"unknown op: fooBar", "unknownOp", {"fooBar"}}));
  EXPECT_EQ(opRefusalOf(applyOp(editor, Op{{"op", "addFrame"}})), Failure{});
}

}  // namespace
}  // namespace zek
