/*
 * Pins down the settings schema: which keys exist, in which order, with which defaults, and which
 * values survive validation. One table of cases drives both the order check and the accept/reject
 * check, so each setting is described there once. Validation sees one key at a time, in a document
 * that holds nothing else. Two further tests cover whole numbers written with a fraction and the
 * built-in colours that stand behind "auto".
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/util/json.hpp"
#include "ui/settings/settings_load.hpp"
#include "ui/settings/settings_schema.hpp"

namespace zek {
namespace {

// Rows stand in schema order, because the order test matches them to the defaults by position.
struct SettingCase {
  const char* key;
  Json defaultValue;
  // Values that must compare equal after loading. Numbers compare by value, so 16.0 still matches
  // once it has been loaded as the integer 16.
  std::vector<Json> accepted;
  std::vector<Json> rejected;
};

// Each setting with its default, values it takes and values that fall back to the default.
// Boundaries of every integer range are on both sides.
const std::vector<SettingCase>& settingCases() {
  // A string, not a number. It must lose to the default 32, and the comparison can tell the two
  // apart because Json "32" and 32 are unequal.
  const Json notANumber = "32";
  static const std::vector<SettingCase> cases = {
      {"ui.language", "system", {"system", "ja", "en"}, {"fr", "JA", "", 1, nullptr}},
      {"appearance.theme", "system", {"light", "dark", "system"}, {"Dark", true}},
      {"grid.color", "auto", {"auto", "#112233", "#AABBCCDD"}, {"AUTO", "#1234", "red", "#gg0000"}},
      {"grid.minZoom", 1, {1, 40, 20.0}, {0, 41, 1.5, "1"}},
      {"grid.base.color", "auto", {"#abcdef", "auto"}, {"#abcdef0", 0}},
      {"grid.base.minZoom", 1, {1, 40}, {0, 41}},
      {"iso.guide.tileW", 16, {2, 128}, {1, 129, 16.5}},
      {"iso.guide.ratioW", 2, {1, 8}, {0, 9}},
      {"iso.guide.ratioH", 1, {1, 8}, {0, 9}},
      {"iso.guide.color", "auto", {"#00000000"}, {"#000000000"}},
      {"iso.guide.minZoom", 1, {1, 40}, {0, 41}},
      {"iso.snap.mode", "auto", {"auto", "fixed"}, {"free"}},
      {"iso.snap.pattern", "2", {"1,2", ""}, {2, nullptr}},
      {"iso.snap.degrees", 12, {1, 45}, {0, 46}},
      {"tile.rings", 1, {1, 2}, {0, 3}},
      {"tile.dim", 100, {10, 100}, {9, 101}},
      {"tile.seam", false, {true}, {1, "true"}},
      {"tile.scope", "all", {"group", "layer"}, {"frame"}},
      {"stage.transparent", false, {true}, {0}},
      {"timeline.preview", true, {false}, {"false"}},
      {"slice.overlay", true, {false}, {nullptr}},
      {"checker.size", 8, {2, 64}, {1, 65}},
      {"checker.color1", "auto", {"#000000"}, {"black"}},
      {"checker.color2", "auto", {"#ffffffff"}, {"#fff"}},
      {"onion.before", 1, {0, 4}, {-1, 5}},
      {"onion.after", 1, {0, 4}, {-1, 5}},
      {"onion.prevColor", "#3f589652", {"#000000", "#A0B0C0D0"}, {"auto", "#00000"}},
      {"onion.nextColor", "#d6584e52", {"#ffffff"}, {"auto"}},
      {"doc.newWidth", 32, {1, 200, 16.0}, {0, 201, 16.5, notANumber, Json::array({16})}},
      {"doc.newHeight", 32, {1, 200}, {0, 201}},
      {"doc.newPalette", "none", {"pico-8", "unknown-id"}, {Json::object()}},
      {"zoom.wheel", "scroll", {"zoom"}, {"pan"}},
      {"zoom.center", "cursor", {"view"}, {"center"}},
      {"pen.rightClick", "menu", {"eyedropper", "eraser"}, {"erase"}},
      {"undo.toggleMode", false, {true}, {"on"}},
      {"timelapse.record", true, {false}, {0}},
      {"picker.mode", "okhsl", {"hsv", "rgb"}, {"hsl", "HSV"}},
  };
  return cases;
}

TEST(SettingsSchema, ListsEverySettingWithItsDefaultInOrder) {
  const auto& cases = settingCases();
  const auto schema = settingsSchema();
  // A new setting changes this count, needs a row at its place in the table, and also raises the
  // file size that the store tests expect (37 settings plus two extras).
  ASSERT_EQ(schema.size(), 37u);
  ASSERT_EQ(cases.size(), schema.size());
  const Json defaults = defaultSettings();
  std::size_t i = 0;
  // Relies on Json iterating in insertion order; sorted keys would not begin with "ui.language".
  for (const auto& [key, value] : defaults.items()) {
    EXPECT_EQ(key, cases[i].key) << "position " << i;
    EXPECT_EQ(value, cases[i].defaultValue) << key;
    ++i;
  }
}

TEST(SettingsSchema, ValidValuesLoadAndInvalidOnesFallBackToTheDefault) {
  for (const auto& c : settingCases()) {
    for (const auto& value : c.accepted) {
      // The document has this single key, so the result depends on no other setting.
      const SettingsState state = validateSettings(Json{{c.key, value}});
      EXPECT_EQ(state.values.at(c.key), value) << c.key << " = " << value.dump();
    }
    for (const auto& value : c.rejected) {
      const SettingsState state = validateSettings(Json{{c.key, value}});
      EXPECT_EQ(state.values.at(c.key), c.defaultValue) << c.key << " = " << value.dump();
      EXPECT_TRUE(state.extras.empty()) << "a bad value of " << c.key << " is dropped";
    }
  }
}

TEST(SettingsSchema, AnIntegralNumberWrittenWithAFractionLoadsAsAnInteger) {
  const SettingsState state = validateSettings(Json::parse(R"({"doc.newWidth": 16.0})"));
  // Equality alone would pass for 16.0 as well, so the stored type and the written text are
  // checked too.
  EXPECT_TRUE(state.values.at("doc.newWidth").is_number_integer());
  EXPECT_EQ(state.values.at("doc.newWidth").dump(), "16");
}

// Five settings have a built-in colour behind "auto"; the last row shows that an explicit colour
// passes through as it is.
TEST(SettingsSchema, AutoColoursResolveToTheirBuiltInColours) {
  struct Case {
    const char* key;
    const char* value;
    const char* resolved;
  } cases[] = {
      {"grid.color", "auto", "#14141a24"},      {"grid.base.color", "auto", "#14141a4d"},
      {"iso.guide.color", "auto", "#14141a30"}, {"checker.color1", "auto", "#e0e2e8"},
      {"checker.color2", "auto", "#ffffff"},    {"checker.color2", "#123456", "#123456"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveAutoColor(c.key, c.value), c.resolved) << c.key;
  EXPECT_EQ(autoColorDefaults().size(), 5u);
}

}  // namespace
}  // namespace zek
