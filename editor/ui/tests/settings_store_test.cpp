/*
 * Exercises the life of the settings store against fakes: loading with migration of old names and
 * values, delayed saving, and the handling of files that cannot be read. A fixture holds the
 * fakes; a test prepares their contents or errors first, then opens the store, changes settings,
 * and fires the timer or flushes to make a save happen. The checks read what reached the storage,
 * what was logged and what the store still holds. Errors set on the storage stay in force until
 * the test resets them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/util/json.hpp"
#include "ui/settings/settings_schema.hpp"
#include "ui/settings/settings_serialize.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/testing/settings_fakes.hpp"

namespace zek {
namespace {

using testing::ManualTimer;
using testing::MemoryStorage;

// A store over in-memory storage and a hand-fired timer, collecting console lines.
struct Fixture {
  MemoryStorage storage;
  ManualTimer timer;
  MemoryKeyValueStore legacy;
  std::vector<std::string> console;
  // Declared last so that it is destroyed first: the store writes a waiting change on destruction
  // and still needs the storage, timer and console above.
  std::unique_ptr<SettingsStore> store;

  // No text stands for a missing file, which differs from an empty one.
  explicit Fixture(std::optional<std::string> text = std::nullopt) { storage.text = text; }
  // Separate from the constructor so that a test can set legacy values and storage errors before
  // the load sees them.
  SettingsStore& open() {
    // The log callback captures this, so a fixture has to stay where it was built while its store
    // lives.
    store = std::make_unique<SettingsStore>(storage, timer, &legacy,
                                            [this](const std::string& l) { console.push_back(l); });
    store->load();
    return *store;
  }
  // The latest save, parsed. Needs at least one save, since back() on an empty list is undefined.
  Json written() const { return Json::parse(storage.saves.back()); }
};

// When a file has both names, the new one wins whichever comes first: 40 is kept over 24 in the
// last two cases.
TEST(SettingsLoad, LegacyKeysMoveToTheirNewNamesAndAreNeverWrittenAgain) {
  struct Case {
    const char* file;
    int tileW;
  } cases[] = {
      {R"({"guide.iso.tileW": 24})", 24},
      {R"({"guide.iso.tileW": 24, "iso.guide.tileW": 40})", 40},
      {R"({"iso.guide.tileW": 40, "guide.iso.tileW": 24})", 40},
  };
  for (const auto& c : cases) {
    Fixture f(c.file);
    auto& store = f.open();
    EXPECT_EQ(store.setting("iso.guide.tileW"), c.tileW) << c.file;
    EXPECT_FALSE(store.extras().contains("guide.iso.tileW"));
    EXPECT_TRUE(f.storage.saves.empty()) << "renaming alone writes nothing";
    store.setSetting("tile.seam", true);
    store.flush();
    // The rename reaches the file only with the next ordinary save, here the one caused by
    // tile.seam.
    EXPECT_FALSE(f.written().contains("guide.iso.tileW"));
  }
}

// The renames are more than a change of prefix: lineMode becomes iso.snap.mode and linePattern
// becomes iso.snap.pattern, while the other guide settings stay under iso.guide. Values move over
// unchanged.
TEST(SettingsLoad, EveryLegacyKeyHasItsReplacement) {
  Json legacy = {{"guide.iso.tileW", 24},          {"guide.iso.ratioW", 3},
                 {"guide.iso.ratioH", 2},          {"guide.iso.color", "#010203"},
                 {"guide.iso.minZoom", 4},         {"guide.iso.lineMode", "fixed"},
                 {"guide.iso.linePattern", "1,2"}, {"guide.iso.snapDegrees", 30}};
  migrateSettingKeys(legacy);
  EXPECT_EQ(legacy, Json::parse(R"({"iso.guide.tileW": 24, "iso.guide.ratioW": 3,
      "iso.guide.ratioH": 2, "iso.guide.color": "#010203", "iso.guide.minZoom": 4,
      "iso.snap.mode": "fixed", "iso.snap.pattern": "1,2", "iso.snap.degrees": 30})"));
}

// The comparison ignores letter case but not length: "#14141A24" matches the built-in "#14141a24",
// while "#ffffffff" does not match "#ffffff". One differing digit, 31 against 30, also keeps the
// colour explicit.
TEST(SettingsLoad, ColoursEqualToTheirBuiltInColourCollapseToAuto) {
  Fixture f(R"({"grid.color": "#14141A24", "checker.color2": "#ffffffff",
                "checker.color1": "#E0E2E8", "iso.guide.color": "#14141a31"})");
  auto& store = f.open();
  EXPECT_EQ(store.setting("grid.color"), "auto");
  EXPECT_EQ(store.setting("checker.color1"), "auto");
  EXPECT_EQ(store.setting("checker.color2"), "#ffffffff") << "an alpha byte makes it another text";
  EXPECT_EQ(store.setting("iso.guide.color"), "#14141a31");
  EXPECT_EQ(store.resolvedColor("grid.color"), "#14141a24");
  EXPECT_EQ(store.resolvedColor("checker.color2"), "#ffffffff");
}

// The old picker mode lives in a separate key-value store. It counts only when the file has no
// mode of its own, as the "rgb" case shows, but it is removed in each case once the file is
// written.
TEST(SettingsLoad, LegacyPickerModeIsAdoptedWrittenAtOnceAndRemoved) {
  struct Case {
    const char* file;
    const char* legacy;
    const char* expected;
  } cases[] = {
      {"{}", "hsv", "hsv"},
      {"{}", "hsl", "okhsl"},  // not a mode: dropped, but still written and removed
      {R"({"picker.mode": "rgb"})", "hsv", "rgb"},
  };
  for (const auto& c : cases) {
    Fixture f(c.file);
    f.legacy.set("vurle.pickerMode", c.legacy);
    auto& store = f.open();
    EXPECT_EQ(store.setting("picker.mode"), c.expected) << c.legacy;
    ASSERT_EQ(f.storage.saves.size(), 1u) << "written at once, not after the delay";
    EXPECT_EQ(f.written().at("picker.mode"), c.expected);
    // The migration bypasses the delayed save, so no second write is left waiting.
    EXPECT_FALSE(f.timer.armed());
    EXPECT_EQ(f.legacy.get("vurle.pickerMode"), std::nullopt);
  }
}

// The legacy value may go only after a successful write; removing it first would lose the user's
// choice when the disk refuses. The session uses the adopted mode all the same.
TEST(SettingsLoad, AFailedMigrationWriteKeepsTheLegacyValueForTheNextStart) {
  Fixture f("{}");
  f.legacy.set("vurle.pickerMode", "rgb");
  f.storage.saveError = "Permission denied (os error 13)";
  auto& store = f.open();
  EXPECT_EQ(store.setting("picker.mode"), "rgb");
  EXPECT_EQ(f.console, std::vector<std::string>{
                           "Failed to migrate settings: Permission denied (os error 13)"});
  EXPECT_EQ(f.legacy.get("vurle.pickerMode"), "rgb");
}

// Replacing an invalid value, here width 0 by 32, happens in memory only and does not cause a save
// by itself.
TEST(SettingsLoad, NoLegacyValueMeansNoWrite) {
  Fixture f(R"({"doc.newWidth": 0, "zoom.wheel": "zoom"})");
  auto& store = f.open();
  EXPECT_EQ(store.setting("doc.newWidth"), 32);
  EXPECT_EQ(store.setting("zoom.wheel"), "zoom");
  EXPECT_TRUE(f.storage.saves.empty());
  EXPECT_TRUE(f.console.empty());
}

TEST(SettingsLoad, UnknownKeysSurviveLoadAndSaveUnchanged) {
  Fixture f(
      R"({"keymap.file.save": ["Mod+Shift+S", "F5"], "plugin.x": {"z": [1, {"b": 2, "a": 3}], "a": null}, "ui.language": "ja"})");
  auto& store = f.open();
  EXPECT_EQ(store.extras().size(), 2u);
  store.setSetting("ui.language", "en");
  store.flush();
  const Json file = f.written();
  EXPECT_EQ(file.at("keymap.file.save"), Json::parse(R"(["Mod+Shift+S", "F5"])"));
  // Compared as text because the order of nested keys must survive too: "z" stays before "a".
  EXPECT_EQ(file.at("plugin.x").dump(), R"({"z":[1,{"b":2,"a":3}],"a":null})");
  EXPECT_EQ(file.at("ui.language"), "en");
  // A save writes the complete state, defaults included, although the loaded file had only three
  // keys.
  EXPECT_EQ(file.size(), 39u) << "all 37 settings plus the two extras";
}

// Three settings and one extras update make the four timer starts. Only the last restart leads to
// a save, so width 100 is written and 64 never reaches the storage.
TEST(SettingsSave, ABurstOfChangesIsWrittenOnceWithTheLastState) {
  Fixture f;
  auto& store = f.open();
  store.setSetting("doc.newWidth", 64);
  store.setSetting("doc.newHeight", 48);
  store.setExtras({{"keymap.tool.pen", Json::array({"B"})}});
  store.setSetting("doc.newWidth", 100);
  EXPECT_TRUE(f.storage.saves.empty()) << "nothing before the timer fires";
  EXPECT_EQ(f.timer.lastDelayMs, 500);
  EXPECT_EQ(f.timer.starts, 4) << "each change restarts the timer";
  EXPECT_EQ(store.setting("doc.newWidth"), 100) << "changes build on each other at once";
  f.timer.fire();
  ASSERT_EQ(f.storage.saves.size(), 1u);
  EXPECT_EQ(f.written().at("doc.newWidth"), 100);
  EXPECT_EQ(f.written().at("doc.newHeight"), 48);
  EXPECT_EQ(f.written().at("keymap.tool.pen"), Json::array({"B"}));
  EXPECT_FALSE(store.savePending());
}

TEST(SettingsSave, AChangeWaitingForItsTimerIsWrittenAtQuit) {
  {
    Fixture f;
    f.open().setSetting("tile.dim", 50);
    // Destroying the store flushes the waiting change and stops the timer, which would otherwise
    // fire for a store that is gone.
    f.store.reset();  // the editor goes away before 500 ms have passed
    ASSERT_EQ(f.storage.saves.size(), 1u);
    EXPECT_EQ(f.written().at("tile.dim"), 50);
    EXPECT_FALSE(f.timer.armed());
  }
  {
    Fixture f;
    auto& store = f.open();
    store.setSetting("tile.dim", 60);
    store.flush();
    EXPECT_EQ(f.storage.saves.size(), 1u);
    EXPECT_FALSE(f.timer.armed()) << "the flushed change is not written again";
    // With no change since the last write, neither a second flush nor destruction saves again.
    store.flush();
    f.store.reset();
    EXPECT_EQ(f.storage.saves.size(), 1u) << "nothing waiting, nothing written";
  }
}

// A failed save is logged and not repeated by itself here. As a save carries the whole state, the
// write caused by onion.after also brings the earlier onion.before to the file.
TEST(SettingsSave, AFailedSaveKeepsTheStateAndTheNextChangeTriesAgain) {
  Fixture f;
  auto& store = f.open();
  f.storage.saveError = "No space left on device (os error 28)";
  store.setSetting("onion.before", 3);
  f.timer.fire();
  EXPECT_EQ(f.console, std::vector<std::string>{
                           "Failed to save settings: No space left on device (os error 28)"});
  EXPECT_EQ(store.setting("onion.before"), 3);
  f.storage.saveError.reset();
  store.setSetting("onion.after", 2);
  f.timer.fire();
  ASSERT_EQ(f.storage.saves.size(), 1u);
  EXPECT_EQ(f.written().at("onion.before"), 3);
}

TEST(SettingsSave, RemovingAnExtraDropsItFromTheNextFile) {
  Fixture f(R"({"keymap.file.save": "F2", "keymap.file.open": "F3"})");
  auto& store = f.open();
  // An update is merged by key: nullopt removes an entry, a value sets it, and keys not mentioned,
  // such as keymap.file.open, stay.
  store.setExtras({{"keymap.file.save", std::nullopt}, {"keymap.edit.undo", Json("F4")}});
  store.flush();
  EXPECT_EQ(store.extras(), Json::parse(R"({"keymap.file.open": "F3", "keymap.edit.undo": "F4"})"));
  EXPECT_FALSE(f.written().contains("keymap.file.save"));
}

// Observers run during the change itself, without waiting for the timer, and see the new state.
// Subscribing does not call them, otherwise "system" would come first in the list.
TEST(SettingsSave, ObserversSeeEveryChangeUntilTheyUnsubscribe) {
  Fixture f;
  auto& store = f.open();
  std::vector<Json> seen;
  const int id =
      store.subscribe([&](const SettingsState& s) { seen.push_back(s.values["ui.language"]); });
  store.setSetting("ui.language", "ja");
  store.setSetting("ui.language", "en");
  store.unsubscribe(id);
  store.setSetting("ui.language", "system");
  EXPECT_EQ(seen, (std::vector<Json>{"ja", "en"}));
}

TEST(SettingsSave, ChangesOfUnknownSettingsAreIgnored) {
  Fixture f;
  auto& store = f.open();
  // The misspelt key is the point of the test: it is logged, but neither stored nor scheduled for
  // saving.
  store.setSetting("doc.newWidht", 64);
  EXPECT_FALSE(store.settings().contains("doc.newWidht"));
  EXPECT_FALSE(store.savePending());
  EXPECT_EQ(f.console,
            std::vector<std::string>{"Ignored a change of an unknown setting: doc.newWidht"});
}

TEST(SettingsDamaged, AnUnreadableFileIsKeptAsABackupBeforeDefaultsReplaceIt) {
  // Valid JSON counts as damaged too when its top level is not an object, as with null, a list, a
  // number or a string.
  const std::string cases[] = {
      R"({"keymap.file.save": ["F2"], )",  // cut off
      "null",
      "[1, 2]",
      "42",
      "\"text\"",
      "{\"a\": \"\xff\"}",  // invalid UTF-8
  };
  for (const auto& text : cases) {
    Fixture f(text);
    auto& store = f.open();
    // The backup exists right after loading, before any change could overwrite the original, and
    // holds the exact text.
    EXPECT_EQ(f.storage.backup, text);
    EXPECT_EQ(store.settings(), defaultSettings());
    EXPECT_TRUE(store.extras().empty());
    EXPECT_TRUE(f.storage.saves.empty()) << "nothing written until the first change";
    store.setSetting("tile.seam", true);
    store.flush();
    EXPECT_EQ(f.storage.saves.size(), 1u);
  }
}

TEST(SettingsDamaged, AnEmptyOrMissingFileIsNotDamage) {
  for (const auto& text : {std::optional<std::string>(), std::optional<std::string>("")}) {
    Fixture f(text);
    f.open();
    EXPECT_FALSE(f.storage.backup);
    EXPECT_TRUE(f.console.empty());
  }
}

// Once the backup has failed, the file on disk is the only copy, so later saves are refused as
// well. Changes still apply in memory for the session.
TEST(SettingsDamaged, WithoutABackupTheDamagedFileIsNeverReplaced) {
  Fixture f("{broken");
  f.storage.backupError = "Read-only file system (os error 30)";
  auto& store = f.open();
  store.setSetting("tile.seam", true);
  f.timer.fire();
  EXPECT_TRUE(f.storage.saves.empty());
  EXPECT_EQ(f.storage.text, "{broken");
  ASSERT_EQ(f.console.size(), 2u);
  EXPECT_EQ(f.console[0],
            "Failed to keep the damaged settings file: Read-only file system (os error 30)");
  // rfind with position 0 tests for a prefix, leaving the reason after it open.
  EXPECT_EQ(f.console[1].rfind("Failed to save settings: ", 0), 0u);
  EXPECT_EQ(store.setting("tile.seam"), true) << "the session goes on with the change";
}

// Content that cannot be read cannot be copied into a backup, so the original itself is moved
// aside. After that, saving works as usual.
TEST(SettingsDamaged, WhatCannotBeReadIsMovedAsideOrNeverReplaced) {
  Fixture moved(std::nullopt);
  moved.storage.unreadable = "the settings file is not a regular file";
  auto& store = moved.open();
  EXPECT_EQ(moved.storage.movedAside, 1);
  EXPECT_EQ(store.settings(), defaultSettings());
  EXPECT_TRUE(moved.storage.saves.empty()) << "nothing written until the first change";
  store.setSetting("tile.seam", true);
  store.flush();
  EXPECT_EQ(moved.storage.saves.size(), 1u);

  // When it cannot be moved aside, it is never replaced.
  Fixture stuck(std::nullopt);
  stuck.storage.unreadable = "Permission denied (os error 13)";
  // The same error makes moving aside fail, not only copying the text.
  stuck.storage.backupError = "Read-only file system (os error 30)";
  auto& kept = stuck.open();
  kept.setSetting("tile.seam", true);
  stuck.timer.fire();
  EXPECT_TRUE(stuck.storage.saves.empty());
  ASSERT_EQ(stuck.console.size(), 2u);
  EXPECT_EQ(stuck.console[0],
            "Failed to keep the damaged settings file: Read-only file system (os error 30)");
  EXPECT_EQ(stuck.console[1].rfind("Failed to save settings: ", 0), 0u);
}

}  // namespace
}  // namespace zek
