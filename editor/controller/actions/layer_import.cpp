// The layer actions that make a layer from pixels: the selected pixels of the active cel, and
// an RGBA picture brought in as a layer.
#include <algorithm>
#include <unordered_map>

#include "controller/actions/action_ops.hpp"
#include "controller/actions/layer_actions.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/history/cel_commands.hpp"
#include "core/history/layer_commands.hpp"
#include "core/history/palette_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/planned_pixels.hpp"
#include "core/util/ids.hpp"
#include "formats/import/import_result.hpp"
#include "ops/apply_op.hpp"
#include "ops/op_support.hpp"
#include "ops/op_work.hpp"

namespace zek {

namespace {

Layer plainLayer(std::string name) {
  Layer layer;
  layer.id = newId("layer");
  layer.name = std::move(name);
  return layer;
}

struct TakenPixels {
  std::vector<std::uint32_t> positions;
  std::vector<std::uint8_t> indices;
};

TakenPixels takeSelected(const Selection& selection, const Bytes& pixels, int width, int height) {
  TakenPixels taken;
  for (std::uint64_t key : selection.packed()) {
    const PixelPoint p = Selection::unpack(key);
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) continue;
    const auto at = static_cast<std::uint32_t>(p.y * width + p.x);
    if (pixels[at] == 0) continue;
    taken.positions.push_back(at);
    taken.indices.push_back(pixels[at]);
  }
  return taken;
}

// The colour each picture colour is written as: itself, or its representative when the
// colours new to the palette do not fit into its free slots.
struct ImportColors {
  std::optional<ColorMap> remap;
  std::optional<ImportQuantized> quantized;
  bool full = false;
};

ImportColors planImportColors(const Palette& palette, const ImportPicture& picture) {
  ImportColors plan;
  const std::vector<ColorValue> colors = collectColors({&picture}, picture.width, picture.height);
  std::vector<ColorValue> fresh;
  for (ColorValue c : colors)
    if (exactColorIndex(palette, c) < 0) fresh.push_back(c);
  const int free = kMaxPaletteColors - static_cast<int>(palette.colors.size());
  if (static_cast<int>(fresh.size()) <= free) return plan;
  if (free < 1) {
    plan.full = true;
    return plan;
  }
  ColorCounts counts;
  const Bytes& rgba = *picture.pixels;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i + 3] == 0) continue;
    const ColorValue c = packColor(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    if (exactColorIndex(palette, c) < 0) ++counts[c];
  }
  MedianCut cut = medianCut(fresh, counts, free);
  const int kept = static_cast<int>(colors.size() - fresh.size());
  plan.quantized =
      ImportQuantized{static_cast<int>(colors.size()), kept + static_cast<int>(cut.palette.size())};
  plan.remap = std::move(cut.map);
  return plan;
}

// A working copy of the palette: an index per colour, appending new ones while there is room.
struct WorkingPalette {
  std::vector<ColorValue> colors;
  std::unordered_map<ColorValue, int> known;

  explicit WorkingPalette(const std::vector<ColorValue>& base) : colors(base) {
    for (std::size_t i = colors.size(); i-- > 0;) known[colors[i]] = static_cast<int>(i);
  }
  std::optional<int> resolve(ColorValue c) {
    if (unpackColor(c).a == 0) return 0;
    if (auto it = known.find(c); it != known.end()) return it->second;
    if (colors.size() >= static_cast<std::size_t>(kMaxPaletteColors)) return std::nullopt;
    colors.push_back(c);
    return known[c] = static_cast<int>(colors.size() - 1);
  }
};

}  // namespace

void LayerActions::layerFromSelection(std::string_view mode) {
  const Document& doc = host_.attached().doc();
  const auto& selection = host_.selectionAndMove().selection();
  const Cel* source = getCel(doc, host_.attached().layerId, host_.attached().frameId);
  if (!selection || selection->empty() || !source || !source->pixels) return;
  const auto area = static_cast<std::size_t>(doc.width) * static_cast<std::size_t>(doc.height);
  if (source->pixels->size() != area) return;
  TakenPixels taken = takeSelected(*selection, *source->pixels, doc.width, doc.height);
  if (taken.positions.empty()) return;

  Layer layer = plainLayer(nextLayerName(doc));
  IndexBuffer pixels = blankBuffer(doc.width, doc.height);
  for (std::size_t i = 0; i < taken.positions.size(); ++i)
    (*pixels)[taken.positions[i]] = taken.indices[i];
  std::vector<Cel> cels{makeCel(layer.id, host_.attached().frameId, std::move(pixels))};
  if (mode != "cut" || host_.celLocked(host_.attached().layerId, host_.attached().frameId))
    return void(placeNewLayer(std::move(layer), std::move(cels), {}, "addLayer"));

  // The cut runs step by step on the document: the span re-bakes read the cleared source.
  Document& target = host_.attached().doc();
  const LayerPlace place = newLayerPlace(target, host_.attached().layerId);
  layer.parentId = place.parentId;
  const EntityId newLayerId = layer.id;
  std::vector<EditCommand> steps;
  steps.push_back(addLayerCommand(std::move(layer), std::move(cels), place.index));
  steps.push_back(pixelDeltaCommand(host_.attached().layerId, host_.attached().frameId,
                                    taken.positions, taken.indices,
                                    std::vector<std::uint8_t>(taken.positions.size(), 0)));
  for (auto& step : steps) step.apply(target);
  for (auto& span :
       spanRefreshCommands(target, host_.attached().layerId, host_.attached().frameId)) {
    span.apply(target);
    steps.push_back(std::move(span));
  }
  host_.editor().pushApplied(compositeCommand(std::move(steps), "layerViaCut"));
  host_.attached().layerId = newLayerId;
  host_.sync();
}

ImportLayerAnswer LayerActions::importImageAsLayer(const Bytes& rgba, int width, int height,
                                                   const std::string& name, bool grow) {
  ImportLayerAnswer answer;
  if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    answer.ok = false;
    answer.error = "invalidImage";
    return answer;
  }
  const Document& start = host_.attached().doc();
  if (grow && (width > start.width || height > start.height)) {
    auto resized =
        host_.resizeCanvas(std::max(start.width, width), std::max(start.height, height), 0, 0);
    if (!resized) answer.resizeError = resized.error();
  }
  const Document& doc = host_.attached().doc();
  Layer layer = plainLayer(name);
  // Judged before the layer's pixels are made.
  if (const PlannedPixels planned = plannedPixelsWith(doc, layer);
      planned.bytes > kMaxDocumentPixelBytes) {
    answer.ok = false;
    answer.refusal = pixelBudgetRefusal("importImage", planned);
    answer.error = answer.refusal->message;
    return answer;
  }
  if (doc.layers.size() + 1 > kMaxDocumentLayers) {
    answer.ok = false;
    answer.refusal = layerLimitRefusal("importImage", doc.layers.size() + 1);
    answer.error = answer.refusal->message;
    return answer;
  }
  const ImportPicture picture{0, 0, width, height, std::make_shared<const Bytes>(rgba)};
  ImportColors colors = planImportColors(doc.palette, picture);
  if (colors.full) {
    answer.ok = false;
    answer.error = "paletteFull";
    return answer;
  }
  answer.quantized = colors.quantized;

  WorkingPalette working(doc.palette.colors);
  IndexBuffer pixels = blankBuffer(doc.width, doc.height);
  const int offsetX = (doc.width - width) / 2 - ((doc.width - width) % 2 < 0 ? 1 : 0);
  const int offsetY = (doc.height - height) / 2 - ((doc.height - height) % 2 < 0 ? 1 : 0);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int x = offsetX + c, y = offsetY + r;
      if (x < 0 || y < 0 || x >= doc.width || y >= doc.height) continue;
      const std::size_t at = (static_cast<std::size_t>(r) * width + c) * 4;
      if (rgba[at + 3] == 0) continue;
      ColorValue value = packColor(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
      if (colors.remap) {
        if (auto it = colors.remap->find(value); it != colors.remap->end()) value = it->second;
      }
      if (auto index = working.resolve(value))
        (*pixels)[static_cast<std::size_t>(y) * doc.width + x] = static_cast<std::uint8_t>(*index);
    }
  }
  std::vector<Cel> cels{makeCel(layer.id, host_.attached().frameId, std::move(pixels))};
  std::vector<EditCommand> first;
  if (working.colors.size() != doc.palette.colors.size())
    first.push_back(setPaletteCommand(doc.palette.colors, working.colors));
  placeNewLayer(std::move(layer), std::move(cels), std::move(first), "importImage");
  return answer;
}

}  // namespace zek
