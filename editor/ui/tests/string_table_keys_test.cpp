// The built-in tables: both languages complete, in agreement, and shaped as callers expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "ui/strings/string_table.hpp"

namespace zek::strings {
namespace {

const StringTable& ja() {
  return StringTable::forLanguage(Language::Ja);
}
const StringTable& en() {
  return StringTable::forLanguage(Language::En);
}

// The other tests mostly walk the English keys alone, which covers Japanese only as long as this
// equality holds. Keys must match in order too, not just as a set.
TEST(StringTableKeys, BothLanguagesDefineTheSameKeysInTheSameOrder) {
  // The texts of the interface, the notice of a failed save, About's licence view, the
  // question before a restart drops unsaved changes and the plain names of a stepper's buttons.
  ASSERT_EQ(en().keys().size(), 1400u);
  EXPECT_EQ(ja().keys(), en().keys());
}

// The family sizes add up to the 1400 keys counted above, so adding or removing a key means
// updating both numbers.
TEST(StringTableKeys, FamiliesHaveTheirSizes) {
  const std::map<std::string, size_t> expected = {
      {"menu", 82},        {"update", 15},       {"symmetry", 5},   {"tile", 10},
      {"hint", 10},        {"tool", 133},        {"notice", 77},    {"common", 5},
      {"deform", 9},       {"tab", 9},           {"float", 39},     {"underlay", 8},
      {"canvas", 8},       {"resize", 2},        {"timeline", 114}, {"layer", 2},
      {"outline", 14},     {"layerProps", 2},    {"palette", 150},  {"opError", 215},
      {"terrainError", 7}, {"autotileError", 4}, {"path", 5},       {"wave", 25},
      {"warp", 23},        {"props", 22},        {"app", 4},        {"dock", 2},
      {"dialog", 165},     {"picker", 6},        {"settings", 112}, {"timelapse", 37},
      {"keymap", 15},      {"doc", 11},          {"layers", 1},     {"sel", 10},
      {"slice", 14},       {"about", 2},         {"status", 26},
  };
  std::map<std::string, size_t> counted;
  // The family is the part before the first dot: "menu.file.open" counts towards "menu".
  for (const auto& key : en().keys()) ++counted[key.substr(0, key.find('.'))];
  EXPECT_EQ(counted, expected);
}

// Dotted paths of at least two lowerCamelCase segments ("menu.file.open", "tool.iso.stair12").
bool isDottedKey(const std::string& key) {
  size_t segments = 0;
  // The bound is inclusive so that a trailing dot is caught: for "menu." the second round starts
  // at 5, the size, and finds an empty segment. For "menu" begin becomes 5, past the size 4, and
  // the loop ends after one segment.
  for (size_t begin = 0; begin <= key.size(); ++segments) {
    size_t end = std::min(key.find('.', begin), key.size());
    // Rejects empty segments, as in "menu..open", before looking at their first character. A later
    // segment may begin with a digit.
    if (end == begin || !(std::islower(key[begin]) || std::isdigit(key[begin]))) return false;
    for (size_t i = begin; i < end; ++i) {
      if (!std::isalnum(static_cast<unsigned char>(key[i]))) return false;
    }
    begin = end + 1;
  }
  // Unlike later segments, the first must begin with a lowercase letter. An empty key has already
  // returned false, so key[0] exists here.
  return segments >= 2 && std::islower(key[0]);
}

TEST(StringTableKeys, KeysAreDottedLowerCamelCaseSegments) {
  for (const auto& key : en().keys()) EXPECT_TRUE(isDottedKey(key)) << key;
  EXPECT_FALSE(isDottedKey("menu"));
  EXPECT_FALSE(isDottedKey("menu..open"));
  EXPECT_FALSE(isDottedKey("Menu.open"));
  EXPECT_FALSE(isDottedKey("menu.open-file"));
}

// Both tables must take the same arguments, since callers pass one list whatever the language. The
// wording is free to differ, but not the names of its placeholders and variants.
TEST(StringTableKeys, LanguagesAgreeOnArgumentsPlaceholdersAndVariants) {
  size_t functions = 0;
  for (const auto& key : en().keys()) {
    // Adds the key to each failure below, which otherwise would show only the differing lists.
    SCOPED_TRACE(key);
    EXPECT_EQ(ja().argumentNames(key), en().argumentNames(key));
    EXPECT_EQ(ja().placeholderNames(key), en().placeholderNames(key));
    EXPECT_EQ(ja().variantNames(key), en().variantNames(key));
    if (en().isFunction(key)) ++functions;
  }
  // Turning a plain text into one with arguments, or back, changes this count even when both
  // languages agree.
  EXPECT_EQ(functions, 293u);
}

// These keys are joined from a prefix and a value, such as "outline.shape." and "circle", so a
// search for the whole key does not find them. Each listed value needs its entry in both tables.
TEST(StringTableKeys, KeysBuiltFromValuesExist) {
  const std::map<std::string, std::vector<std::string>> built = {
      {"outline.shape.", {"square", "circle", "horizontal", "vertical"}},
      {"outline.place.", {"outside", "inside", "both"}},
      {"dialog.importReport.data.",
       {"tilemap", "externalFile", "userData", "iccProfile", "tagRepeat", "celOpacity",
        "layerEffects", "vectorMask", "maskFeather", "fillOpacity", "artboard"}},
  };
  for (const auto& [prefix, values] : built) {
    for (const auto& value : values) {
      EXPECT_TRUE(ja().has(prefix + value) && en().has(prefix + value)) << prefix << value;
    }
  }
}

TEST(StringTableKeys, EveryTextIsWrittenInBothLanguages) {
  // Catches an entry copied over untranslated. A few are the same on purpose.
  const std::set<std::string> same = {
      "settings.langJa",      "settings.langEn",       "tool.text.font.k4x6", "tool.text.font.k5x7",
      "palette.importLospec", "palette.cycleStepUnit", "dialog.common.ok"};
  for (const auto& key : en().keys()) {
    // Only plain texts are compared here. One that rightly reads the same in both languages has to
    // be added to the set above.
    if (same.count(key) || en().isFunction(key)) continue;
    EXPECT_NE(ja().text(key), en().text(key)) << key;
  }
}

// Language names appear in their own language in both tables, so that users can find theirs
// whichever is active. The product name likewise stays untranslated inside otherwise translated
// texts.
TEST(StringTableKeys, FixedNamesReadTheSameInBothLanguages) {
  for (const auto* table : {&ja(), &en()}) {
    EXPECT_EQ(table->text("settings.langJa"), "日本語");
    EXPECT_EQ(table->text("settings.langEn"), "English");
    for (const char* key : {"menu.app.about", "menu.app.hide", "menu.app.quit",
                            "settings.keymap.presetZek", "dialog.agent.intro"}) {
      EXPECT_NE(table->text(key).find("Zek Editor"), std::string::npos) << key;
    }
  }
}

}  // namespace
}  // namespace zek::strings
