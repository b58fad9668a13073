// Blend mode keys and layer colour indices of Photoshop documents, and their names.

#include <array>
#include <string>

#include "formats/psd/psd_document.hpp"

namespace zek {

namespace {

struct BlendMode {
  const char* key;
  const char* name;
};

constexpr std::array<BlendMode, 28> kBlendModes = {{
    {"pass", "pass through"},  {"norm", "normal"},       {"diss", "dissolve"},
    {"dark", "darken"},        {"mul ", "multiply"},     {"idiv", "color burn"},
    {"lbrn", "linear burn"},   {"dkCl", "darker color"}, {"lite", "lighten"},
    {"scrn", "screen"},        {"div ", "color dodge"},  {"lddg", "linear dodge"},
    {"lgCl", "lighter color"}, {"over", "overlay"},      {"sLit", "soft light"},
    {"hLit", "hard light"},    {"vLit", "vivid light"},  {"lLit", "linear light"},
    {"pLit", "pin light"},     {"hMix", "hard mix"},     {"diff", "difference"},
    {"smud", "exclusion"},     {"fsub", "subtract"},     {"fdiv", "divide"},
    {"hue ", "hue"},           {"sat ", "saturation"},   {"colr", "color"},
    {"lum ", "luminosity"},
}};

constexpr std::array<const char*, 8> kColors = {"none",  "red",  "orange", "yellow",
                                                "green", "blue", "violet", "gray"};

}  // namespace

std::string psdBlendModeName(std::string_view key) {
  for (const auto& mode : kBlendModes)
    if (key == mode.key) return mode.name;
  // Some writers (ImageMagick 6) put the key's bytes in the wrong order: "mron" for "norm".
  const std::string reversed(key.rbegin(), key.rend());
  for (const auto& mode : kBlendModes)
    if (reversed == mode.key) return mode.name;
  return std::string(key);
}

std::string psdBlendModeKey(std::string_view name) {
  for (const auto& mode : kBlendModes)
    if (name == mode.name) return mode.key;
  return "norm";
}

std::string psdColorName(int index) {
  return index >= 0 && index < static_cast<int>(kColors.size())
             ? kColors[static_cast<std::size_t>(index)]
             : "none";
}

int psdColorIndex(std::string_view name) {
  for (std::size_t i = 0; i < kColors.size(); ++i)
    if (name == kColors[i]) return static_cast<int>(i);
  return 0;
}

}  // namespace zek
