/*
 * Turns the JSON of a Lospec palette into a ParsedPalette, refusing the whole reply if the syntax,
 * the "colors" array or any one colour is wrong, and treating the name as optional.
 */
#include <nlohmann/json.hpp>

#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "core/util/utf16.hpp"
#include "formats/palette/palette_messages.hpp"
#include "formats/palette/palette_text.hpp"

namespace zek {

ParsedPalette parseLospecPalette(std::string_view json) {
  Json value;
  try {
    value = Json::parse(json);
  } catch (const nlohmann::json::exception&) {
    return ParsedPalette::failure(palette_msg::lospecNotJson());
  }
  // The tests run in this order so that value["colors"] is looked up only on an object that has
  // the key.
  if (!value.is_object() || !value.contains("colors") || !value["colors"].is_array())
    return ParsedPalette::failure(palette_msg::lospecNoColorsArray());
  ParsedPalette out;
  for (const auto& element : value["colors"]) {
    std::optional<std::string> color;
    // A value that isn't a string leaves `color` empty and is refused like a bad string. A leading
    // "#" is refused too, as hexDigitsColor takes bare digits only.
    if (element.is_string()) color = hexDigitsColor(element.get_ref<const std::string&>());
    if (!color) return ParsedPalette::failure(palette_msg::lospecNonHex(dumpJson(element)));
    out.colors.push_back(*color);
    out.names.emplace_back();
  }
  if (out.colors.empty()) return ParsedPalette::failure(palette_msg::lospecNoColors());
  // A name that is absent, blank or not a string leaves the title unset and is no failure.
  if (auto name = value.find("name"); name != value.end() && name->is_string()) {
    std::string title = trimSpaces(name->get_ref<const std::string&>());
    if (!title.empty()) out.title = std::move(title);
  }
  out.ok = true;
  return out;
}

}  // namespace zek
