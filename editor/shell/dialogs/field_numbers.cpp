/*
 * Reads numbers out of typed text, either strictly as a whole or by filtering characters.
 */
#include "shell/dialogs/field_numbers.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace zek {

std::optional<double> parseFieldNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string owned(text);
  char* end = nullptr;
  const double value = std::strtod(owned.c_str(), &end);
  // Rejects "12px", where parsing stops early, and "1e999", which overflows to infinity.
  if (end != owned.c_str() + owned.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string keepDigits(std::string_view text, bool minus) {
  std::string out;
  for (char c : text)
    if ((c >= '0' && c <= '9') || (minus && c == '-')) out += c;
  return out;
}

}  // namespace zek
