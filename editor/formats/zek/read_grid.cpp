#include "core/color/palette_lookup.hpp"
#include "core/model/cels.hpp"
#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/file_messages.hpp"
#include "formats/zek/read_support.hpp"

namespace zek {

namespace {

// Rows of colour texts: none (a blank picture) or a list of lists.
bool isRowList(const Json* pixels) {
  if (!pixels) return true;
  if (!pixels->is_array()) return false;
  for (const auto& row : *pixels) {
    if (!row.is_array()) return false;
  }
  return true;
}

}  // namespace

Cel gridToCel(Palette& palette, const Json& rows, int width, int height, const std::string& layerId,
              const std::string& frameId) {
  IndexBuffer pixels = blankBuffer(width, height);
  Bytes& out = *pixels;
  if (rows.is_array()) {
    for (std::size_t y = 0; y < rows.size() && y < static_cast<std::size_t>(height); ++y) {
      const Json& row = rows[y];
      if (!row.is_array()) continue;
      for (std::size_t x = 0; x < row.size() && x < static_cast<std::size_t>(width); ++x) {
        const std::string* text = jsonText(&row[x]);
        if (!text || text->empty() || *text == "transparent") continue;
        ColorValue color = parseHexColor(*text);
        int index = findOrAddColor(palette, color);
        // A full palette takes the nearest colour it already holds.
        if (index < 0) index = nearestColorIndex(palette, color);
        out[y * static_cast<std::size_t>(width) + x] = static_cast<std::uint8_t>(index);
      }
    }
  }
  return makeCel(layerId, frameId, std::move(pixels));
}

// Versions 1 and 2 (and files without a version): layers of colour-text rows.
Result<Document> readDocumentGrid(const Json& file) {
  auto size = zekfile::readCanvasSize(file);
  if (!size) return fail(size.error());
  Document doc;
  doc.width = size->width;
  doc.height = size->height;
  doc.palette = emptyPalette();
  doc.frames.push_back({newId("frame"), 100});
  PixelBudget budget;

  const Json* layers = jsonMember(file, "layers");
  Json single = Json::array();
  if (!layers || !layers->is_array() || layers->empty()) {
    Json layer{{"name", "Layer 1"}, {"visible", true}};
    if (const Json* pixels = jsonMember(file, "pixels")) layer["pixels"] = *pixels;
    single.push_back(std::move(layer));
    layers = &single;
  }
  const std::size_t length = static_cast<std::size_t>(doc.width) * doc.height;
  if (std::uint64_t{length} * layers->size() > kMaxDocumentPixelBytes) {
    return fail(file_messages::plansTooManyPixels(std::uint64_t{length} * layers->size(),
                                                  layers->size(), 1, doc.width, doc.height));
  }
  if (!budget.take(std::uint64_t{length} * layers->size()))
    return fail(file_messages::overBudget());
  static const Json kNoRows;
  for (const auto& entry : *layers) {
    const Json* pixels = jsonMember(entry, "pixels");
    if (!isRowList(pixels)) return fail(file_messages::badRows(doc.layers.size()));
    Layer layer = zekfile::readBaseLayer(Json::object());
    if (const std::string* name = jsonText(jsonMember(entry, "name"))) layer.name = *name;
    const Json* visible = jsonMember(entry, "visible");
    layer.visible = !visible || isJsonTruthy(visible);
    Cel cel = gridToCel(doc.palette, pixels ? *pixels : kNoRows, doc.width, doc.height, layer.id,
                        doc.frames[0].id);
    const CelKey key = celKey(layer.id, cel.frameId);
    doc.cels.set(key, std::move(cel));
    doc.layers.push_back(std::move(layer));
  }
  return doc;
}

}  // namespace zek
