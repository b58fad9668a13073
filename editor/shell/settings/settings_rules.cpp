#include "shell/settings/settings_rules.hpp"

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/util/json.hpp"
#include "core/util/rounding.hpp"
#include "core/util/utf16.hpp"
#include "ui/settings/settings_schema.hpp"

namespace zek {

namespace {

const std::vector<SettingsCategory>& categories() {
  static const std::vector<SettingsCategory> table = {
      {"display",
       "settings.catDisplay",
       {"ui.language", "appearance.theme", "grid.color", "grid.minZoom", "grid.base.color",
        "grid.base.minZoom", "tile.rings", "tile.dim", "tile.seam", "checker.size",
        "checker.color1", "checker.color2", "onion.before", "onion.after", "onion.prevColor",
        "onion.nextColor", "doc.newWidth", "doc.newHeight", "doc.newPalette"}},
      {"input",
       "settings.catInput",
       {"zoom.wheel", "zoom.center", "pen.rightClick", "undo.toggleMode", "timelapse.record"}},
      {"iso",
       "settings.catIso",
       {"iso.guide.tileW", "iso.guide.ratioW", "iso.guide.ratioH", "iso.guide.color",
        "iso.guide.minZoom", "iso.snap.mode", "iso.snap.pattern", "iso.snap.degrees"}},
      {"keymap", "settings.catKeymap", {}, true},
      {"color", "settings.catColor", {"picker.mode"}},
      {"agent", "settings.catAgent", {}, false, false},
  };
  return table;
}

std::optional<double> parseNumber(std::string_view text) {
  const std::string trimmed = trimSpaces(text);
  if (trimmed.empty()) return 0.0;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::span<const SettingsCategory> settingsCategories() {
  return categories();
}

const SettingsCategory* findSettingsCategory(std::string_view id) {
  for (const auto& category : categories())
    if (category.id == id) return &category;
  return nullptr;
}

void resetSettingsCategory(SettingsStore& store, std::string_view id) {
  const SettingsCategory* category = findSettingsCategory(id);
  if (!category) return;
  if (category->resetsKeymap) {
    ExtrasPatch patch;
    for (const auto& info : keymapCommands())
      patch.emplace_back(keymapOverrideKey(info.command), std::nullopt);
    store.setExtras(patch);
    return;
  }
  for (std::string_view key : category->resetKeys)
    if (const SettingSpec* spec = findSetting(key)) store.setSetting(key, spec->defaultValue);
}

std::optional<int> numberFieldValue(std::string_view text, int min, int max) {
  const auto value = parseNumber(text);
  if (!value) return std::nullopt;
  const double rounded = roundHalfUp(*value);
  return static_cast<int>(std::min<double>(max, std::max<double>(min, rounded)));
}

std::optional<int> numberWhileTyping(std::string_view text, int min, int max) {
  if (trimSpaces(text).empty()) return std::nullopt;
  const auto value = parseNumber(text);
  if (!value || *value != std::floor(*value) || *value < min || *value > max) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<std::string> committedColorText(std::string_view text) {
  std::string color = trimSpaces(text);
  for (char& c : color)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (color.empty() || color.front() != '#') color.insert(color.begin(), '#');
  if (!isHexColorText(color)) return std::nullopt;
  return color;
}

std::array<std::optional<KeymapCommand>, kKeymapCommandCount> keymapConflicts(
    const KeymapBindings& bindings) {
  std::map<std::string, std::vector<std::size_t>> owners;
  for (std::size_t i = 0; i < bindings.size(); ++i)
    for (const auto& binding : bindings[i]) {
      auto& list = owners[binding];
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  std::array<std::optional<KeymapCommand>, kKeymapCommandCount> out{};
  for (std::size_t i = 0; i < bindings.size(); ++i)
    for (const auto& binding : bindings[i]) {
      const auto& list = owners[binding];
      if (list.size() < 2) continue;
      for (std::size_t other : list)
        if (other != i) {
          out[i] = static_cast<KeymapCommand>(other);
          break;
        }
      break;
    }
  return out;
}

std::vector<std::string> capturedBindings(const std::vector<std::string>& current,
                                          const std::string& captured) {
  std::vector<std::string> out{captured};
  for (std::size_t i = 1; i < current.size(); ++i)
    if (current[i] != captured) out.push_back(current[i]);
  return out;
}

ExtrasPatch::value_type keymapOverride(KeymapCommand command,
                                       const std::vector<std::string>& bindings) {
  const KeymapBindings defaults = defaultKeymap();
  const auto& ownDefaults = defaults[static_cast<std::size_t>(command)];
  if (sameCombos(bindings, ownDefaults)) return {keymapOverrideKey(command), std::nullopt};
  return {keymapOverrideKey(command), Json(bindings)};
}

ExtrasPatch keymapPresetPatch(std::string_view presetId) {
  const KeymapBindings preset = keymapPreset(presetId);
  ExtrasPatch patch;
  for (const auto& info : keymapCommands())
    patch.push_back(keymapOverride(info.command, preset[static_cast<std::size_t>(info.command)]));
  return patch;
}

bool hasBareFunctionKey(const KeymapBindings& bindings) {
  for (const auto& list : bindings)
    for (const auto& binding : list) {
      if (binding.size() < 2 || binding[0] != 'F') continue;
      if (binding.find_first_not_of("0123456789", 1) == std::string::npos) return true;
    }
  return false;
}

}  // namespace zek
