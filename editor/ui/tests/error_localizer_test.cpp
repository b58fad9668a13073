// The engine's refusals and the texts the interface shows for them.
#include <gtest/gtest.h>

#include "core/export/autotile_messages.hpp"
#include "core/terrain/terrain_messages.hpp"
#include "ops/op_messages.hpp"
#include "ui/strings/error_localizer.hpp"

namespace zek::strings {
namespace {

using Localizer = std::string (*)(const Failure&, const StringTable&);

struct MessageCase {
  Localizer localize;
  Language language;
  Failure refusal;
  const char* shown;
};

class ErrorLocalizer : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorLocalizer, ShowsTheLocalisedTextOrTheMessageItself) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(c.localize(c.refusal, StringTable::forLanguage(c.language)), c.shown)
      << c.refusal.message;
}

constexpr auto En = Language::En;
constexpr auto Ja = Language::Ja;
constexpr Localizer Op = localizeOpError;
constexpr Localizer Terrain = localizeTerrainError;
constexpr Localizer Autotile = localizeAutotileError;
using M = OpMessage;
namespace tm = terrain_messages;
namespace am = autotile_messages;

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorLocalizer,
    ::testing::Values(
        MessageCase{Op, En, opRefusal(M::LayerLocked, {"Layer 1"}),
                    "Layer \"Layer 1\" is locked — click the padlock to unlock it"},
        MessageCase{
            Op, Ja, opRefusal(M::LayerLocked, {"Layer 1"}),
            "レイヤー「Layer 1」はロックされています — 鍵アイコンをクリックして解除してください"},
        MessageCase{Op, En, opRefusal(M::LayerLockedByParent, {"Body"}),
                    "Layer \"Body\" is locked by its parent group"},
        MessageCase{Op, En, opRefusal(M::TweenDerived, {"tween-1"}),
                    "Tween-derived cels are locked — bake the span first"},
        MessageCase{Op, En, opRefusal(M::TagTear, {"moveFrames", "run"}),
                    "This move would tear tag \"run\" — drop the block outside other tags"},
        MessageCase{Op, En, opRefusal(M::TweenSpanChange, {"moveFrame", "tween-1"}),
                    "This would change a tween span's frame sequence — bake the span first"},
        MessageCase{Op, En, opRefusal(M::PaletteFullRemoveFirst, {"255"}),
                    "The palette is full (255 opaque colors) — remove a color first"},
        MessageCase{Op, En, opRefusal(M::PaletteFull, {"255"}),
                    "The palette is full (255 opaque colors) — remove a color first"},
        MessageCase{Op, En, opRefusal(M::PasteIntoGroup, {"Arms"}),
                    "Cannot paste into a group: Arms"},
        MessageCase{
            Op, En, opRefusal(M::TerrainLayer, {"Ground"}),
            "\"Ground\" is a terrain layer — it is painted in cells, not pixels (paintTerrain)"},
        MessageCase{Op, En, opRefusal(M::NotTerrainLayer, {"Ground"}),
                    "\"Ground\" is not a terrain layer"},
        MessageCase{Op, En, tm::notTerrain("Ground"), "\"Ground\" is not a terrain layer"},
        MessageCase{Op, En, opRefusal(M::ParamTooLong, {"name", "renameLayer", "300", "256"}),
                    "Too long: 300 characters, at most 256"},
        MessageCase{Op, Ja, opRefusal(M::ParamTooLong, {"name", "addTag", "300", "256"}),
                    "長すぎます: 300 文字（最大 256 文字）"},
        MessageCase{Op, En, opRefusal(M::InvalidColor, {"red"}),
                    "\"red\" is not a color — write #rrggbb, #rrggbbaa or transparent"},
        MessageCase{Op, Ja, opRefusal(M::InvalidColor, {"#ff00"}),
                    "「#ff00」は色ではありません — #rrggbb、#rrggbbaa、transparent "
                    "のいずれかで書いてください"},
        MessageCase{Op, En, opRefusal(M::MissingParam, {"layerId", "drawPixels"}),
                    "The operation needs \"layerId\""},
        MessageCase{Op, Ja, opRefusal(M::MissingParam, {"layerId", "drawPixels"}),
                    "「layerId」を指定してください"},
        MessageCase{Op, En, opRefusal(M::IntegerOutOfRange, {"x0", "drawShape", "1000000000000"}),
                    "\"x0\" is out of range: 1000000000000 — give an integer from -2147483648 to "
                    "2147483647"},
        MessageCase{Op, Ja, opRefusal(M::IntegerOutOfRange, {"x0", "drawShape", "1000000000000"}),
                    "「x0」が範囲外です: 1000000000000 — -2147483648 から 2147483647 "
                    "までの整数にしてください"},
        MessageCase{
            Op, En,
            opRefusal(M::EntryUnknownKey, {"colour", "pixels[0]", "drawPixels", "x, y, color"}),
            "Unknown key \"colour\" in pixels[0] — it takes x, y, color"},
        MessageCase{
            Op, Ja,
            opRefusal(M::EntryUnknownKey, {"colour", "pixels[0]", "drawPixels", "x, y, color"}),
            "pixels[0] に不明なキー「colour」があります — 使えるのは x, y, color です"},
        MessageCase{
            Op, En,
            opRefusal(M::EntryMissingKey, {"dst", "pins[2]", "puppetWarpLayer", "src, dst"}),
            "pins[2] is missing \"dst\""},
        MessageCase{
            Op, Ja,
            opRefusal(M::EntryMissingKey, {"dst", "pins[2]", "puppetWarpLayer", "src, dst"}),
            "pins[2] に「dst」がありません"},
        MessageCase{
            Op, En,
            opRefusal(M::EntryWrongType, {"pixels[0].x", "drawPixels", "a number", "\"3\""}),
            "pixels[0].x has a value of the wrong type: \"3\""},
        MessageCase{
            Op, Ja,
            opRefusal(M::EntryWrongType, {"pixels[0].x", "drawPixels", "a number", "\"3\""}),
            "pixels[0].x の値の型が違います: \"3\""},
        // The text is not read: a reworded message keeps its translation.
        MessageCase{Op, En, Failure{"the layer Body cannot be changed", "layerLocked", {"Body"}},
                    "Layer \"Body\" is locked — click the padlock to unlock it"},
        MessageCase{Op, En, opRefusal(M::UnknownOp, {"fooBar"}), "unknown op: fooBar"},
        MessageCase{Op, Ja, opRefusal(M::UnknownOp, {"fooBar"}), "不明な op です: fooBar"},
        MessageCase{Op, Ja, opRefusal(M::GridColsShrink, {"4", "3"}),
                    "グリッドを 4 列に縮められません: 配置済みの 3 色がその外にあります — "
                    "先に移動してください"},
        // The terrain ops refuse with the terrain area's messages.
        MessageCase{Op, En, tm::selfBase(), "A terrain layer cannot use itself as its base"},
        MessageCase{Op, Ja, tm::basePosition("0.5", "1"),
                    "ベースの位置は整数にしてください（現在 0.5, 1）"},
        // Refusals without a name, with a name no table has, from another area's table or
        // short of the arguments the text needs are shown as they are.
        MessageCase{Op, En, fail("layer is locked: A"), "layer is locked: A"},
        MessageCase{Op, Ja, Failure{"no such thing", "noSuchMessage", {}}, "no such thing"},
        MessageCase{Op, En, Failure{}, ""},
        MessageCase{Op, En, Failure{"layer is locked", "layerLocked", {}}, "layer is locked"},

        MessageCase{Terrain, En, tm::tileOdd(7),
                    "The tile size must be even (7px) — a quadrant is half a tile"},
        MessageCase{Terrain, En, tm::tileTooSmall("2.5"), "The tile size must be at least 4px"},
        MessageCase{Terrain, En, tm::unknownBase("layer-9"),
                    "The base layer no longer exists: layer-9"},
        MessageCase{Terrain, En, tm::selfBase(), "A terrain layer cannot use itself as its base"},
        MessageCase{Terrain, En, tm::baseNotImage("Trees"),
                    "The base must be an ordinary layer (\"Trees\" cannot be one)"},
        MessageCase{Terrain, En, tm::blockOffCanvas(16, -4, 0),
                    "The 32x48 base block is not fully on the canvas"},
        MessageCase{Terrain, Ja, tm::blockOffCanvas(16, -4, 0),
                    "32x48 のベースブロックがキャンバスに収まっていません"},
        MessageCase{Terrain, En, tm::basePosition("0.5", "1"),
                    "The base position must be whole numbers (it is 0.5, 1)"},
        MessageCase{Terrain, En, opRefusal(M::LayerLocked, {"A"}), "layer is locked: A"},

        MessageCase{Autotile, En, am::unknownSlice("slice-2"), "No such slice: slice-2"},
        MessageCase{
            Autotile, En, am::sliceOffCanvas("grass"),
            "Slice \"grass\" hangs off the canvas — the whole 2:3 block has to be inside it"},
        MessageCase{Autotile, En, am::notTwoByThree(32, 32),
                    "The base has to be 2:3 (it is 32×32)"},
        MessageCase{Autotile, En, am::oddTile(15),
                    "The tile size is odd (15px) — a quadrant is t/2, so it has to be even"},
        MessageCase{Autotile, Ja, am::notTwoByThree(32, 32),
                    "ベースは 2:3 にしてください（現在 32×32）"},
        MessageCase{Autotile, En, am::tooLarge(9000, 6000),
                    "autotile sheet too large (9000x6000)"}));

// Every refusal the ops can make reads in the user's language: each message of the op
// language's table, and of the terrain area's that the terrain ops refuse with, has a row that
// names a text of both string tables, with values the message has. A message without one
// would show in English in a Japanese window; the failure names it.
TEST(ErrorLocalizerCoverage, EveryRefusalOfTheOpsHasATextInBothLanguages) {
  const StringTable& ja = StringTable::forLanguage(Ja);
  const StringTable& en = StringTable::forLanguage(En);
  const auto walk = [&](std::string_view name, std::string_view text) {
    SCOPED_TRACE(std::string(name));
    // Each value its own, so a value the text drops or misplaces stays visible.
    std::vector<std::string> values;
    for (std::size_t at = text.find("{}"); at != std::string_view::npos;
         at = text.find("{}", at + 2))
      values.push_back("<" + std::to_string(values.size()) + ">");
    std::string message(text);
    for (const std::string& value : values) message.replace(message.find("{}"), 2, value);
    const Failure refusal{message, name, values};
    const std::string shownJa = localizeOpError(refusal, ja);
    EXPECT_NE(shownJa, message) << "the refusal \"" << name
                                << "\" has no row in kOpErrors (or its row picks a value the "
                                   "message does not have): a Japanese window shows it in English";
    EXPECT_FALSE(localizeOpError(refusal, en).empty());
    for (const std::string& shown : {shownJa, localizeOpError(refusal, en)})
      EXPECT_EQ(shown.find("{}"), std::string::npos) << shown;
  };
  for (const auto& row : opMessageRows()) walk(row.name, row.text);
  for (const auto& row : tm::terrainMessageRows()) walk(row.name, row.text);
}

TEST(ErrorLocalizerNumbers, NumberArgumentsPrintAsNumbers) {
  const StringTable& en = StringTable::forLanguage(Language::En);
  EXPECT_EQ(localizeOpError(opRefusal(M::PaletteFull, {"0255"}), en),
            "The palette is full (255 opaque colors) — remove a color first");
  // A run of digits too long for a double saturates instead of failing.
  EXPECT_EQ(localizeTerrainError(tm::tileOdd(std::string(400, '9')), en),
            "The tile size must be even (Infinitypx) — a quadrant is half a tile");
}

TEST(ErrorLocalizerNumbers, VeryLongNamesAreLocalised) {
  const StringTable& en = StringTable::forLanguage(Language::En);
  const std::string name(200000, 'a');
  EXPECT_EQ(localizeOpError(opRefusal(M::NotTerrainLayer, {name}), en),
            "\"" + name + "\" is not a terrain layer");
}

}  // namespace
}  // namespace zek::strings
