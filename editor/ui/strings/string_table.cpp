/*
 * Answers interface texts by key from tables that are loaded once per language. A lookup finds the
 * entry, picks a wording through the key's variant rule when there are several, and passes it to
 * renderTemplate with the entry's argument names. A key that is not in the table falls back to the
 * key itself or to an empty list, so callers need no error path.
 */
#include "ui/strings/string_table.hpp"

#include <cstdio>
#include <set>

#include "ui/strings/embedded_strings.hpp"
#include "ui/strings/text_template.hpp"
#include "ui/strings/variant_rules.hpp"

namespace zek::strings {
namespace {

StringTable loadBuiltIn(Language language) {
  std::string file = std::string(languageCode(language)) + ".json";
  Result<StringTable> parsed =
      StringTable::parse(embeddedStringFile(file), embeddedStringFile("args.json"));
  if (parsed) return std::move(parsed).value();
  // Only a broken build gets here; the tests parse the same data.
  std::fprintf(stderr, "string table %s: %s\n", file.c_str(), parsed.error().c_str());
  // Two empty objects pass every check in parse, so value() holds here. With no entries, format
  // then answers each key as its own text.
  return StringTable::parse("{}", "{}").value();
}

}  // namespace

const StringTable& StringTable::forLanguage(Language language) {
  // The first call loads both tables, whichever language it asks for; they live until the program
  // ends, so callers may keep the reference.
  static const StringTable ja = loadBuiltIn(Language::Ja);
  static const StringTable en = loadBuiltIn(Language::En);
  return language == Language::Ja ? ja : en;
}

std::string StringTable::format(std::string_view key, const std::vector<StringArg>& args) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(key);
  const Entry& entry = it->second;
  std::string_view variant;
  if (const VariantRule* rule = variantRuleFor(key); rule != nullptr && entry.wordings.size() > 1) {
    variant = chooseVariant(*rule, entry.arguments, args);
  }
  for (const auto& [name, text] : entry.wordings) {
    // A lone wording is taken whatever its name, because parse also accepts an object with one
    // named text for a key that has no rule.
    if (name == variant || entry.wordings.size() == 1) {
      return renderTemplate(text, entry.arguments, args);
    }
  }
  return std::string(key);
}

// Rewrites the texts in place, so it needs a copy of the table: forLanguage hands out const ones.
void StringTable::nameKeysFor(KeyPlatform platform) {
  if (platform == KeyPlatform::mac) return;
  for (auto& [key, entry] : entries_)
    for (auto& [variant, text] : entry.wordings) text = platformKeyText(text, platform);
}

const std::vector<std::string>& StringTable::argumentNames(std::string_view key) const {
  // Lets an unknown key be answered by reference; isFunction reads the empty list as "takes no
  // arguments".
  static const std::vector<std::string> kNone;
  auto it = entries_.find(key);
  return it == entries_.end() ? kNone : it->second.arguments;
}

std::vector<std::string> StringTable::variantNames(std::string_view key) const {
  std::vector<std::string> names;
  if (auto it = entries_.find(key); it != entries_.end()) {
    for (const auto& wording : it->second.wordings) names.push_back(wording.first);
  }
  return names;
}

std::vector<std::string> StringTable::placeholderNames(std::string_view key) const {
  // The set drops names repeated across wordings and sorts them, so the result need not follow
  // call order.
  std::set<std::string> names;
  if (auto it = entries_.find(key); it != entries_.end()) {
    for (const auto& wording : it->second.wordings) {
      for (const Placeholder& p : placeholdersOf(wording.second)) names.insert(p.name);
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace zek::strings
