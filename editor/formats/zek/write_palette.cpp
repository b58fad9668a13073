#include "core/color/color_value.hpp"
#include "core/util/json.hpp"
#include "formats/zek/write_parts.hpp"

namespace zek::zekfile {

namespace {

// A list as long as the palette, or none when no entry is set.
template <class Entries, class Write>
std::optional<Json> parallelList(const Entries& entries, std::size_t count, Write write) {
  Json list = Json::array();
  bool any = false;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<Json> value = i < entries.size() ? write(entries[i]) : std::nullopt;
    any = any || value.has_value();
    list.push_back(value ? std::move(*value) : Json(nullptr));
  }
  if (!any) return std::nullopt;
  return list;
}

}  // namespace

void writePalette(const Palette& palette, Json& file) {
  const std::size_t count = palette.colors.size();
  Json colors = Json::array();
  for (ColorValue c : palette.colors) colors.push_back(formatHexColor(c));
  file["palette"] = std::move(colors);
  if (palette.names) {
    auto names = parallelList(*palette.names, count, [](const auto& name) -> std::optional<Json> {
      if (!name || name->empty()) return std::nullopt;
      return Json(*name);
    });
    if (names) file["paletteNames"] = std::move(*names);
  }
  if (palette.positions) {
    auto positions =
        parallelList(*palette.positions, count, [](const auto& cell) -> std::optional<Json> {
          if (!cell) return std::nullopt;
          return Json{{"x", cell->x}, {"y", cell->y}};
        });
    if (positions) file["palettePositions"] = std::move(*positions);
  }
  if (palette.gridCols) file["paletteGridCols"] = *palette.gridCols;
  if (palette.gridRows) file["paletteGridRows"] = *palette.gridRows;
  if (palette.variants && !palette.variants->empty()) {
    Json variants = Json::array();
    for (const auto& variant : *palette.variants) {
      Json colors = Json::array();
      for (std::size_t i = 0; i < count; ++i) {
        bool set = i > 0 && i < variant.colors.size() && variant.colors[i];
        colors.push_back(set ? Json(formatHexColor(*variant.colors[i])) : Json(nullptr));
      }
      variants.push_back(
          Json{{"id", variant.id}, {"name", variant.name}, {"colors", std::move(colors)}});
    }
    file["paletteVariants"] = std::move(variants);
  }
  if (palette.activeVariantId && findVariant(palette, *palette.activeVariantId)) {
    file["paletteActiveVariant"] = *palette.activeVariantId;
  }
}

Json writeLayer(const Layer& layer) {
  Json out{{"id", layer.id},
           {"name", layer.name},
           {"visible", layer.visible},
           {"opacity", layer.opacity}};
  if (isGroup(layer)) out["kind"] = "group";
  if (layer.parentId) out["parentId"] = *layer.parentId;
  if (layer.collapsed) out["collapsed"] = true;
  if (layer.label) out["label"] = *layer.label;
  if (layer.locked) out["locked"] = true;
  if (layer.alphaLocked) out["alphaLocked"] = true;
  if (layer.clipped) out["clipped"] = true;
  if (layer.outline) {
    const LayerOutline& o = *layer.outline;
    out["outline"] =
        Json{{"color", o.color}, {"width", o.width}, {"shape", o.shape}, {"place", o.place}};
  }
  if (isTerrain(layer) && layer.terrain) {
    const TerrainSettings& t = *layer.terrain;
    out["kind"] = "terrain";
    out["terrain"] = Json{
        {"tile", t.tile}, {"baseLayerId", t.baseLayerId}, {"baseX", t.baseX}, {"baseY", t.baseY}};
  }
  return out;
}

Json writeMeta(const DocumentMeta& meta) {
  Json out = Json::object();
  if (meta.perspective) out["perspective"] = *meta.perspective;
  if (meta.role) out["role"] = *meta.role;
  if (meta.baseSize) out["baseSize"] = *meta.baseSize;
  return out;
}

}  // namespace zek::zekfile
