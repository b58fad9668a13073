#include <gtest/gtest.h>

#include <cmath>

#include "composite_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/composite/entry_painter.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/text_grid.hpp"
#include "core/composite/variant_view.hpp"
#include "core/tests/composite_samples.hpp"

namespace zek {
namespace {

using testing::compositeDoc;

Rgba pixelAt(const Bytes& rgba, std::size_t i) {
  return {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
}

TEST(FlattenRgba, BlendsAndAppliesOpacityOnlyInViews) {
  const ColorValue blue = packColor(0, 0, 255), red128 = packColor(255, 0, 0, 128);
  struct Case {
    const char* what;
    std::string bottom, top;
    double topOpacity;
    bool useOpacity;
    Rgba want;
  } cases[] = {
      {"half red over blue", "1", "2", 1, false, {128, 0, 127, 255}},
      {"half red alone", ".", "2", 1, false, {255, 0, 0, 128}},
      {"half red over half blue", "3", "2", 1, false, {170, 0, 85, 192}},
      {"faint layer in a view", ".", "1", 0.1, true, {0, 0, 255, 26}},
      {"faint layer exported", ".", "1", 0.1, false, {0, 0, 255, 255}},
      {"faint red over blue in a view", "1", "2", 0.5, true, {64, 0, 191, 255}},
      {"opacity above one from a file", ".", "1", 7, true, {0, 0, 255, 255}},
      {"opacity that is no number", ".", "1", std::nan(""), true, {0, 0, 0, 0}},
      {"index beyond the palette", "1", "7", 1, false, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    Document doc = compositeDoc(
        1, 1, {0, blue, red128, packColor(0, 0, 255, 128)},
        {{"a", c.bottom}, {"b", c.top, "", false, true, LayerKind::Image, c.topOpacity}});
    const Bytes out = flattenRgba(doc, "F", {}, c.useOpacity);
    EXPECT_EQ(pixelAt(out, 0), c.want) << c.what;
  }
}

TEST(FlattenRgba, ExportAndViewDifferOnlyInOpacity) {
  Document doc = compositeDoc(2, 1, {0, packColor(10, 20, 30)},
                              {{"a", "1.", "", false, true, LayerKind::Image, 0.1}});
  EXPECT_EQ(pixelAt(flattenFrame(doc, "F"), 0), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(pixelAt(flattenFrameWithOpacity(doc, "F"), 0), (Rgba{10, 20, 30, 26}));
  const auto preview = flattenFrameWithOverrides(
      doc, "F", {{"a", std::make_shared<Bytes>(testing::pixelsFromText(".1"))}});
  EXPECT_EQ(pixelAt(preview, 0).a, 0);
  EXPECT_EQ(pixelAt(preview, 1).a, 26);
}

// A run mixing every kind of colour (clear, opaque, translucent, beyond the palette) over
// every kind of pixel (clear, translucent, opaque), with and without a clip, gives per pixel
// what blendOver gives: the painter's selects and blends never take a neighbour's case.
TEST(EntryPainter, RunMatchesThePerPixelBlend) {
  Palette palette;
  palette.colors = {0, packColor(200, 10, 30), packColor(40, 220, 90, 160),
                    packColor(9, 9, 250, 1)};
  const ColorValue under[] = {0, packColor(5, 6, 7, 90), packColor(250, 128, 3)};
  std::vector<std::uint8_t> indices, clip;
  std::vector<ColorValue> bottom;
  for (int k = 0; k < 5; ++k)
    for (const ColorValue b : under)
      for (int hidden = 0; hidden < 2; ++hidden) {
        indices.push_back(static_cast<std::uint8_t>(k == 4 ? 9 : k));
        bottom.push_back(b);
        clip.push_back(hidden ? 0 : 1);
      }
  for (const double opacity : {1.0, 0.5}) {
    const EntryPainter painter(palette, opacity);
    for (const bool clipped : {false, true}) {
      Bytes rgba;
      for (const ColorValue b : bottom) {
        const Rgba c = unpackColor(b);
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                 static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
      }
      painter.draw(rgba.data(), indices.data(), clipped ? clip.data() : nullptr, indices.size());
      for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::size_t k = indices[i];
        Rgba top = k < palette.colors.size() ? unpackColor(palette.colors[k]) : Rgba{};
        top.a = static_cast<int>(std::floor(top.a * opacity + 0.5));
        const bool drawn = k != 0 && top.a != 0 && !(clipped && clip[i] == 0);
        const ColorValue want =
            drawn ? blendOver(packColor(top.r, top.g, top.b, top.a), bottom[i]) : bottom[i];
        EXPECT_EQ(rgbaColorTextAt(rgba, i), formatHexColor(want))
            << "pixel " << i << " opacity " << opacity << " clipped " << clipped;
      }
    }
  }
}

TEST(FlattenIndices, TopmostIndexWinsEvenWhenTranslucent) {
  Document doc = compositeDoc(3, 1, {0, packColor(0, 0, 255), packColor(255, 0, 0, 1)},
                              {{"a", "111"}, {"b", ".2."}, {"c", "..1", "", false, false}});
  EXPECT_EQ(testing::pixelsToText(flattenFrameIndices(doc, "F")), "121");
  const LayerFilter onlyB{"b"};
  EXPECT_EQ(testing::pixelsToText(flattenFrameIndices(doc, "F", &onlyB)), ".2.");
}

TEST(Flatten, IgnoresBuffersOfTheWrongLengthAndCelsUnderGroups) {
  Document doc = compositeDoc(
      3, 1, {0, packColor(1, 2, 3)},
      {{"g", "111", "", false, true, LayerKind::Group}, {"short", "11"}, {"ok", "..1", "g"}});
  EXPECT_EQ(testing::pixelsToText(flattenFrameIndices(doc, "F")), "..1");
  EXPECT_EQ(colorAt(doc, "F", 0, 0), "transparent");
  EXPECT_EQ(colorAt(doc, "F", 2, 0), "#010203");
  EXPECT_EQ(colorAt(doc, "F", 3, 0), std::nullopt);
  EXPECT_EQ(colorAt(doc, "F", 0, -1), std::nullopt);
  EXPECT_EQ(rgbaColorTextAt(flattenFrame(doc, "F"), 2), "#010203");
  EXPECT_EQ(rgbaColorTextAt(flattenFrame(doc, "F"), 9), "transparent");
}

TEST(VariantView, ShowsTheSelectedColouring) {
  Document doc = compositeDoc(1, 1, {0, packColor(1, 1, 1)}, {{"a", "1"}});
  doc.palette.variants =
      std::vector<PaletteVariant>{{"v1", "night", {std::nullopt, packColor(9, 9, 9)}}};
  doc.palette.activeVariantId = "v1";
  struct Case {
    VariantSelector sel;
    const char* want;
  } cases[] = {{VariantSelector::active(), "#090909"},
               {VariantSelector::base(), "#010101"},
               {VariantSelector::named("v1"), "#090909"},
               {VariantSelector::named("gone"), "#010101"}};
  for (const Case& c : cases) {
    EXPECT_EQ(colorAt(withPaletteVariant(doc, c.sel), "F", 0, 0), c.want);
  }
  EXPECT_EQ(doc.palette.colors[1], packColor(1, 1, 1));
}

TEST(TextGrid, FullPaletteTakesTheNearestColour) {
  Palette full;
  full.colors.assign(256, 0);
  for (int i = 1; i < 256; ++i) full.colors[i] = packColor(i, 0, 0);
  full.colors[7] = packColor(0, 200, 0);
  const Bytes out = hexGridToIndices(full, {{"#00c805", "#030000", "transparent"}}, 3, 1);
  EXPECT_EQ(out, (Bytes{7, 3, 0}));
  EXPECT_EQ(full.colors.size(), 256u);
}

TEST(TextGrid, AppendsNewColoursAndRoundTrips) {
  Document doc = compositeDoc(2, 2, {0, packColor(255, 0, 0)}, {});
  const ColorRows rows = {{"#FF0000", "#00ff0080"}, {""}};  // second row short
  const Bytes out = hexGridToIndices(doc.palette, rows, 2, 3);
  EXPECT_EQ(out, (Bytes{1, 2, 0, 0, 0, 0}));
  ASSERT_EQ(doc.palette.colors.size(), 3u);
  const ColorRows back = indicesToColorRows(doc, Bytes{1, 2, 0, 9});
  EXPECT_EQ(back, (ColorRows{{"#ff0000", "#00ff0080"}, {"transparent", "transparent"}}));
}

TEST(FlattenFrameIndicesRect, EveryRectangleGivesTheWholeFlattenThere) {
  for (const auto& [what, doc] : testing::compositeSamples()) {
    const Bytes whole = flattenFrameIndices(doc, "F");
    for (const Rect r : {Rect{0, 0, 6, 5}, Rect{1, 1, 1, 1}, Rect{2, 0, 3, 4}, Rect{4, 3, 2, 2},
                         Rect{-2, -1, 4, 3}, Rect{5, 4, 9, 9}}) {
      const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
      const int x1 = std::min(r.x + r.w, 6), y1 = std::min(r.y + r.h, 5);
      Bytes want;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) want.push_back(whole[y * 6 + x]);
      EXPECT_EQ(flattenFrameIndicesRect(doc, "F", r), want)
          << what << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    EXPECT_TRUE(flattenFrameIndicesRect(doc, "F", Rect{6, 0, 2, 2}).empty()) << what;
  }
}

}  // namespace
}  // namespace zek
