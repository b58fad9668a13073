#pragma once
// The palettes built into the editor: the default palette, hardware palettes of old machines
// and community palettes from the Lospec site, plus the traditional colour names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

inline constexpr std::string_view kLospecOrigin = "https://lospec.com";

struct PalettePreset {
  std::string id;                     // the value stored in the setting doc.newPalette
  std::string name;                   // shown as it stands, never translated
  std::string group;                  // "basic", "hardware" or "community"
  std::optional<std::string> author;  // community palettes only
  std::optional<std::string> source;  // the palette's Lospec page; none for "default"
  std::vector<std::string> colors;    // "#rrggbb", lower case, no transparent slot
  // Parallel to colors when the palette names its colours.
  std::optional<std::vector<std::optional<std::string>>> names;
};

struct NamedColor {
  std::string color;  // "#RRGGBB", upper case
  std::string name;
};

const std::vector<std::string>& defaultPaletteColors();
// The hardware and community presets in their listed order.
const std::vector<PalettePreset>& palettePresets();
// "Default" first, then every preset.
const std::vector<PalettePreset>& builtInPalettes();
// The colours of the built-in palette with that id; nullptr for "none" or an unknown id.
const std::vector<std::string>* presetColors(std::string_view id);

const std::vector<NamedColor>& namedColors();
// The name of exactly this colour (any letter case), or none.
std::optional<std::string> colorNameOf(std::string_view color);

}  // namespace zek
