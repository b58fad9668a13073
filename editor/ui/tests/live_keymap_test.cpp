#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "ui/keymap/live_keymap.hpp"
#include "ui/testing/settings_fakes.hpp"

namespace zek {
namespace {

TEST(LiveKeymap, FollowsShortcutOverridesAndIgnoresOtherChanges) {
  testing::MemoryStorage storage;
  storage.text = R"({"keymap.tool.pen": "B"})";
  testing::ManualTimer timer;
  SettingsStore store(storage, timer);
  store.load();
  LiveKeymap live(store, KeyPlatform::other);
  EXPECT_EQ(live.keymap()->display(KeymapCommand::toolPen), "B");

  std::vector<std::string> seen;
  live.subscribe(
      [&](const auto& keymap) { seen.push_back(keymap->display(KeymapCommand::toolPen)); });
  const auto before = live.keymap();
  store.setSetting("ui.language", "ja");
  EXPECT_EQ(live.keymap(), before) << "a change of a setting keeps the same keymap";

  store.setExtras({{"keymap.tool.pen", Json::array({"Shift+Mod+P"})}});
  EXPECT_NE(live.keymap(), before);
  store.setExtras({{"keymap.tool.pen", std::nullopt}});
  EXPECT_EQ(seen, (std::vector<std::string>{"Ctrl+Shift+P", "P"}));
  EXPECT_EQ(before->display(KeymapCommand::toolPen), "B") << "a handed-out keymap never changes";
}

}  // namespace
}  // namespace zek
