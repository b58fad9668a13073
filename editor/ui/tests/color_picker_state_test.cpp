/*
 * Checks the colour arithmetic of the picker and the state object built on it, without any widget.
 * The first group covers conversions, rounding and clamping; the second follows edits through
 * ColorPickerState, where each edit returns the colour to emit or nothing, and setValue plays the
 * owner handing a colour back.
 */
#include <gtest/gtest.h>

#include "ui/widgets/color_picker_state.hpp"

namespace zek {
namespace {

TEST(ColorModels, RgbToHsvTestsTheMaximumInRedGreenBlueOrder) {
  // Channels run from 0 to 255, the results from 0 to 1 with hue as a fraction of a full turn.
  // {255, 128, 0} lies 128/255 of the way from red to yellow, which sits at 1/6, so its hue is
  // 128/255/6, about 0.084. Black and grey have no hue or saturation and must give 0 for both.
  struct Case {
    int r, g, b;
    double h, s, v;
  } cases[] = {
      {255, 0, 0, 0, 1, 1},
      {0, 255, 0, 1.0 / 3, 1, 1},
      {0, 0, 255, 2.0 / 3, 1, 1},
      {255, 0, 255, 5.0 / 6, 1, 1},
      {255, 255, 0, 1.0 / 6, 1, 1},
      {0, 255, 255, 0.5, 1, 1},
      {0, 0, 0, 0, 0, 0},
      {128, 128, 128, 0, 0, 128.0 / 255},
      {255, 128, 0, 128.0 / 255 / 6, 1, 1},
  };
  for (const auto& c : cases) {
    const Hsv hsv = rgbToHsv(c.r, c.g, c.b);
    EXPECT_NEAR(hsv.h, c.h, 1e-12) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(hsv.s, c.s, 1e-12);
    EXPECT_NEAR(hsv.v, c.v, 1e-12);
  }
}

TEST(ColorModels, ColourAtPositionRoundsHalfUp) {
  struct Case {
    PickerMode mode;
    // Hue, then the two axes of the square: saturation and value for Hsv. In Okhsl the second axis
    // is lightness, so 0 gives black and 1 gives white whatever the hue.
    PickerPosition position;
    const char* color;
  } cases[] = {
      {PickerMode::Hsv, {0, 1, 1}, "#ff0000"},
      {PickerMode::Hsv, {1, 1, 1}, "#ff0000"},  // a full turn is red again
      {PickerMode::Hsv, {0.5, 1, 1}, "#00ffff"},
      {PickerMode::Hsv, {0, 0, 0.5}, "#808080"},  // 127.5 goes up
      {PickerMode::Hsv, {0.25, 0, 0}, "#000000"},
      {PickerMode::Okhsl, {0, 0, 1}, "#ffffff"},
      {PickerMode::Okhsl, {0.3, 0.5, 0}, "#000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(colorAtPosition(c.mode, c.position), c.color)
        << c.position.h << " " << c.position.x << " " << c.position.y;
}

TEST(ColorModels, PositionAndColourRoundTrip) {
  // The comparison is exact: the position must keep enough precision for rounding to land on the
  // same 8-bit channels. Grey and white are included because they carry no hue to recover.
  for (PickerMode mode : {PickerMode::Okhsl, PickerMode::Hsv, PickerMode::Rgb})
    for (const char* color : {"#ff0000", "#1d2b53", "#ffccaa", "#00e436", "#808080", "#ffffff"})
      EXPECT_EQ(colorAtPosition(mode, positionOfColor(mode, color)), color)
          << pickerModeText(mode) << " " << color;
}

TEST(ColorModels, SplitsAndTexts) {
  struct Split {
    const char* value;
    const char* color;
    const char* alpha;
  } splits[] = {
      {"#FF000080", "#ff0000", "80"}, {"#ABCDEF", "#abcdef", ""}, {"ff000080x", "ff000080x", ""}};
  // Eight digits split into colour and alpha and are lowercased; a value that is no hex colour
  // comes back unchanged with an empty alpha.
  for (const auto& s : splits) {
    const SplitColor split = splitColorValue(s.value);
    EXPECT_EQ(split.color, s.color);
    EXPECT_EQ(split.alpha, s.alpha);
  }
  // The end of the strip is held just below 1, because a full turn is the same red as 0 and the
  // marker would jump to the other end. Positions outside the strip are clamped.
  EXPECT_EQ(stripHue(100, 100), 0.999999);
  EXPECT_EQ(stripHue(250, 100), 0.999999);
  EXPECT_EQ(stripHue(-3, 100), 0);
  EXPECT_EQ(squareAxis(25, 100), 0.25);
  // An axis without length answers 0 instead of dividing by it.
  EXPECT_EQ(squareAxis(5, 0), 0);
  // Percentages round to the nearest whole: 0.405 shows as 41 and 0.755 as 76. The second letter
  // follows the mode, V or L.
  EXPECT_EQ(squareValueText(PickerMode::Hsv, {0, 0.405, 0.755}), "S 41% / V 76%");
  EXPECT_EQ(squareValueText(PickerMode::Okhsl, {0, 0.004, 1}), "S 0% / L 100%");
  EXPECT_EQ(hueValueText(0.5), "180°");
  // The capped hue is 359.99964 degrees and is shown rounded up.
  EXPECT_EQ(hueValueText(0.999999), "360°");
  EXPECT_EQ(pickerModeFromText("hsv"), PickerMode::Hsv);
  EXPECT_EQ(pickerModeFromText("HSV"), std::nullopt);
}

TEST(ColorPickerState, EditsKeepTheIncomingAlpha) {
  ColorPickerState state(PickerMode::Okhsl, "#FF000080");
  EXPECT_EQ(state.hexText(), "FF000080");
  // Position 7 is the first character after "#rrggbb", so substr(7) is the alpha part alone.
  EXPECT_EQ(state.pickSquare(0.2, 0.3).substr(7), "80");
  EXPECT_EQ(state.pickHue(0.7).substr(7), "80");
  EXPECT_EQ(state.setChannel(1, 255).substr(7), "80");
  // Six digits take over the alpha "80" of the value, eight bring their own. Blanks and a leading
  // "#" are dropped; other lengths, the three-digit short form among them, emit nothing.
  struct Hex {
    const char* typed;
    std::optional<std::string> emitted;
  } hexes[] = {
      {"00ff00", "#00ff0080"},  {" #00 FF00\t", "#00ff0080"}, {"00ff00ff", "#00ff00ff"},
      {"xyz", std::nullopt},    {"0f0", std::nullopt},        {"00ff00f", std::nullopt},
      {"00gg00", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& h : hexes) EXPECT_EQ(state.commitHex(h.typed), h.emitted) << h.typed;
}

TEST(ColorPickerState, TheHueOfAGreyStaysWhereTheUserLeftIt) {
  ColorPickerState state(PickerMode::Hsv, "#ff0000");
  state.pickHue(0.5);
  EXPECT_EQ(state.pickSquare(0.5, 0), "#000000");
  state.setValue("#000000");  // the caller hands the emitted colour back
  // Black has no hue, so reading the position back from it would give 0 and the next pick would be
  // red instead of cyan. The state avoids this by leaving the position alone when it is given the
  // colour it last emitted.
  EXPECT_EQ(state.position().h, 0.5);
  EXPECT_EQ(state.pickSquare(1, 1), "#00ffff");

  // A colour from elsewhere moves the position; so does a mode change.
  state.setValue("#ff0000");
  EXPECT_EQ(state.position(), (PickerPosition{0, 1, 1}));
  state.setMode(PickerMode::Okhsl);
  EXPECT_EQ(state.position(), positionOfColor(PickerMode::Okhsl, "#ff0000"));
}

TEST(ColorPickerState, EightHexDigitsBecomeTheLastColourWithoutAlpha) {
  ColorPickerState state(PickerMode::Hsv, "#ff0000");
  state.pickHue(0.25);
  EXPECT_EQ(state.commitHex("80808040"), "#80808040");
  state.setValue("#80808040");  // same colour part as emitted: the position stays
  // The hue read from the grey #808080 would be 0, so 0.25 shows that the position was not
  // computed again.
  EXPECT_EQ(state.position().h, 0.25);
}

TEST(ColorPickerState, ChannelFieldsTakeOnlyIntegersInRange) {
  ColorPickerState state(PickerMode::Rgb, "#102030");
  struct Case {
    int channel;
    const char* text;
    std::optional<std::string> emitted;
  } cases[] = {
      {0, "255", "#ff2030"},    {2, "0", "#102000"},       {1, "12.0", "#100c30"},
      {0, "300", std::nullopt}, {0, "12.5", std::nullopt}, {0, "-1", std::nullopt},
      {0, "", std::nullopt},    {0, "1e1x", std::nullopt},
  };
  for (const auto& c : cases) {
    // Starts each row from the same colour, so an accepted channel does not show up in the next
    // expectation.
    state.setValue("#102030");
    // "12.0" passes as the integer 12, which is 0c in hex, while "12.5" is refused.
    EXPECT_EQ(state.typeChannel(c.channel, c.text), c.emitted) << c.text;
  }
}

}  // namespace
}  // namespace zek
