/*
 * Loads and saves tool settings as text under fixed keys of a key-value store. Loaders fetch the
 * text through read, parse it and check it field by field, so a damaged or missing field falls
 * back to a default without losing its neighbours. Savers build JSON with the same member names
 * and pass it to write, which means a renamed member must change on both sides. The move scope and
 * the switches are stored as bare text instead of JSON.
 */
#include "core/tools/tool_options_store.hpp"

#include <algorithm>
#include <cmath>

#include "core/raster/brush.hpp"
#include "core/raster/dither.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"

namespace zek {
namespace {

// The parsed value, or a discarded value for text that is not JSON.
Json parse(const std::optional<std::string>& text) {
  // A discarded value is neither an object nor an array, so the type checks in the loaders treat
  // missing text just like broken text.
  if (!text) return Json(Json::value_t::discarded);
  // The last argument turns exceptions off, so malformed text also comes back as a discarded
  // value.
  return Json::parse(*text, nullptr, false);
}

bool isText(const Json& v, std::string_view text) {
  // The type test must come first, because get_ref throws when the value is not a string.
  return v.is_string() && v.get_ref<const std::string&>() == text;
}

// The member's text when it is one of the choices, else the first choice.
std::string choice(const Json& object, const char* member,
                   std::initializer_list<std::string_view> choices) {
  if (object.is_object()) {
    auto it = object.find(member);
    if (it != object.end()) {
      for (auto c : choices) {
        if (isText(*it, c)) return std::string(c);
      }
    }
  }
  // Dereferences the first choice, so callers must pass at least one.
  return std::string(*choices.begin());
}

bool isTrue(const Json& object, const char* member) {
  // Only a JSON boolean true counts; the number 1 or the text "true" reads as false.
  if (!object.is_object()) return false;
  auto it = object.find(member);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

ToolBrush readBrush(const Json& entry, bool mayBeCustom) {
  ToolBrush brush;
  // Needed before the calls to value below, which throw on anything but an object.
  if (!entry.is_object()) return brush;
  if (mayBeCustom && isText(entry.value("kind", Json()), "custom")) {
    auto id = entry.find("brushId");
    // Without a text brushId the entry falls through to the plain brush below, where "custom" is
    // not among the choices and so becomes "round".
    if (id != entry.end() && id->is_string()) {
      brush.kind = "custom";
      brush.brushId = id->get<std::string>();
      brush.mode = choice(entry, "mode", {"colors", "mask"});
      return brush;
    }
  }
  brush.kind = choice(entry, "kind", {"round", "square"});
  auto size = entry.find("size");
  // A missing or non-numeric size counts as 1, and a stored number is clamped before use.
  brush.size = clampBrushSize(size != entry.end() && size->is_number() ? size->get<double>() : 1);
  return brush;
}

Json writeBrush(const ToolBrush& brush) {
  Json out = Json::object();
  out["kind"] = brush.kind;
  // Writes only the members that readBrush looks at for this kind, so the size of a custom brush
  // is not kept.
  if (brush.kind == "custom") {
    out["brushId"] = brush.brushId;
    out["mode"] = brush.mode;
  } else {
    out["size"] = brush.size;
  }
  return out;
}

std::optional<CustomBrush> readCustomBrush(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto id = entry.find("id");
  auto name = entry.find("name");
  auto cells = entry.find("cells");
  if (id == entry.end() || !id->is_string() || name == entry.end() || !name->is_string()) {
    return std::nullopt;
  }
  auto w = jsonIntegerIn(jsonMember(entry, "w"), 1, 64);
  auto h = jsonIntegerIn(jsonMember(entry, "h"), 1, 64);
  // The cell count must match the sides exactly: a 3 by 2 brush needs 6 cells. Limiting the sides
  // to 64 keeps the product at 4096 or less.
  if (!w || !h || cells == entry.end() || !cells->is_array() ||
      cells->size() != static_cast<size_t>(*w * *h)) {
    return std::nullopt;
  }
  CustomBrush brush{id->get<std::string>(),
                    name->get<std::string>(),
                    static_cast<int>(*w),
                    static_cast<int>(*h),
                    {}};
  brush.cells.reserve(cells->size());
  for (const auto& cell : *cells) {
    // Any cell that is not a string becomes an empty one rather than being skipped, which keeps
    // later cells in their positions. The text itself is not checked here.
    if (cell.is_string()) {
      brush.cells.emplace_back(cell.get<std::string>());
    } else {
      brush.cells.emplace_back(std::nullopt);
    }
  }
  return brush;
}

}  // namespace

std::optional<std::string> ToolOptionsStore::read(std::string_view key) const {
  // With no store attached, reads find nothing and writes are dropped, so loaders return their
  // defaults.
  if (!store_) return std::nullopt;
  return store_->get(key);
}

void ToolOptionsStore::write(std::string_view key, std::string_view text) {
  if (store_) store_->set(key, text);
}

ToolBrushes ToolOptionsStore::loadToolBrushes() const {
  Json stored = parse(read(kBrushesKey));
  ToolBrushes brushes;
  if (!stored.is_object()) return brushes;
  brushes.pen = readBrush(stored.value("pen", Json()), true);
  // The eraser may not use a library brush, so a stored "custom" kind reads back as "round".
  brushes.eraser = readBrush(stored.value("eraser", Json()), false);
  return brushes;
}

void ToolOptionsStore::saveToolBrushes(const ToolBrushes& brushes) {
  Json out = Json::object();
  out["pen"] = writeBrush(brushes.pen);
  out["eraser"] = writeBrush(brushes.eraser);
  // The replace handler swaps invalid UTF-8 for U+FFFD; the default handler would throw from dump.
  write(kBrushesKey, out.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::vector<CustomBrush> ToolOptionsStore::loadCustomBrushes() const {
  Json stored = parse(read(kCustomBrushesKey));
  std::vector<CustomBrush> library;
  if (!stored.is_array()) return library;
  for (const auto& entry : stored) {
    // An invalid entry is left out on its own, and the others keep their order.
    if (auto brush = readCustomBrush(entry)) library.push_back(std::move(*brush));
  }
  return library;
}

void ToolOptionsStore::saveCustomBrushes(const std::vector<CustomBrush>& library) {
  Json out = Json::array();
  for (const auto& brush : library) {
    Json cells = Json::array();
    // Empty cells are written as null, which readCustomBrush turns back into empty cells.
    for (const auto& cell : brush.cells) cells.push_back(cell ? Json(*cell) : Json(nullptr));
    out.push_back(Json{{"id", brush.id},
                       {"name", brush.name},
                       {"w", brush.w},
                       {"h", brush.h},
                       {"cells", std::move(cells)}});
  }
  write(kCustomBrushesKey, out.dump(-1, ' ', false, Json::error_handler_t::replace));
}

InkOptions ToolOptionsStore::loadInks() const {
  Json stored = parse(read(kInksKey));
  InkOptions options;
  if (!stored.is_object()) return options;
  options.inks.pen = choice(stored, "pen", {"solid", "dither", "shade", "blend"});
  options.inks.fill = choice(stored, "fill", {"solid", "dither"});
  options.inks.shape = choice(stored, "shape", {"solid", "dither"});
  auto pattern = stored.find("pattern");
  // An unknown pattern name leaves the default from InkOptions in place.
  if (pattern != stored.end() && pattern->is_string() &&
      isDitherPattern(pattern->get_ref<const std::string&>())) {
    options.pattern = pattern->get<std::string>();
  }
  options.ditherBg = choice(stored, "ditherBg", {"transparent", "bg"});
  return options;
}

void ToolOptionsStore::saveInks(const ToolInks& inks, std::string_view pattern,
                                std::string_view ditherBg) {
  // Every inner pair starts with a string, which makes the JSON library build an object and not an
  // array.
  Json out{{"pen", inks.pen},
           {"fill", inks.fill},
           {"shape", inks.shape},
           {"pattern", pattern},
           {"ditherBg", ditherBg}};
  write(kInksKey, out.dump(-1, ' ', false, Json::error_handler_t::replace));
}

GradientOptions ToolOptionsStore::loadGradientOptions() const {
  Json stored = parse(read(kGradientKey));
  GradientOptions options;
  if (!stored.is_object()) return options;
  options.source = choice(stored, "source", {"fgbg", "ramp"});
  options.bands = isTrue(stored, "bands");
  options.reverse = isTrue(stored, "reverse");
  return options;
}

void ToolOptionsStore::saveGradientOptions(const GradientOptions& options) {
  Json out{{"source", options.source}, {"bands", options.bands}, {"reverse", options.reverse}};
  write(kGradientKey, out.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string ToolOptionsStore::loadMoveScope() const {
  auto stored = read(kMoveScopeKey);
  // Anything but these two, including a missing value, reads as "auto".
  if (stored && (*stored == "active" || *stored == "all")) return *stored;
  return "auto";
}

void ToolOptionsStore::saveMoveScope(std::string_view scope) {
  write(kMoveScopeKey, scope);
}

bool ToolOptionsStore::loadSwitch(std::string_view key, bool fallback) const {
  auto stored = read(key);
  if (!stored) return fallback;
  // The fallback serves only a missing key; stored text other than "1" is false even when the
  // fallback is true.
  return *stored == "1";
}

void ToolOptionsStore::saveSwitch(std::string_view key, bool value) {
  write(key, value ? "1" : "0");
}

bool ToolOptionsStore::loadFillSampleAllLayers() const {
  return loadSwitch(kFillSampleAllLayersKey, false);
}

}  // namespace zek
