/*
 * Finds the display name of a colour by comparing its text, lower-cased, with the fixed table
 * first and then with the names carried by the built-in palettes, in their order. The first
 * non-empty name wins.
 */
#include <algorithm>
#include <cctype>

#include "ui/palettes/palette_presets.hpp"

namespace zek {

const std::vector<NamedColor>& namedColors() {
  static const std::vector<NamedColor> names = {
      {"#14141A", "墨"},   {"#585C68", "鈍色"}, {"#A6AAB6", "銀鼠"}, {"#CDD0D9", "白鼠"},
      {"#FFFFFF", "白"},   {"#2F4373", "藍"},   {"#3F5896", "縹"},   {"#D6584E", "紅"},
      {"#E08A3C", "朽葉"}, {"#E8C24A", "山吹"}, {"#6FA85C", "若葉"}, {"#4FA6BC", "水"},
      {"#8E79B8", "藤"},   {"#E298AC", "桜"}};
  return names;
}

namespace {

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// Matches text, not colour values: "#14141a" finds the first table entry, "#14141aff" does not
// match it.
std::optional<std::string> colorNameOf(std::string_view color) {
  const std::string key = lowerAscii(color);
  for (const auto& named : namedColors())
    if (lowerAscii(named.color) == key && !named.name.empty()) return named.name;
  for (const auto& preset : builtInPalettes()) {
    if (!preset.names) continue;
    const auto& names = *preset.names;
    for (std::size_t i = 0; i < preset.colors.size() && i < names.size(); ++i)
      if (lowerAscii(preset.colors[i]) == key && names[i] && !names[i]->empty()) return names[i];
  }
  return std::nullopt;
}

}  // namespace zek
