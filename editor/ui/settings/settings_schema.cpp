/*
 * Declares the settings in one table of key, default and validator, and answers lookups from it.
 * The small factory functions return closures that check a JSON value's type before reading it, so
 * a value of the wrong type is refused and does not throw. A second table gives the colours behind
 * "auto"; its keys must match the settings checked by autoColor(), as nothing in the code links
 * the two.
 */
#include "ui/settings/settings_schema.hpp"

#include <array>
#include <vector>

#include "core/util/json.hpp"
#include "core/util/json_integer.hpp"

namespace zek {
namespace {

using Validator = std::function<bool(const Json&)>;

// The returned closure owns the words, since it outlives this call. The comparison is exact:
// "Dark" is not "dark".
Validator choice(std::vector<std::string> words) {
  return [words = std::move(words)](const Json& v) {
    if (!v.is_string()) return false;
    const auto& text = v.get_ref<const std::string&>();
    for (const auto& w : words)
      if (w == text) return true;
    return false;
  };
}

Validator hexColor() {
  return [](const Json& v) {
    return v.is_string() && isHexColorText(v.get_ref<const std::string&>());
  };
}

Validator autoColor() {
  return [](const Json& v) {
    if (!v.is_string()) return false;
    const auto& text = v.get_ref<const std::string&>();
    return text == "auto" || isHexColorText(text);
  };
}

// Both ends are allowed: with 10 to 100, 10 and 100 pass and 9 fails. The integer check comes
// first because get<double>() throws on a value such as a string.
Validator integerRange(double min, double max) {
  return [min, max](const Json& v) {
    return isJsonInteger(v) && v.get<double>() >= min && v.get<double>() <= max;
  };
}

// Takes even an empty or unknown word, so code that reads such a setting has to cope with one.
Validator anyText() {
  return [](const Json& v) { return v.is_string(); };
}

Validator onOff() {
  return [](const Json& v) { return v.is_boolean(); };
}

// The row order is the order settingsSchema() gives out.
std::vector<SettingSpec> buildSchema() {
  return {
      {"ui.language", "system", choice({"system", "ja", "en"})},
      {"appearance.theme", "system", choice({"system", "light", "dark"})},
      {"grid.color", "auto", autoColor()},
      {"grid.minZoom", 1, integerRange(1, 40)},
      {"grid.base.color", "auto", autoColor()},
      {"grid.base.minZoom", 1, integerRange(1, 40)},
      {"iso.guide.tileW", 16, integerRange(2, 128)},
      {"iso.guide.ratioW", 2, integerRange(1, 8)},
      {"iso.guide.ratioH", 1, integerRange(1, 8)},
      {"iso.guide.color", "auto", autoColor()},
      {"iso.guide.minZoom", 1, integerRange(1, 40)},
      {"iso.snap.mode", "auto", choice({"auto", "fixed"})},
      {"iso.snap.pattern", "2", anyText()},
      {"iso.snap.degrees", 12, integerRange(1, 45)},
      {"tile.rings", 1, integerRange(1, 2)},
      {"tile.dim", 100, integerRange(10, 100)},
      {"tile.seam", false, onOff()},
      {"tile.scope", "all", choice({"all", "group", "layer"})},
      {"stage.transparent", false, onOff()},
      {"timeline.preview", true, onOff()},
      {"slice.overlay", true, onOff()},
      {"checker.size", 8, integerRange(2, 64)},
      {"checker.color1", "auto", autoColor()},
      {"checker.color2", "auto", autoColor()},
      {"onion.before", 1, integerRange(0, 4)},
      {"onion.after", 1, integerRange(0, 4)},
      {"onion.prevColor", "#3f589652", hexColor()},
      {"onion.nextColor", "#d6584e52", hexColor()},
      {"doc.newWidth", 32, integerRange(1, 200)},
      {"doc.newHeight", 32, integerRange(1, 200)},
      {"doc.newPalette", "none", anyText()},
      {"zoom.wheel", "scroll", choice({"scroll", "zoom"})},
      {"zoom.center", "cursor", choice({"cursor", "view"})},
      {"pen.rightClick", "menu", choice({"menu", "eyedropper", "eraser"})},
      {"undo.toggleMode", false, onOff()},
      {"timelapse.record", true, onOff()},
      {"picker.mode", "okhsl", choice({"okhsl", "hsv", "rgb"})},
  };
}

// Must stay in lower case: collapseDefaultColors lowers only the stored colour before comparing.
constexpr std::array<AutoColorDefault, 5> kAutoColors{{
    {"grid.color", "#14141a24"},
    {"grid.base.color", "#14141a4d"},
    {"iso.guide.color", "#14141a30"},
    {"checker.color1", "#e0e2e8"},
    {"checker.color2", "#ffffff"},
}};

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool isHexColorText(std::string_view text) {
  // The length test comes first, so text[0] is not read from an empty text. Short forms such as
  // "#fff" fail here, being 4 long.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  for (char c : text.substr(1))
    if (!isHexDigit(c)) return false;
  return true;
}

std::span<const SettingSpec> settingsSchema() {
  // Built once and not changed later, so the pointers findSetting() returns stay valid.
  static const std::vector<SettingSpec> schema = buildSchema();
  return schema;
}

const SettingSpec* findSetting(std::string_view key) {
  for (const auto& spec : settingsSchema())
    if (spec.key == key) return &spec;
  return nullptr;
}

Json defaultSettings() {
  Json values = Json::object();
  for (const auto& spec : settingsSchema()) values[std::string(spec.key)] = spec.defaultValue;
  return values;
}

std::span<const AutoColorDefault> autoColorDefaults() {
  return kAutoColors;
}

std::string resolveAutoColor(std::string_view key, std::string_view value) {
  // "auto" for a key without a row in kAutoColors comes back as "auto".
  if (value == "auto")
    for (const auto& c : kAutoColors)
      if (c.key == key) return std::string(c.color);
  return std::string(value);
}

}  // namespace zek
