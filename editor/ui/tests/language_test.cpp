// Which language the interface speaks for the `ui.language` setting.
#include <gtest/gtest.h>

#include <map>

#include "ui/strings/language.hpp"

namespace zek::strings {
namespace {

TEST(ResolveLanguage, SettingThenPlatformTag) {
  struct Case {
    const char* setting;
    const char* tag;
    Language expected;
  };
  const std::vector<Case> cases = {
      {"system", "ja-JP", Language::Ja},       {"system", "JA", Language::Ja},
      {"system", "ja_JP.UTF-8", Language::Ja}, {"system", "en-GB", Language::En},
      {"system", "zh-Hans", Language::En},     {"system", "", Language::En},
      {"system", "j", Language::En},           {"ja", "en-US", Language::Ja},
      {"en", "ja-JP", Language::En},           {"JA", "en-US", Language::En},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveLanguage(c.setting, c.tag), c.expected) << c.setting << " / " << c.tag;
  }
  EXPECT_EQ(languageCode(Language::Ja), "ja");
  EXPECT_EQ(languageCode(Language::En), "en");
}

TEST(SystemLanguageTag, FollowsGettextOrder) {
  using Env = std::map<std::string, std::string>;
  auto tagOf = [](const Env& env) {
    return systemLanguageTag([&](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
  };
  EXPECT_EQ(tagOf({{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}), "ja");
  EXPECT_EQ(tagOf({{"LANGUAGE", ""}, {"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US"}}), "ja_JP.UTF-8");
  EXPECT_EQ(tagOf({{"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}}), "ja_JP");
  EXPECT_EQ(tagOf({{"LANG", "en_GB.UTF-8"}}), "en_GB.UTF-8");
  EXPECT_EQ(tagOf({}), "");
  EXPECT_EQ(resolveLanguage("system", tagOf({{"LANG", "ja_JP.UTF-8"}})), Language::Ja);
}

}  // namespace
}  // namespace zek::strings
