#include "ui/strings/language.hpp"

#include <cstdlib>

namespace zek::strings {

std::string_view languageCode(Language language) {
  return language == Language::Ja ? "ja" : "en";
}

Language resolveLanguage(std::string_view setting, std::string_view platformTag) {
  if (setting == "ja") return Language::Ja;
  if (setting == "en") return Language::En;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  bool japanese =
      platformTag.size() >= 2 && lower(platformTag[0]) == 'j' && lower(platformTag[1]) == 'a';
  return japanese ? Language::Ja : Language::En;
}

std::string systemLanguageTag(const EnvLookup& env) {
  if (const char* list = env("LANGUAGE"); list != nullptr && *list != '\0') {
    std::string_view first(list);
    first = first.substr(0, first.find(':'));
    if (!first.empty()) return std::string(first);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = env(name); value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string systemLanguageTag() {
  return systemLanguageTag([](const char* name) { return std::getenv(name); });
}

}  // namespace zek::strings
