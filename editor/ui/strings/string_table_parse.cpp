/*
 * Builds a string table from two JSON texts and refuses it as a whole at the first fault. The
 * wordings are read first, then the argument names are attached to the keys found, and only then
 * is each entry checked, since the check needs both halves. Helpers report through a shared error
 * string or a returned message, which parse turns into a failed Result. Lookups can therefore rely
 * on the shape of the entries.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/util/json.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/strings/text_template.hpp"
#include "ui/strings/variant_rules.hpp"

namespace zek::strings {
namespace {

std::string inQuotes(std::string_view text) {
  return std::string("\"").append(text).append("\"");
}

// Parse exceptions end here and become a message, so broken or empty input reaches the caller as a
// failed Result. `what` names the input in that message.
std::optional<Json> readObject(std::string_view text, std::string_view what, std::string& error) {
  try {
    Json json = Json::parse(text);
    if (json.is_object()) return json;
    error = std::string(what) + " is not a JSON object";
  } catch (const nlohmann::json::exception& e) {
    error = std::string(what) + " is not valid JSON: " + e.what();
  }
  return std::nullopt;
}

// An empty format covers both "{count}" and "{count|}". Whatever follows "join:" is the separator,
// even nothing at all, while "join" without the colon is refused.
bool knownFormat(std::string_view format) {
  return format.empty() || format == "fixed1" || format == "grouped" ||
         format.substr(0, 5) == "join:";
}

// The wordings of one entry, "" naming the single wording of a plain entry.
std::optional<std::vector<std::pair<std::string, std::string>>> readWordings(const std::string& key,
                                                                             const Json& value,
                                                                             std::string& error) {
  std::vector<std::pair<std::string, std::string>> wordings;
  if (value.is_string()) {
    wordings.emplace_back("", value.get<std::string>());
    return wordings;
  }
  if (value.is_object() && !value.empty()) {
    for (const auto& [name, text] : value.items()) {
      // Stopping early leaves fewer wordings than members, so the size comparison below fails and
      // the entry is refused: with {"one": "a", "many": 2} that is 1 against 2.
      if (!text.is_string()) break;
      wordings.emplace_back(name, text.get<std::string>());
    }
    if (wordings.size() == value.size()) return wordings;
  }
  error = "entry " + inQuotes(key) + " must be a text or an object of texts";
  return std::nullopt;
}

// Checks the wordings against the entry's variant rule and arguments; "" when they hold.
std::string checkEntry(const std::string& key,
                       const std::vector<std::pair<std::string, std::string>>& wordings,
                       const std::vector<std::string>& arguments) {
  const VariantRule* rule = variantRuleFor(key);
  // An object with a single text passes without a rule, since there is nothing to choose.
  if (rule == nullptr && wordings.size() != 1) {
    return "entry " + inQuotes(key) + " has variants but no rule chooses between them";
  }
  if (rule != nullptr) {
    std::vector<std::string> names,
        expected{std::string(rule->whenTrue), std::string(rule->whenFalse)};
    for (const auto& w : wordings) names.push_back(w.first);
    // Both lists are sorted so that the order of the variants in the language file does not
    // matter. The names must match the rule exactly: a plain text under a key with a rule has the
    // one name "" and is refused.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    if (names != expected) {
      return "entry " + inQuotes(key) + " must have the variants " + inQuotes(rule->whenTrue) +
             " and " + inQuotes(rule->whenFalse);
    }
  }
  // Starts with all arguments and loses those that appear in a wording. One variant showing an
  // argument is enough: "withLayer" may show "layer" while "noLayer" leaves it out.
  std::vector<std::string> unused = arguments;
  for (const auto& [variant, text] : wordings) {
    for (const Placeholder& p : placeholdersOf(text)) {
      // A key missing from the argument file has no argument names, so a placeholder in its text
      // is refused here.
      if (std::find(arguments.begin(), arguments.end(), p.name) == arguments.end()) {
        return "entry " + inQuotes(key) + " uses the unknown placeholder " + inQuotes(p.name);
      }
      if (!knownFormat(p.format)) {
        return "entry " + inQuotes(key) + " uses the unknown format " + inQuotes(p.format);
      }
      std::erase(unused, p.name);
    }
  }
  if (!unused.empty()) {
    return "entry " + inQuotes(key) + " never shows its argument " + inQuotes(unused.front());
  }
  return {};
}

}  // namespace

Result<StringTable> StringTable::parse(std::string_view languageJson,
                                       std::string_view argumentsJson) {
  std::string error;
  auto language = readObject(languageJson, "the language file", error);
  if (!language) return fail(error);
  auto arguments = readObject(argumentsJson, "the argument file", error);
  if (!arguments) return fail(error);

  StringTable table;
  for (const auto& [key, value] : language->items()) {
    auto wordings = readWordings(key, value, error);
    if (!wordings) return fail(error);
    table.entries_[key].wordings = std::move(*wordings);
    // The map sorts its keys; order_ keeps the order in which the JSON object yields them, for
    // keys().
    table.order_.push_back(key);
  }
  for (const auto& [key, names] : arguments->items()) {
    auto it = table.entries_.find(key);
    if (it == table.entries_.end()) {
      return fail("the argument file names the unknown key " + inQuotes(key));
    }
    // An empty list is refused too: an entry without arguments is simply left out of the argument
    // file.
    bool valid = names.is_array() && !names.empty();
    for (const auto& name : names) valid = valid && name.is_string();
    if (!valid) {
      return fail("the arguments of " + inQuotes(key) + " must be a list of names");
    }
    // The conversion would throw on a member that is not a string, and nothing here catches that,
    // so the check above has to come first.
    it->second.arguments = names.get<std::vector<std::string>>();
  }
  for (const auto& key : table.order_) {
    // The lookup cannot miss, as each key in order_ was put into entries_ by the first loop.
    const Entry& entry = table.entries_.find(key)->second;
    error = checkEntry(key, entry.wordings, entry.arguments);
    if (!error.empty()) return fail(error);
  }
  return table;
}

}  // namespace zek::strings
