#include "controller/view/build_document_view.hpp"
#include "core/composite/outline.hpp"
#include "core/util/json_number.hpp"

namespace zek {

std::string paletteFingerprint(const std::vector<ColorValue>& colors) {
  std::string out;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(colors[i]);
  }
  return out;
}

// The parent is part of each layer's key: moving a layer into a hidden or clipped group can
// leave the list order as it was and still change what every frame shows.
std::string structureFingerprint(const Document& doc, std::size_t sizeHint) {
  std::string out;
  out.reserve(sizeHint + sizeHint / 4);
  if (doc.tile) out += "t=" + *doc.tile + "|";
  for (std::size_t i = 0; i < doc.layers.size(); ++i) {
    const Layer& l = doc.layers[i];
    if (i) out += '|';
    out += l.id;
    out += l.visible ? ":1:" : ":0:";
    out += formatNumber(l.opacity);
    if (l.parentId) out += ":p=" + *l.parentId;
    if (l.clipped) out += ":c";
    if (isTerrain(l) && l.terrain) {
      const TerrainSettings& t = *l.terrain;
      out.append(":T").append(std::to_string(t.tile)).append(",").append(t.baseLayerId);
      out.append(",").append(std::to_string(t.baseX)).append(",").append(std::to_string(t.baseY));
    }
    if (l.outline) out.append(":").append(outlineKey(*l.outline));
  }
  return out;
}

}  // namespace zek
