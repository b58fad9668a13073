#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "ui/strings/string_arg.hpp"

namespace zek::strings {

// Entries whose wording depends on an argument hold one text per variant in the language
// files; this table chooses the variant. Both languages share the table, so they agree on
// the conditions by construction.
enum class VariantTest { Positive, EqualsValue, Given };

struct VariantRule {
  std::string_view key;
  std::string_view argument;  // name of the argument the test reads
  VariantTest test;
  double value;               // for EqualsValue
  std::string_view whenTrue;  // variant name
  std::string_view whenFalse;
};

std::span<const VariantRule> variantRules();
const VariantRule* variantRuleFor(std::string_view key);

// The variant `rule` picks for the arguments (`names` are the entry's argument names in
// call order). A number is Positive when above 0; Given means present and not empty text.
std::string_view chooseVariant(const VariantRule& rule, const std::vector<std::string>& names,
                               const std::vector<StringArg>& args);

}  // namespace zek::strings
