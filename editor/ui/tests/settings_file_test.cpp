#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "core/util/json.hpp"
#include "ui/settings/settings_schema.hpp"
#include "ui/settings/settings_serialize.hpp"
#include "ui/settings/settings_storage.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/testing/settings_fakes.hpp"

namespace zek {
namespace {

namespace fs = std::filesystem;

// The defaults with extras of every shape: nested members in their own order, an integral
// number written with a fraction, -0, characters past U+FFFF (which sort before U+FF5E in
// UTF-16 order, after it in byte order), an escape, and an extra shadowed by a setting.
const char* const kExtras = R"({"zz.extra": 16.0, "keymap.file.save": ["Shift+Mod+S", "F5"],
  "a.plugin": {"z": 1, "a": [], "m": {}, "f": 0.5, "n": -0.0, "e": 1e-7, "big": 1e21}, "\ud83d\ude00": true,
  "\uff5e": "\u00e9\n\u0001", "grid.color": "#000000"})";

const char* const kExpectedFile = R"__({
  "a.plugin": {
    "z": 1,
    "a": [],
    "m": {},
    "f": 0.5,
    "n": 0,
    "e": 1e-7,
    "big": 1e+21
  },
  "appearance.theme": "system",
  "checker.color1": "auto",
  "checker.color2": "auto",
  "checker.size": 8,
  "doc.newHeight": 32,
  "doc.newPalette": "none",
  "doc.newWidth": 32,
  "grid.base.color": "auto",
  "grid.base.minZoom": 1,
  "grid.color": "auto",
  "grid.minZoom": 1,
  "iso.guide.color": "auto",
  "iso.guide.minZoom": 1,
  "iso.guide.ratioH": 1,
  "iso.guide.ratioW": 2,
  "iso.guide.tileW": 16,
  "iso.snap.degrees": 12,
  "iso.snap.mode": "auto",
  "iso.snap.pattern": "2",
  "keymap.file.save": [
    "Shift+Mod+S",
    "F5"
  ],
  "onion.after": 1,
  "onion.before": 1,
  "onion.nextColor": "#d6584e52",
  "onion.prevColor": "#3f589652",
  "pen.rightClick": "menu",
  "picker.mode": "okhsl",
  "slice.overlay": true,
  "stage.transparent": false,
  "tile.dim": 100,
  "tile.rings": 1,
  "tile.scope": "all",
  "tile.seam": false,
  "timelapse.record": true,
  "timeline.preview": true,
  "ui.language": "system",
  "undo.toggleMode": false,
  "zoom.center": "cursor",
  "zoom.wheel": "scroll",
  "zz.extra": 16,
  "😀": true,
  "～": "é\n\u0001"
}
)__";

TEST(SettingsFileFormat, WritesTheDefaultsAndEveryShapeOfExtraByteForByte) {
  SettingsState state;
  state.values = defaultSettings();
  state.extras = Json::parse(kExtras);
  EXPECT_EQ(serializeSettings(state), kExpectedFile);
}

TEST(SettingsFileFormat, KeysSortByUtf16CodeUnits) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  } cases[] = {
      {"appearance.theme", "zoom.wheel", true},
      {"Z", "a", true},
      {"doc.newHeight", "doc.newWidth", true},
      {"grid.base.color", "grid.color", true},
      {"\xf0\x9f\x98\x80", "\xef\xbd\x9e", true},  // U+1F600 before U+FF5E
      {"\xef\xbd\x9e", "\xf0\x9f\x98\x80", false},
      {"a", "a", false},
      {"a", "ab", true},
  };
  for (const auto& c : cases) EXPECT_EQ(utf16KeyLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A temporary home folder, with HOME pointing at it for the test's life.
struct TempHome {
  fs::path dir;
  std::string oldHome;
  bool hadHome = false;
  TempHome() {
    dir = fs::temp_directory_path() /
          ("zek-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (const char* h = std::getenv("HOME")) {
      hadHome = true;
      oldHome = h;
    }
    ::setenv("HOME", dir.c_str(), 1);
  }
  ~TempHome() {
    if (hadHome)
      ::setenv("HOME", oldHome.c_str(), 1);
    else
      ::unsetenv("HOME");
    fs::remove_all(dir);
  }
  fs::path settingsPath() const { return dir / ".zekeditor" / "settings.json"; }
};

TEST(SettingsFileOnDisk, TheStoreWritesTheFileUnderHomeAndReadsItBack) {
  TempHome home;
  testing::ManualTimer timer;
  SettingsFile file = SettingsFile::inHome();
  EXPECT_EQ(file.path(), home.settingsPath());
  {
    SettingsStore store(file, timer);
    store.load();
    store.setSetting("doc.newWidth", 64);
    store.setExtras({{"keymap.tool.pen", Json::array({"B"})}});
    timer.fire();
  }
  const std::string text = readFile(home.settingsPath());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_NE(text.find("\n  \"doc.newWidth\": 64,\n"), std::string::npos);
  std::vector<fs::path> names;
  for (const auto& e : fs::directory_iterator(home.dir / ".zekeditor")) names.push_back(e.path());
  EXPECT_EQ(names, std::vector<fs::path>{home.settingsPath()}) << "no temporary file is left";

  SettingsStore again(file, timer);
  again.load();
  EXPECT_EQ(again.setting("doc.newWidth"), 64);
  EXPECT_EQ(again.extras(), Json::parse(R"({"keymap.tool.pen": ["B"]})"));
}

TEST(SettingsFileOnDisk, ADamagedFileIsKeptBesideItAsBak) {
  TempHome home;
  fs::create_directories(home.settingsPath().parent_path());
  const std::string damaged = "{\"keymap.file.save\": [\"F2\"],\n";
  std::ofstream(home.settingsPath(), std::ios::binary) << damaged;
  testing::ManualTimer timer;
  SettingsFile file(home.dir);
  std::vector<std::string> console;
  SettingsStore store(file, timer, nullptr, [&](const std::string& l) { console.push_back(l); });
  store.load();
  EXPECT_EQ(readFile(file.backupPath()), damaged);
  EXPECT_EQ(file.backupPath(), home.dir / ".zekeditor" / "settings.json.bak");
  EXPECT_EQ(readFile(home.settingsPath()), damaged) << "untouched until the first change";
  store.setSetting("tile.seam", true);
  store.flush();
  EXPECT_EQ(Json::parse(readFile(home.settingsPath())).at("tile.seam"), true);
  EXPECT_EQ(readFile(file.backupPath()), damaged);
}

TEST(SettingsFileOnDisk, AFailedWriteLeavesTheOldFileWhole) {
  TempHome home;
  SettingsFile file(home.dir);
  ASSERT_EQ(file.saveSettingsText("{}\n"), std::nullopt);
  // Something in the way of the temporary file makes the write fail before the rename.
  fs::create_directories(home.dir / ".zekeditor" /
                         ("settings.json." + std::to_string(::getpid()) + ".tmp"));
  const auto err = file.saveSettingsText("{\"a\": 1}\n");
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find("(os error "), std::string::npos) << *err;
  EXPECT_EQ(readFile(home.settingsPath()), "{}\n");
}

// What sits at the settings file's place and cannot be read as text: the start neither waits
// for a FIFO's writer nor reads a device without end; it logs why, moves the entry aside as the
// backup (whole, a link with its target untouched), starts from the defaults, and the next
// change writes a regular file again.
TEST(SettingsFileOnDisk, WhatCannotBeReadAsTextIsMovedAsideAndTheDefaultsLoad) {
  const std::string tooLarge = "the settings file is too large (over 4194304 bytes)";
  const std::string notRegular = "the settings file is not a regular file";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string reason;
    std::function<bool(const fs::path&)> kept;  // the backup is what was there
  };
  const Case cases[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, notRegular,
       [](const fs::path& b) { return fs::is_fifo(fs::symlink_status(b)); }},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       notRegular,
       [](const fs::path& b) {
         return fs::is_symlink(fs::symlink_status(b)) && fs::read_symlink(b) == "/dev/zero";
       }},
      {"one byte over the limit",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::binary) << std::string(kMaxSettingsFileBytes + 1, ' ');
       },
       tooLarge, [](const fs::path& b) { return fs::file_size(b) == kMaxSettingsFileBytes + 1; }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, notRegular,
       [](const fs::path& b) { return fs::is_directory(b); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempHome home;
    fs::create_directories(home.settingsPath().parent_path());
    c.make(home.settingsPath());
    testing::ManualTimer timer;
    SettingsFile file(home.dir);
    std::vector<std::string> console;
    SettingsStore store(file, timer, nullptr, [&](const std::string& l) { console.push_back(l); });
    store.load();
    ASSERT_TRUE(store.loaded());
    EXPECT_EQ(store.setting("doc.newWidth"), 32);
    EXPECT_EQ(console, std::vector<std::string>{"The settings file could not be read: kept it as "
                                                "a backup and started from the defaults " +
                                                c.reason});
    EXPECT_TRUE(c.kept(file.backupPath()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(home.settingsPath())));
    store.setSetting("tile.seam", true);
    store.flush();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home.settingsPath())));
    EXPECT_EQ(Json::parse(readFile(home.settingsPath())).at("tile.seam"), true);
  }
}

// A file of exactly the limit is read as any other.
TEST(SettingsFileOnDisk, AFileOfExactlyTheLimitIsRead) {
  TempHome home;
  std::string text = "{\"doc.newWidth\": 64}";
  text.resize(kMaxSettingsFileBytes, ' ');
  fs::create_directories(home.settingsPath().parent_path());
  std::ofstream(home.settingsPath(), std::ios::binary) << text;
  SettingsFile file(home.dir);
  auto read = file.loadSettingsText();
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->value().size(), kMaxSettingsFileBytes);
  testing::ManualTimer timer;
  SettingsStore store(file, timer);
  store.load();
  EXPECT_EQ(store.setting("doc.newWidth"), 64);
  EXPECT_FALSE(fs::exists(file.backupPath()));
}

TEST(SettingsFileOnDisk, WithoutAHomeThereIsNoFile) {
  SettingsFile file{fs::path()};
  auto none = file.loadSettingsText();
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(*none, std::nullopt);
  // A file where the settings folder should be holds no settings either.
  TempHome home;
  std::ofstream(home.dir / ".zekeditor") << "x";
  auto noFolder = SettingsFile(home.dir).loadSettingsText();
  ASSERT_TRUE(noFolder.ok()) << noFolder.error();
  EXPECT_EQ(*noFolder, std::nullopt);
  EXPECT_EQ(file.saveSettingsText("{}\n"), "the home folder is not known (HOME is not set)");
}

}  // namespace
}  // namespace zek
