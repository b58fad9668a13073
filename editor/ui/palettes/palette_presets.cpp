/*
 * Builds the palette lists once, on first use, and keeps them in function-local statics.
 * builtInPalettes copies the default palette and then the presets that palettePresets parses from
 * the embedded JSON, and presetColors searches that combined list. References and pointers handed
 * out stay valid until program exit, as the lists do not change afterwards.
 */
#include "ui/palettes/palette_presets.hpp"

#include <nlohmann/json.hpp>

#include "ui/palettes/embedded_palettes.hpp"

namespace zek {

const std::vector<std::string>& defaultPaletteColors() {
  static const std::vector<std::string> colors = {
      "#000000", "#333333", "#666666", "#999999", "#cccccc", "#ffffff", "#ff0000", "#ff8800",
      "#ffff00", "#00ff00", "#00ffff", "#0000ff", "#ff00ff", "#880088", "#008888", "#888800",
      "#ff8888", "#88ff88", "#ffccaa", "#dd9966", "#aa6633", "#663300", "#442200", "#221100"};
  return colors;
}

namespace {

// id, name, page and colors are required: at() throws when one is missing. A row without a group
// counts as "basic", and a missing author stays empty.
PalettePreset presetFromJson(const nlohmann::json& row) {
  PalettePreset preset;
  preset.id = row.at("id").get<std::string>();
  preset.name = row.at("name").get<std::string>();
  preset.group = row.value("group", "basic");
  if (row.contains("author")) preset.author = row.at("author").get<std::string>();
  preset.source = std::string(kLospecOrigin) + "/palette-list/" + row.at("page").get<std::string>();
  preset.colors = row.at("colors").get<std::vector<std::string>>();
  return preset;
}

}  // namespace

const std::vector<PalettePreset>& palettePresets() {
  // A throw while parsing leaves the static uninitialised, so the next call tries again.
  static const std::vector<PalettePreset> presets = [] {
    std::vector<PalettePreset> out;
    const auto rows = nlohmann::json::parse(embeddedPaletteFile("presets.json"));
    for (const auto& row : rows) out.push_back(presetFromJson(row));
    return out;
  }();
  return presets;
}

const std::vector<PalettePreset>& builtInPalettes() {
  static const std::vector<PalettePreset> all = [] {
    std::vector<PalettePreset> out;
    out.push_back({"default", "Default", "basic", std::nullopt, std::nullopt,
                   defaultPaletteColors(), std::nullopt});
    const auto& presets = palettePresets();
    out.insert(out.end(), presets.begin(), presets.end());
    return out;
  }();
  return all;
}

const std::vector<std::string>* presetColors(std::string_view id) {
  for (const auto& preset : builtInPalettes())
    if (preset.id == id) return &preset.colors;
  return nullptr;
}

}  // namespace zek
