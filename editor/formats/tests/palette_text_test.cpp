/*
 * Checks how palettes are read from text, how a Lospec slug is found in what a user enters, and
 * how a palette is drawn from the colours of an image. The text readers share one table, whose
 * rows carry the reader to call, its input, and either the expected palette or the exact error
 * text. Slugs have a table of their own, where a missing value stands for a refusal. The
 * extraction test builds one small picture, gathers its statistics and passes them on to palettes
 * of several sizes. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "formats/palette/color_extraction.hpp"
#include "formats/palette/lospec_slug.hpp"
#include "formats/palette/palette_text.hpp"

namespace zek {
namespace {

using Names = std::vector<std::optional<std::string>>;

// The function pointer lets one loop drive all three readers. Rows are filled by position, so a
// new field belongs at the end with a default, or the existing rows shift.
struct PaletteTextCase {
  const char* label;
  ParsedPalette (*parse)(std::string_view);
  std::string text;
  std::vector<std::string> colors;  // empty: a refusal with `error`
  std::string error;
  // Left empty, it stands for one missing name per colour, not for an empty list of names.
  Names names = {};
  std::optional<std::string> title = std::nullopt;
};

TEST(PaletteText, ReadersAnswerColoursNamesTitlesOrTheFirstFault) {
  // Line numbers in errors count blank and comment lines. Repeated colours are kept, and hex
  // digits come back in lower case, with alpha only where the text gave it. In .gpl rows the last
  // Name line wins, "Untitled" counts as no name, and a fourth number belongs to the name: "10 20
  // 30 255 Glass" is a colour named "255 Glass". A channel of 256 is a range error, but 1000 has
  // too many digits and fails as a malformed line.
  const PaletteTextCase cases[] = {
      {"hex cases and alpha",
       parseHexPalette,
       "FF0000\n#ff0000\r\n#FF0000\nff0000ff\n0a0B0c80",
       {"#ff0000", "#ff0000", "#ff0000", "#ff0000ff", "#0a0b0c80"},
       ""},
      {"hex comments count as lines",
       parseHexPalette,
       "; comment\n\n// also\n  #fff  \n",
       {},
       ".hex line 4 is not a hex color: \"#fff\""},
      {"hex lone CR is one line",
       parseHexPalette,
       "ff0000\r00ff00",
       {},
       ".hex line 1 is not a hex color: \"ff0000\r00ff00\""},
      {"hex trailing garbage",
       parseHexPalette,
       "ff0000 red",
       {},
       ".hex line 1 is not a hex color: \"ff0000 red\""},
      {"hex only comments", parseHexPalette, "; x\n\n", {}, ".hex file contains no colors"},
      {"gpl names and header",
       parseGplPalette,
       "\n gimp palette\nName: Old\n# comment\nname :  Mine  \nColumns: 4\n255 0 0 Red\n0 0 0 "
       "Untitled\n"
       "10\t20  30 255 Glass\n\n1 2 3",
       {"#ff0000", "#000000", "#0a141e", "#010203"},
       "",
       {"Red", std::nullopt, "255 Glass", std::nullopt},
       "Mine"},
      {"gpl empty name keeps none",
       parseGplPalette,
       "GIMP Palette\nName:\n1 1 1",
       {"#010101"},
       "",
       {std::nullopt}},
      {"gpl wrong first line",
       parseGplPalette,
       "\n\nPalette\n1 2 3",
       {},
       ".gpl file must start with \"GIMP Palette\""},
      {"gpl nothing", parseGplPalette, " \n", {}, ".gpl file must start with \"GIMP Palette\""},
      {"gpl channel over",
       parseGplPalette,
       "GIMP Palette\n\n256 0 0",
       {},
       ".gpl line 3 has a channel over 255"},
      {"gpl four digits",
       parseGplPalette,
       "GIMP Palette\n1000 0 0",
       {},
       ".gpl line 2 is not \"R G B [name]\": \"1000 0 0\""},
      {"gpl two numbers",
       parseGplPalette,
       "GIMP Palette\n1 2",
       {},
       ".gpl line 2 is not \"R G B [name]\": \"1 2\""},
      {"gpl glued name",
       parseGplPalette,
       "GIMP Palette\n1 2 3x",
       {},
       ".gpl line 2 is not \"R G B [name]\": \"1 2 3x\""},
      {"gpl no colours",
       parseGplPalette,
       "GIMP Palette\nName: x\n#c",
       {},
       ".gpl file contains no colors"},
      {"lospec",
       parseLospecPalette,
       R"({"name":"  Res 64 ","colors":["FFAA00","0a0b0c0d"],"x":1})",
       {"#ffaa00", "#0a0b0c0d"},
       "",
       {std::nullopt, std::nullopt},
       "Res 64"},
      {"lospec blank name",
       parseLospecPalette,
       R"({"name":"  ","colors":["000000"]})",
       {"#000000"},
       "",
       {std::nullopt}},
      {"lospec not json", parseLospecPalette, "<html>", {}, "Lospec response is not JSON"},
      {"lospec null", parseLospecPalette, "null", {}, "Lospec response has no colors array"},
      {"lospec colors object",
       parseLospecPalette,
       R"({"colors":{}})",
       {},
       "Lospec response has no colors array"},
      {"lospec hash element",
       parseLospecPalette,
       R"({"colors":["000000","#ff0000"]})",
       {},
       "Lospec response has a non-hex color: \"#ff0000\""},
      {"lospec number element",
       parseLospecPalette,
       R"({"colors":[12]})",
       {},
       "Lospec response has a non-hex color: 12"},
      {"lospec empty",
       parseLospecPalette,
       R"({"colors":[]})",
       {},
       "Lospec palette contains no colors"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ParsedPalette p = c.parse(c.text);
    // A row without colours expects a refusal, which also means that no row can expect success
    // with an empty palette. Only the flag and the message are compared then.
    if (c.colors.empty()) {
      EXPECT_FALSE(p.ok);
      EXPECT_EQ(p.error, c.error);
      continue;
    }
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.colors, c.colors);
    // Names run parallel to the colours, so the short form is widened to as many missing names as
    // there are colours.
    EXPECT_EQ(p.names, c.names.empty() ? Names(c.colors.size()) : c.names);
    EXPECT_EQ(p.title, c.title);
  }
}

// The extension picks the reader whatever its letter case. Any other extension is refused with the
// file name as given, even if the content would parse.
TEST(PaletteText, FileNamesChooseTheReader) {
  EXPECT_EQ(parsePaletteFile("Palette.HEX", "ff0000").colors, std::vector<std::string>{"#ff0000"});
  EXPECT_EQ(parsePaletteFile("a.Gpl", "GIMP Palette\n1 2 3").colors,
            std::vector<std::string>{"#010203"});
  EXPECT_EQ(parsePaletteFile("Palette.txt", "ff0000").error,
            "unsupported palette file: Palette.txt (.hex / .gpl)");
}

// A bare slug is trimmed and put in lower case. In an address the scheme, user, port, query and
// fragment don't matter, but the host must match as a whole and exactly one segment must follow
// palette-list. A .hex or .json ending is cut off, and nothing may be left empty by that. Percent
// escapes are decoded first, so a%2Db gives a-b, while %zz is no escape and %ff alone is not valid
// UTF-8.
TEST(LospecSlug, RecognisesSlugsAndPageAddressesOnly) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Resurrect-64", "resurrect-64"},
      {"  resurrect-64  ", "resurrect-64"},
      {"lospec.com/palette-list/pico-8", "pico-8"},
      {"https://www.Lospec.com/palette-list/pico-8.hex", "pico-8"},
      {"https://lospec.com/palette-list/Pico-8.json?x=1#y", "pico-8"},
      {"ftp://lospec.com/palette-list/a%2Db", "a-b"},
      {"https://user@lospec.com:443/palette-list/abc", "abc"},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-abc", std::nullopt},
      {"abc_def", std::nullopt},
      {"https://example.com/palette-list/pico-8", std::nullopt},
      {"https://lospec.com.evil.com/palette-list/pico-8", std::nullopt},
      {"https://lospec.com/palette-list/pico-8/", std::nullopt},
      {"https://lospec.com/palettes/pico-8", std::nullopt},
      {"https://lospec.com/palette-list/a/b", std::nullopt},
      {"https://lospec.com/palette-list/.json", std::nullopt},
      {"https://lospec.com/palette-list/a%zz", std::nullopt},
      {"https://lospec.com/palette-list/a%ff", std::nullopt},
      {"https://lospec.com:x/palette-list/a", std::nullopt},
  };
  for (const auto& [text, slug] : cases) EXPECT_EQ(parseLospecSlug(text), slug) << text;
  // A slug of 101 letters comes back whole, so length alone is no ground for refusal.
  EXPECT_EQ(parseLospecSlug(std::string(101, 'a')), std::string(101, 'a'));
}

TEST(ColorExtraction, StatisticsAndDarkToLightPalettes) {
  // Six fully transparent pixels: none of them may be counted.
  const std::vector<std::uint8_t> clear(4 * 6, 0);
  EXPECT_EQ(imageColorStats(clear).opaquePixels, 0);

  std::vector<std::uint8_t> rgba;
  auto pixel = [&](int r, int g, int b, int a) {
    rgba.insert(rgba.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)});
  };
  // Greys go in from light to dark, so first-seen order is the reverse of the order the palette
  // must have, and the two can't be confused.
  for (int i = 9; i >= 0; --i) pixel(i * 20, i * 20, i * 20, 255);
  // Repeats a grey from the loop (i = 2), raising its count to 2 without adding a colour.
  pixel(40, 40, 40, 255);
  pixel(0, 0, 0, 0);
  pixel(255, 0, 0, 128);
  ImageColorStats stats = imageColorStats(rgba);
  // Ten greys, the repeat and the half-transparent red make 12 pixels and 11 colours. Only the
  // pixel with alpha 0 is left out.
  EXPECT_EQ(stats.opaquePixels, 12);
  ASSERT_EQ(stats.colors.size(), 11u);
  // The statistics keep colours in first-seen order; sorting comes with the extraction.
  EXPECT_EQ(stats.colors.front(), packColor(180, 180, 180));
  EXPECT_EQ(stats.counts.at(packColor(40, 40, 40)), 2);

  // The limit may be a fraction. All 11 colours fit under 32.9, so they come back unreduced,
  // darkest first.
  auto colors = extractPaletteColors(stats, 32.9);
  ASSERT_EQ(colors.size(), 11u);
  EXPECT_EQ(colors[0], "#000000");
  EXPECT_EQ(colors[1], "#141414");
  EXPECT_EQ(colors[3], "#ff000080");  // luminance 54.2 sorts it between 40 and 60
  EXPECT_EQ(colors.back(), "#b4b4b4");
  // Below the colour count the palette is reduced, and the limit is only an upper bound. A limit
  // of 0 still gives one colour.
  EXPECT_LE(extractPaletteColors(stats, 4).size(), 4u);
  EXPECT_EQ(extractPaletteColors(stats, 0).size(), 1u);
  // Luminance is taken on the 0 to 255 scale, and the alpha of 7 has no part in it.
  EXPECT_DOUBLE_EQ(colorLuminance(packColor(0, 255, 0, 7)), 0.7152 * 255);
}

}  // namespace
}  // namespace zek
