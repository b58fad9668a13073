/*
 * Turns one argument into the text a placeholder shows. The kind of the argument is decided first
 * and the format only afterwards, which is how a format meant for another kind falls through to
 * the plain form.
 */
#include "ui/strings/value_text.hpp"

#include <cmath>

#include "core/util/json_number.hpp"
#include "core/util/rounding.hpp"

namespace zek::strings {
namespace {

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += separator;
    out += items[i];
  }
  return out;
}

}  // namespace

std::string groupedText(double value) {
  std::string text = formatNumber(value);
  // Text with an exponent, or for a value that is not finite, has no plain run of digits to group.
  if (!std::isfinite(value) || text.find('e') != std::string::npos) return text;
  size_t begin = text[0] == '-' ? 1 : 0;
  size_t end = text.find('.');
  if (end == std::string::npos) end = text.size();
  // Works from right to left so that an inserted comma does not shift the positions still to come.
  // 1234567.5 has its end at 7; commas go in at 4 and then 1, giving "1,234,567.5". Counting from
  // `begin` keeps -123 from becoming "-,123".
  for (size_t at = end; at > begin + 3; at -= 3) text.insert(at - 3, 1, ',');
  return text;
}

std::string argumentText(const StringArg& arg, std::string_view format) {
  const auto& value = arg.value();
  if (std::holds_alternative<StringArg::Absent>(value)) return "undefined";
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* items = std::get_if<std::vector<std::string>>(&value)) {
    constexpr std::string_view kJoin = "join:";
    // Any format other than a join, such as "grouped", still gives a list its default comma.
    return joined(*items, format.substr(0, kJoin.size()) == kJoin ? format.substr(kJoin.size())
                                                                  : std::string_view(","));
  }
  double number = std::get<double>(value);
  if (format == "fixed1")
    return std::isfinite(number) ? formatFixedHalfUp(number, 1) : formatNumber(number);
  if (format == "grouped") return groupedText(number);
  return formatNumber(number);
}

}  // namespace zek::strings
