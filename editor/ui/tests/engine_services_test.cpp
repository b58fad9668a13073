// The engine's English messages are a contract with the interface's localised texts.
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
  const OpResult refused = applyOp(
      editor, Op{{"op", "drawPixels"},
                 {"layerId", layerId},
                 {"frameId", editor.doc().frames.front().id},
                 {"pixels", {{{"x", 1}, {"y", 1}, {"color", "#ff0000"}}}}});
  ASSERT_FALSE(opOk(refused));
  const auto& en = StringTable::forLanguage(Language::En);
  EXPECT_EQ(strings::localizeOpError(refused["error"].get<std::string>(), en),
            en.format("opError.layerLocked", {"Layer 1"}));
  EXPECT_EQ(editor.revision(), 0u);
  ASSERT_EQ(layerTreeRows(editor.doc().layers).size(), 1u);
  EXPECT_TRUE(isEffectivelyLocked(editor.doc(), editor.doc().layers.front()));
}

// Every text the engine builds for a message the interface knows is recognised by it.
TEST(EngineServices, EveryRecognisedEngineMessageIsLocalised) {
  using M = OpMessage;
  namespace tm = terrain_messages;
  using Localizer = std::string (*)(std::string_view, const StringTable&);
  const Localizer op = strings::localizeOpError, terrain = strings::localizeTerrainError;
  const struct {
    Localizer localize;
    std::string message;
  } cases[] = {
      {op, opMessage(M::LayerLocked, {"Body"})},
      {op, opMessage(M::LayerLockedByParent, {"Body"})},
      {op, opMessage(M::TweenDerived, {"tween-1"})},
      {op, opMessage(M::TagTear, {"moveFrames", "walk"})},
      {op, opMessage(M::TweenSpanChange, {"moveFrame", "tween-1"})},
      {op, opMessage(M::TweenSpanChange, {"moveFrames", "tween-1"})},
      {op, opMessage(M::PaletteFull)},
      {op, opMessage(M::PaletteFullRemoveFirst)},
      {op, opMessage(M::PasteIntoGroup, {"Group 1"})},
      {op, opMessage(M::TerrainLayer, {"Ground"})},
      {op, opMessage(M::NotTerrainLayer, {"Sky"})},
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
      const std::string shown = c.localize(c.message, table);
      EXPECT_NE(shown, c.message) << c.message;
      EXPECT_FALSE(shown.empty()) << c.message;
    }
  }
}

}  // namespace
}  // namespace zek
