#include "ops/palette/palette_support.hpp"

#include <algorithm>
#include <unordered_set>

#include "core/model/layer_tree.hpp"
#include "core/util/json_fields.hpp"
#include "ops/op_messages.hpp"

namespace zek {

using M = OpMessage;

std::vector<const Cel*> paletteImages(const Document& doc) {
  std::unordered_set<EntityId> terrain, seen;
  for (const Layer& layer : doc.layers) {
    if (isTerrain(layer)) terrain.insert(layer.id);
  }
  std::vector<const Cel*> out;
  for (const auto& [key, cel] : doc.cels) {
    if (!cel.pixels || terrain.contains(cel.layerId)) continue;
    if (seen.insert(cel.imageId).second) out.push_back(&cel);
  }
  return out;
}

long long indexUsage(const Document& doc, int index) {
  if (index < 0 || index > 255) return 0;
  const auto value = static_cast<std::uint8_t>(index);
  long long n = 0;
  for (const Cel* cel : paletteImages(doc)) {
    n += static_cast<long long>(std::count(cel->pixels->begin(), cel->pixels->end(), value));
  }
  return n;
}

std::array<long long, 256> indexUsages(const Document& doc) {
  std::array<long long, 256> out{};
  for (const Cel* cel : paletteImages(doc)) {
    const auto counts = indexHistogram(*cel->pixels);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += static_cast<long long>(counts[i]);
  }
  return out;
}

Result<int> checkPaletteIndex(const Document& doc, const Json* value) {
  const auto length = static_cast<std::int64_t>(doc.palette.colors.size());
  auto index = jsonIntegerIn(value, 0, length - 1);
  if (!index) {
    return fail(opRefusal(M::PaletteIndexRange, {shown(value), std::to_string(length)}));
  }
  if (*index == 0) return fail(opRefusal(M::PaletteIndexZero));
  return static_cast<int>(*index);
}

std::optional<ColorValue> opaqueColor(const Json* value) {
  const std::string* text = asText(value);
  if (!text) return std::nullopt;
  const auto color = readColorText(*text);
  if (!color || *color == 0) return std::nullopt;
  return color;
}

void recordAll(OpEditor& editor, std::vector<EditCommand> commands, const char* name) {
  if (commands.empty()) return;
  if (commands.size() == 1) return editor.apply(std::move(commands.front()));
  editor.apply(compositeCommand(std::move(commands), name));
}

}  // namespace zek
