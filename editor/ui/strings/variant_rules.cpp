/*
 * Decides which wording of an entry fits the arguments of a call. A rule is looked up by key, its
 * argument is found by name among the entry's arguments, and the test on that value yields one of
 * two variant names. The same rules serve the check of the language data and the lookup of texts,
 * so a rule and the entries it names have to change together.
 */
#include "ui/strings/variant_rules.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace zek::strings {
namespace {

using T = VariantTest;

// Constant storage for the whole run, so the span and the rule pointers handed out below stay
// valid. The last two names of a rule must equal the variant names in the language data, or parse
// refuses the table.
constexpr std::array kRules = {
    VariantRule{"notice.celsPasted", "added", T::Positive, 0, "withAdded", "plain"},
    VariantRule{"notice.layersPasted", "added", T::Positive, 0, "withAdded", "plain"},
    VariantRule{"notice.nothingToMove", "layer", T::Given, 0, "withLayer", "noLayer"},
    VariantRule{"notice.nothingToWarp", "layer", T::Given, 0, "withLayer", "noLayer"},
    VariantRule{"palette.pasted", "existing", T::Positive, 0, "withExisting", "plain"},
    VariantRule{"palette.editColorUsage", "pixels", T::EqualsValue, 0, "unused", "used"},
    VariantRule{"palette.genRampDone", "added", T::Positive, 0, "added", "none"},
    VariantRule{"timelapse.spanHours", "minutes", T::Positive, 0, "withMinutes", "plain"},
    VariantRule{"timelapse.spanDays", "hours", T::Positive, 0, "withHours", "plain"},
    VariantRule{"dialog.sequence.resultPng", "count", T::EqualsValue, 1, "one", "many"},
};

}  // namespace

std::span<const VariantRule> variantRules() {
  return kRules;
}

const VariantRule* variantRuleFor(std::string_view key) {
  auto it = std::find_if(kRules.begin(), kRules.end(),
                         [&](const VariantRule& rule) { return rule.key == key; });
  return it == kRules.end() ? nullptr : &*it;
}

std::string_view chooseVariant(const VariantRule& rule, const std::vector<std::string>& names,
                               const std::vector<StringArg>& args) {
  auto it = std::find(names.begin(), names.end(), rule.argument);
  size_t index = static_cast<size_t>(it - names.begin());
  // Stands in for a value the call left out; being static, it can be bound by reference like a
  // real argument.
  static const StringArg kAbsent;
  const StringArg& arg = index < args.size() ? args[index] : kAbsent;
  const double* number = arg.number();
  bool holds = false;
  switch (rule.test) {
    case T::Positive:
      // A null number fails this test and the next, so a value of another kind takes the whenFalse
      // wording, as does a count of 0 here.
      holds = number != nullptr && *number > 0;
      break;
    case T::EqualsValue:
      // For "dialog.sequence.resultPng" a count of 1 gives "one", while 0 and 2 both give "many".
      holds = number != nullptr && *number == rule.value;
      break;
    case T::Given: {
      const auto* text = std::get_if<std::string>(&arg.value());
      // Only text can be present and still not count as given; a number 0 does count.
      holds = !arg.isAbsent() && (text == nullptr || !text->empty());
      break;
    }
  }
  return holds ? rule.whenTrue : rule.whenFalse;
}

}  // namespace zek::strings
