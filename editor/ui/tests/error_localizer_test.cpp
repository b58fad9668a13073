// The engine's English messages and the texts the interface shows for them.
#include <gtest/gtest.h>

#include "ui/strings/error_localizer.hpp"

namespace zek::strings {
namespace {

using Localizer = std::string (*)(std::string_view, const StringTable&);

struct MessageCase {
  Localizer localize;
  Language language;
  const char* message;
  const char* shown;
};

class ErrorLocalizer : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorLocalizer, ShowsTheLocalisedTextOrTheMessageItself) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(c.localize(c.message, StringTable::forLanguage(c.language)), c.shown);
}

constexpr auto En = Language::En;
constexpr auto Ja = Language::Ja;
constexpr Localizer Op = localizeOpError;
constexpr Localizer Terrain = localizeTerrainError;
constexpr Localizer Autotile = localizeAutotileError;

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorLocalizer,
    ::testing::Values(
        MessageCase{Op, En, "layer is locked: Layer 1",
                    "Layer \"Layer 1\" is locked — click the padlock to unlock it"},
        MessageCase{Op, Ja, "layer is locked: Layer 1",
                    "レイヤー「Layer 1」はロックされています — 鍵アイコンをクリックして解除してください"},
        MessageCase{Op, En, "layer is locked by a parent group: Body",
                    "Layer \"Body\" is locked by its parent group"},
        MessageCase{Op, En, "tween-derived cel: frame 3 of walk",
                    "Tween-derived cels are locked — bake the span first"},
        MessageCase{Op, En, "moveFrames would tear tag \"run\" (frames 2–5)",
                    "This move would tear tag \"run\" — drop the block outside other tags"},
        MessageCase{Op, En, "deleteFrame would change tween span tween-1",
                    "This would change a tween span's frame sequence — bake the span first"},
        MessageCase{Op, En, "palette is full (255 opaque colors): remove a color first",
                    "The palette is full (255 opaque colors) — remove a color first"},
        MessageCase{Op, En, "cannot paste cels into a group: Arms", "Cannot paste into a group: Arms"},
        MessageCase{Op, En, "cannot paste layers into a group: Arms",
                    "Cannot paste into a group: Arms"},
        MessageCase{Op, En, "layer is a terrain layer: Ground — use paintTerrain",
                    "\"Ground\" is a terrain layer — it is painted in cells, not pixels (paintTerrain)"},
        MessageCase{Op, En, "layer is not a terrain layer: Ground — paintTerrain only paints terrain layers",
                    "\"Ground\" is not a terrain layer"},
        MessageCase{Op, En, "layer is not a terrain layer: Ground", "\"Ground\" is not a terrain layer"},
        // Near misses and everything else pass through unchanged.
        MessageCase{Op, En, "unknown op: fooBar", "unknown op: fooBar"},
        MessageCase{Op, En, "", ""},
        MessageCase{Op, En, "the layer is locked: A", "the layer is locked: A"},
        MessageCase{Op, En, "palette is full (many opaque colors)", "palette is full (many opaque colors)"},
        MessageCase{Op, Ja, "unknown op: fooBar", "unknown op: fooBar"},

        MessageCase{Terrain, En, "the tile size must be even (got 7px)",
                    "The tile size must be even (7px) — a quadrant is half a tile"},
        MessageCase{Terrain, En, "the tile size must be an integer >= 4px (got 2.5)",
                    "The tile size must be at least 4px"},
        MessageCase{Terrain, En, "unknown base layer: layer-9", "The base layer no longer exists: layer-9"},
        MessageCase{Terrain, En, "a terrain layer cannot use itself as its base",
                    "A terrain layer cannot use itself as its base"},
        MessageCase{Terrain, En, "the base layer must be an image layer: Trees",
                    "The base must be an ordinary layer (\"Trees\" cannot be one)"},
        MessageCase{Terrain, En, "the 32x48 base block at (-4, 0) is not fully on the canvas",
                    "The 32x48 base block is not fully on the canvas"},
        MessageCase{Terrain, Ja, "the 32x48 base block at (-4, 0) is not fully on the canvas",
                    "32x48 のベースブロックがキャンバスに収まっていません"},
        MessageCase{Terrain, En, "a terrain layer cannot use itself as its base!",
                    "a terrain layer cannot use itself as its base!"},
        MessageCase{Terrain, En, "layer is locked: A", "layer is locked: A"},

        MessageCase{Autotile, En, "unknown slice: slice-2", "No such slice: slice-2"},
        MessageCase{Autotile, En, "slice \"grass\" is not fully on the canvas (x 190)",
                    "Slice \"grass\" hangs off the canvas — the whole 2:3 block has to be inside it"},
        MessageCase{Autotile, En, "the autotile base must be 2:3 (got 32x32)",
                    "The base has to be 2:3 (it is 32×32)"},
        MessageCase{Autotile, En, "the tile size must be even (got 15px)",
                    "The tile size is odd (15px) — a quadrant is t/2, so it has to be even"},
        MessageCase{Autotile, Ja, "the autotile base must be 2:3 (got 32x32)",
                    "ベースは 2:3 にしてください（現在 32×32）"},
        MessageCase{Autotile, En, "the autotile base must be 2:3 (got 32x32) exactly",
                    "the autotile base must be 2:3 (got 32x32) exactly"}));

TEST(ErrorLocalizerNumbers, CapturedNumbersPrintAsNumbers) {
  const StringTable& en = StringTable::forLanguage(Language::En);
  EXPECT_EQ(localizeOpError("palette is full (0255 opaque colors)", en),
            "The palette is full (255 opaque colors) — remove a color first");
  // A run of digits too long for a double saturates instead of failing.
  std::string huge(400, '9');
  EXPECT_EQ(localizeTerrainError("the tile size must be even (got " + huge + "px)", en),
            "The tile size must be even (Infinitypx) — a quadrant is half a tile");
}

TEST(ErrorLocalizerNumbers, VeryLongMessagesAreShownAsTheyAre) {
  const StringTable& en = StringTable::forLanguage(Language::En);
  std::string message = "layer is not a terrain layer: " + std::string(200000, 'a') + " — x";
  EXPECT_EQ(localizeOpError(message, en), message);
  std::string fits = "layer is locked: " + std::string(900, 'b');
  EXPECT_EQ(localizeOpError(fits, en),
            "Layer \"" + std::string(900, 'b') + "\" is locked — click the padlock to unlock it");
}

}  // namespace
}  // namespace zek::strings
