#include "ui/palettes/palette_presets.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/color/color_value.hpp"
#include "shell/tabs/new_tab_document.hpp"

namespace zek {
namespace {

TEST(PalettePresets, ListOrderGroupsAndCounts) {
  struct Row {
    const char* id;
    const char* name;
    const char* group;
    std::size_t count;
    const char* page;
  };
  const Row rows[] = {
      {"default", "Default", "basic", 24, nullptr},
      {"gameboy", "Game Boy", "hardware", 4, "nintendo-gameboy-bgb"},
      {"grayscale2bit", "2-Bit Grayscale", "hardware", 4, "2-bit-grayscale"},
      {"nes", "NES", "hardware", 55, "nintendo-entertainment-system"},
      {"pico8", "PICO-8", "hardware", 16, "pico-8"},
      {"c64", "Commodore 64", "hardware", 16, "commodore64"},
      {"cga", "CGA", "hardware", 16, "color-graphics-adapter"},
      {"ega", "EGA", "hardware", 16, "ega"},
      {"zx", "ZX Spectrum", "hardware", 15, "zx-spectrum"},
      {"msx", "MSX", "hardware", 15, "msx"},
      {"apple2", "Apple II", "hardware", 15, "apple-ii"},
      {"slso8", "SLSO8", "community", 8, "slso8"},
      {"oil6", "Oil 6", "community", 6, "oil-6"},
      {"nyx8", "NYX8", "community", 8, "nyx8"},
      {"ammo8", "Ammo-8", "community", 8, "ammo-8"},
      {"dreamscape8", "Dreamscape8", "community", 8, "dreamscape8"},
      {"sweetie16", "Sweetie 16", "community", 16, "sweetie-16"},
      {"islandjoy16", "Island Joy 16", "community", 16, "island-joy-16"},
      {"cc29", "CC-29", "community", 29, "cc-29"},
      {"pear36", "Pear36", "community", 36, "pear36"},
      {"lostcentury", "Lost Century", "community", 16, "lost-century"},
      {"resurrect64", "Resurrect 64", "community", 64, "resurrect-64"},
      {"apollo", "Apollo", "community", 46, "apollo"},
      {"journey", "Journey", "community", 64, "journey"},
  };
  const auto& all = builtInPalettes();
  ASSERT_EQ(all.size(), std::size(rows));
  EXPECT_EQ(palettePresets().size(), all.size() - 1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& p = all[i];
    const auto& r = rows[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(p.id, r.id);
    EXPECT_EQ(p.name, r.name);
    EXPECT_EQ(p.group, r.group);
    EXPECT_EQ(p.colors.size(), r.count);
    EXPECT_EQ(std::set<std::string>(p.colors.begin(), p.colors.end()).size(), p.colors.size());
    for (const auto& c : p.colors) EXPECT_EQ(formatHexColor(parseHexColor(c)), c);
    if (r.page) {
      EXPECT_EQ(p.source, std::string("https://lospec.com/palette-list/") + r.page);
    } else {
      EXPECT_FALSE(p.source.has_value());
    }
    // Credits go with the community rows and only with them.
    EXPECT_EQ(p.author.has_value(), p.group == "community");
    if (p.author) {
      EXPECT_FALSE(p.author->empty());
    }
  }
}

TEST(PalettePresets, ColoursById) {
  ASSERT_NE(presetColors("default"), nullptr);
  EXPECT_EQ(*presetColors("default"), defaultPaletteColors());
  EXPECT_EQ(presetColors("default")->back(), "#221100");
  ASSERT_NE(presetColors("pico8"), nullptr);
  EXPECT_EQ(presetColors("pico8")->size(), 16u);
  EXPECT_EQ(presetColors("pico8")->at(1), "#1d2b53");
  // Page-order lists and credits of the community data.
  EXPECT_EQ(presetColors("nes")->front(), "#000000");
  EXPECT_EQ(presetColors("nes")->at(1), "#fcfcfc");
  EXPECT_EQ(builtInPalettes()[22].id, "apollo");
  EXPECT_EQ(builtInPalettes()[22].author, "AdamCYounis");
  EXPECT_EQ(builtInPalettes()[18].author, "Alpha6");
  for (const char* none : {"none", "", "PICO8", "unknown"}) EXPECT_EQ(presetColors(none), nullptr);
}

TEST(PalettePresets, ColourNamesMatchExactlyAndIgnoreCase) {
  EXPECT_EQ(namedColors().size(), 14u);
  struct Case {
    const char* color;
    std::optional<std::string> name;
  } cases[] = {
      {"#14141a", "墨"},        {"#14141A", "墨"},         {"#e298ac", "桜"},
      {"#FFFFFF", "白"},        {"#14141b", std::nullopt}, {"#14141a80", std::nullopt},
      {"14141a", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(colorNameOf(c.color), c.name) << c.color;
}

TEST(NewTabDocument, PaletteStartsWithThePresetColoursInOrder) {
  const Document pico = newTabDocument(8, 6, "pico8");
  EXPECT_EQ(pico.width, 8);
  EXPECT_EQ(pico.height, 6);
  ASSERT_EQ(pico.palette.colors.size(), 17u);  // the transparent slot, then 16 colours
  EXPECT_EQ(pico.palette.colors[0], 0u);
  EXPECT_EQ(formatHexColor(pico.palette.colors[1]), "#000000");
  EXPECT_EQ(formatHexColor(pico.palette.colors[16]), "#ffccaa");
  for (const char* none : {"none", "nope"})
    EXPECT_EQ(newTabDocument(4, 4, none).palette.colors.size(), 1u) << none;
}

}  // namespace
}  // namespace zek
