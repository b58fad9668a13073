#include "shell/strings/value_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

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

// "1e-07" → "1e-7", "1e+21" stays: exponents as a browser writes them.
std::string browserExponent(std::string text) {
  size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  char sign = '+';
  if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
    sign = exponent[0];
    exponent.erase(0, 1);
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "e" + sign + exponent;
}

}  // namespace

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also -0
  double magnitude = std::fabs(value);
  char buf[64];
  if (value == std::floor(value) && magnitude < 1e21) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  auto fmt = (magnitude >= 1e-6 && magnitude < 1e21) ? std::chars_format::fixed
                                                      : std::chars_format::scientific;
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, fmt);
  return browserExponent(std::string(buf, ec == std::errc() ? end : buf));
}

std::string fixedOneText(double value) {
  if (!std::isfinite(value)) return numberText(value);
  double tenths = std::floor(value * 10);
  if (value * 10 - tenths >= 0.5) tenths += 1;
  bool negative = tenths < 0;
  double whole = std::floor(std::fabs(tenths) / 10);
  int digit = static_cast<int>(std::fabs(tenths) - whole * 10);
  return (negative ? "-" : "") + numberText(whole) + "." + std::to_string(digit);
}

std::string groupedText(double value) {
  std::string text = numberText(value);
  if (!std::isfinite(value) || text.find('e') != std::string::npos) return text;
  size_t begin = text[0] == '-' ? 1 : 0;
  size_t end = text.find('.');
  if (end == std::string::npos) end = text.size();
  for (size_t at = end; at > begin + 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

std::string argumentText(const StringArg& arg, std::string_view format) {
  const auto& value = arg.value();
  if (std::holds_alternative<StringArg::Absent>(value)) return "undefined";
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* items = std::get_if<std::vector<std::string>>(&value)) {
    constexpr std::string_view kJoin = "join:";
    return joined(*items, format.substr(0, kJoin.size()) == kJoin ? format.substr(kJoin.size())
                                                                   : std::string_view(","));
  }
  double number = std::get<double>(value);
  if (format == "fixed1") return fixedOneText(number);
  if (format == "grouped") return groupedText(number);
  return numberText(number);
}

}  // namespace zek::strings
