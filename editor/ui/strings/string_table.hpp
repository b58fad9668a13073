#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"
#include "ui/keymap/key_combo_text.hpp"
#include "ui/strings/language.hpp"
#include "ui/strings/string_arg.hpp"

namespace zek::strings {

// Every user-visible text of the interface under a dotted key, in one language. An entry
// is a plain text or a text made from arguments ("{count}" placeholders, and for a few
// entries one of several wordings chosen by an argument, see variant_rules.hpp).
class StringTable {
 public:
  // The built-in table of a language (the data shipped inside the program).
  static const StringTable& forLanguage(Language language);

  // Builds a table from a language file (key → text, or key → {variant → text}) and the
  // shared argument file (function key → argument names in call order), checking that
  // every placeholder names an argument, every argument is shown somewhere and every
  // variant entry matches its rule.
  // A failure names the offending key.
  static Result<StringTable> parse(std::string_view languageJson, std::string_view argumentsJson);

  // The texts write key hints with the Mac's symbols ("⌘B"); a table that the views read off
  // macOS names the keys as that platform does ("Ctrl+B", see `platformKeyText`). Its texts
  // are written so once, here, not at each lookup.
  void nameKeysFor(KeyPlatform platform);

  // The text of `key` with `args` in call order. An unknown key answers the key itself.
  std::string format(std::string_view key, const std::vector<StringArg>& args) const;
  std::string text(std::string_view key) const { return format(key, {}); }

  bool has(std::string_view key) const { return entries_.find(key) != entries_.end(); }
  bool isFunction(std::string_view key) const { return !argumentNames(key).empty(); }
  const std::vector<std::string>& keys() const { return order_; }
  const std::vector<std::string>& argumentNames(std::string_view key) const;
  // Variant names ("" for a single wording) and, per entry, every placeholder name used.
  std::vector<std::string> variantNames(std::string_view key) const;
  std::vector<std::string> placeholderNames(std::string_view key) const;

 private:
  struct Entry {
    std::vector<std::pair<std::string, std::string>> wordings;  // variant name → text
    std::vector<std::string> arguments;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::string> order_;
};

}  // namespace zek::strings
