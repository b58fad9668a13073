#include "shell/settings/settings_serialize.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zek {
namespace {

using Json = nlohmann::ordered_json;

// Appends the UTF-16 code units of the UTF-8 text; a malformed byte counts as U+FFFD.
std::u16string toUtf16(std::string_view s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c >> 6) == 2;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

// Integral numbers print as integers, the way a browser prints them (16, never 16.0; -0 as 0).
void integralNumbersAsIntegers(Json& v) {
  if (v.is_number_float()) {
    const double x = v.get<double>();
    if (std::isfinite(x) && std::floor(x) == x && std::fabs(x) < 9.2e18)
      v = static_cast<std::int64_t>(x);
  } else if (v.is_structured()) {
    for (auto& child : v) integralNumbersAsIntegers(child);
  }
}

}  // namespace

bool utf16KeyLess(std::string_view a, std::string_view b) {
  return toUtf16(a) < toUtf16(b);
}

std::string serializeSettings(const SettingsState& state) {
  Json merged = state.extras;
  for (const auto& [key, value] : state.values.items()) merged[key] = value;

  std::vector<std::string> keys;
  for (const auto& [key, value] : merged.items()) keys.push_back(key);
  std::sort(keys.begin(), keys.end(),
            [](const std::string& a, const std::string& b) { return utf16KeyLess(a, b); });

  Json sorted = Json::object();
  for (const auto& key : keys) sorted[key] = merged[key];
  integralNumbersAsIntegers(sorted);
  return sorted.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace zek
