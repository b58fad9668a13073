/*
 * Checks a brush given as JSON and turns it into a BrushSpec, reporting the first broken rule as
 * text. brushFromJson runs checkBrush before anything else, and its unchecked reads of the fields
 * rely on that. Pattern brushes are refused here, because their reference must first be replaced
 * by an inline custom brush.
 */
#include <cmath>

#include "core/raster/brush.hpp"
#include "core/util/json.hpp"
#include "core/util/json_integer.hpp"
#include "core/util/message_values.hpp"
#include "core/util/rounding.hpp"

namespace zek {
namespace {

// The brush check's messages; the values are printed as a browser's String(v).
namespace msg {
std::string unresolved(const std::string& id) {
  return "unresolved brush reference: resolve brushId \"" + id +
         "\" to an inline {kind:'custom'} brush before applying";
}
std::string customSize(const std::string& w, const std::string& h) {
  return "custom brush size must be 1..64 per side, got: " + w + "x" + h;
}
std::string cellCount(long long expected, const std::string& got) {
  return "custom brush cells must be w*h entries (" + std::to_string(expected) + "), got: " + got;
}
const char* const kCellType = "custom brush cells must be hex color strings or null (transparent)";
const char* const kNoCells = "custom brush has no opaque cells";
std::string mode(const std::string& got) {
  return "custom brush mode must be 'colors' or 'mask', got: " + got;
}
std::string kind(const std::string& got) {
  return "unknown brush kind: " + got;
}
std::string size(const std::string& got) {
  return "brush size must be an integer in 1..64, got: " + got;
}
}  // namespace msg

// A missing key and a value that is no object both give nullptr, so the checks below handle one
// kind of absence. A key holding null gives a pointer to that null.
const Json* member(const Json& spec, const char* key) {
  if (!spec.is_object()) return nullptr;
  auto it = spec.find(key);
  return it == spec.end() ? nullptr : &*it;
}

bool isText(const Json* v, const char* text) {
  return v && v->is_string() && *v == text;
}

// The range is compared as a double, so a huge integer is refused before it is narrowed to int.
bool isSide(const Json* v) {
  return v && isJsonInteger(*v) && v->get<double>() >= 1 && v->get<double>() <= 64;
}

// The order matters: the sides are proved before they are multiplied, and the cells are known to
// be an array before they are counted and walked.
std::optional<std::string> checkCustom(const Json& spec) {
  const Json* w = member(spec, "w");
  const Json* h = member(spec, "h");
  if (!isSide(w) || !isSide(h)) return msg::customSize(valueAsText(w), valueAsText(h));
  // Both sides are at most 64, so the product is at most 4096; sides of 8 and 4 call for 32 cells.
  const long long count = w->get<long long>() * h->get<long long>();
  const Json* cells = member(spec, "cells");
  if (!cells || !cells->is_array()) return msg::cellCount(count, valueTypeName(cells));
  if (static_cast<long long>(cells->size()) != count)
    return msg::cellCount(count, std::to_string(cells->size()));
  // Null cells are transparent, so a brush of nothing but nulls would stamp no pixel and is
  // refused.
  bool any = false;
  for (const Json& cell : *cells) {
    if (!cell.is_string() && !cell.is_null()) return std::string(msg::kCellType);
    any = any || cell.is_string();
  }
  if (!any) return std::string(msg::kNoCells);
  const Json* mode = member(spec, "mode");
  if (!isText(mode, "colors") && !isText(mode, "mask")) return msg::mode(valueAsText(mode));
  return std::nullopt;
}

}  // namespace

int clampBrushSize(double size) {
  // NaN fails both comparisons below and would reach the cast to int, which is undefined for it.
  if (std::isnan(size)) return 1;
  double r = roundHalfUp(size);
  // The limits are applied while the value is still a double, since casting an infinite or very
  // large one to int is undefined. A size of 2.5 becomes 3, and 900 becomes 64.
  return r < 1 ? 1 : r > 64 ? 64 : static_cast<int>(r);
}

std::optional<std::string> checkBrush(const Json& spec) {
  const Json* kind = member(spec, "kind");
  // A pattern is tested first so that it gets its own message rather than the one for an unknown
  // kind.
  if (isText(kind, "pattern")) return msg::unresolved(valueAsText(member(spec, "brushId")));
  if (isText(kind, "custom")) return checkCustom(spec);
  if (!isText(kind, "round") && !isText(kind, "square")) return msg::kind(valueAsText(kind));
  const Json* size = member(spec, "size");
  if (!isSide(size)) return msg::size(valueAsText(size));
  return std::nullopt;
}

Result<BrushSpec> brushFromJson(const Json& spec) {
  if (auto problem = checkBrush(spec)) return fail(*problem);
  BrushSpec out;
  // Indexing a const Json by an absent key is undefined; checkBrush has proved that the keys read
  // from here on exist and have the right type.
  const std::string& kind = spec["kind"].get_ref<const std::string&>();
  if (kind != "custom") {
    out.kind = kind == "square" ? BrushKind::Square : BrushKind::Round;
    out.size = spec["size"].get<int>();
    return out;
  }
  out.kind = BrushKind::Custom;
  out.w = spec["w"].get<int>();
  out.h = spec["h"].get<int>();
  out.mode = spec["mode"] == "mask" ? BrushMode::Mask : BrushMode::Colors;
  // Transparent cells keep an empty entry, because a cell's place in the list is what gives its
  // row and column.
  for (const Json& cell : spec["cells"])
    out.cells.push_back(cell.is_string() ? std::optional(cell.get<std::string>()) : std::nullopt);
  return out;
}

}  // namespace zek
