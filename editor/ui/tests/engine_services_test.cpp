// The engine's refusals carry the names the interface's localised texts are found by.
#include <gtest/gtest.h>

#include "core/history/document_editor.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/new_document.hpp"
#include "core/terrain/terrain_messages.hpp"
#include "ops/apply_op.hpp"
#include "ops/op_messages.hpp"
#include "ui/strings/error_localizer.hpp"

namespace zek {
namespace {

using strings::Language;
using strings::StringTable;

TEST(EngineServices, ARefusedOpReachesTheShellAsALocalisedText) {
  DocumentEditor editor(newDocument(8, 8));
  const EntityId layerId = editor.doc().layers.front().id;
  editor.doc().layers.front().locked = true;
  const OpResult refused =
      applyOp(editor, Op{{"op", "drawPixels"},
                         {"layerId", layerId},
                         {"frameId", editor.doc().frames.front().id},
                         {"pixels", {{{"x", 1}, {"y", 1}, {"color", "#ff0000"}}}}});
  ASSERT_FALSE(opOk(refused));
  const auto& en = StringTable::forLanguage(Language::En);
  EXPECT_EQ(strings::localizeOpError(opRefusalOf(refused), en),
            en.format("opError.layerLocked", {"Layer 1"}));
  EXPECT_EQ(editor.revision(), 0u);
  ASSERT_EQ(layerTreeRows(editor.doc().layers).size(), 1u);
  EXPECT_TRUE(isEffectivelyLocked(editor.doc(), editor.doc().layers.front()));
}

// Every refusal the engine builds for a message the interface knows is localised by it.
TEST(EngineServices, EveryRecognisedEngineMessageIsLocalised) {
  using M = OpMessage;
  namespace tm = terrain_messages;
  using Localizer = std::string (*)(const Failure&, const StringTable&);
  const Localizer op = strings::localizeOpError, terrain = strings::localizeTerrainError;
  const struct {
    Localizer localize;
    Failure refusal;
  } cases[] = {
      {op, opRefusal(M::LayerLocked, {"Body"})},
      {op, opRefusal(M::LayerLockedByParent, {"Body"})},
      {op, opRefusal(M::TweenDerived, {"tween-1"})},
      {op, opRefusal(M::TagTear, {"moveFrames", "walk"})},
      {op, opRefusal(M::TweenSpanChange, {"moveFrame", "tween-1"})},
      {op, opRefusal(M::TweenSpanChange, {"moveFrames", "tween-1"})},
      {op, opRefusal(M::PaletteFull, {"255"})},
      {op, opRefusal(M::PaletteFullRemoveFirst, {"255"})},
      {op, opRefusal(M::PasteIntoGroup, {"Group 1"})},
      {op, opRefusal(M::TerrainLayer, {"Ground"})},
      {op, opRefusal(M::NotTerrainLayer, {"Sky"})},
      {op, tm::notTerrain("Sky")},
      {terrain, tm::tileTooSmall(2)},
      {terrain, tm::tileOdd(5)},
      {terrain, tm::unknownBase("layer-x")},
      {terrain, tm::selfBase()},
      {terrain, tm::baseNotImage("Group 1")},
      {terrain, tm::blockOffCanvas(8, -2, 30)},
  };
  for (auto language : {Language::En, Language::Ja}) {
    const auto& table = StringTable::forLanguage(language);
    for (const auto& c : cases) {
      const std::string shown = c.localize(c.refusal, table);
      EXPECT_NE(shown, c.refusal.message) << c.refusal.message;
      EXPECT_FALSE(shown.empty()) << c.refusal.message;
    }
  }
}

}  // namespace
}  // namespace zek
