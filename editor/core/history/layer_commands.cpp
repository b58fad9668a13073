#include "core/history/layer_commands.hpp"

#include "core/history/list_edits.hpp"
#include "core/history/record_commands.hpp"
#include "core/history/record_list_delta.hpp"
#include "core/model/layer_tree.hpp"

namespace zek {

EditCommand addLayerCommand(Layer layer, std::vector<Cel> cels, int index) {
  return addRecordsCommand<Layer>("addLayer", &Document::layers, &Cel::layerId, {std::move(layer)},
                                  std::move(cels), index);
}

EditCommand addLayersCommand(std::vector<Layer> layers, std::vector<Cel> cels, int index) {
  return addRecordsCommand("addLayers", &Document::layers, &Cel::layerId, std::move(layers),
                           std::move(cels), index);
}

EditCommand deleteLayerCommand(Layer layer, int index, std::vector<Cel> cels) {
  return deleteRecordCommand("deleteLayer", &Document::layers, std::move(layer), index,
                             std::move(cels));
}

namespace {

// Where the block's first layer stands now: found by id, else at its recorded position.
std::size_t blockStart(const Document& doc, const LayerBlock& block) {
  const int at = layerIndex(doc, block.id);
  return at >= 0 ? static_cast<std::size_t>(at) : std::min(block.at, doc.layers.size());
}

// Takes the block's layers out of the list at `at`.
std::vector<Layer> takeBlock(Document& doc, std::size_t at, std::size_t count) {
  auto out =
      takeAt(doc.layers, static_cast<std::ptrdiff_t>(at), static_cast<std::ptrdiff_t>(count));
  doc.layerPositions.movedFrom(at);
  return out;
}

void putBlock(Document& doc, std::size_t at, std::vector<Layer> layers) {
  at = std::min(at, doc.layers.size());
  insertAt(doc.layers, static_cast<std::ptrdiff_t>(at), std::move(layers));
  doc.layerPositions.movedFrom(at);
}

}  // namespace

EditCommand deleteLayerBlockCommand(LayerBlock block, std::string name) {
  auto taken = std::make_shared<std::vector<Layer>>();
  return {std::move(name),
          [block, taken](Document& doc) {
            *taken = takeBlock(doc, blockStart(doc, block), block.count);
          },
          [block, taken](Document& doc) { putBlock(doc, block.at, std::move(*taken)); }};
}

EditCommand moveLayerBlockCommand(LayerBlock block, std::optional<EntityId> parentBefore,
                                  std::size_t to, std::optional<EntityId> parent,
                                  std::string name) {
  const auto move = [block](std::size_t at, std::optional<EntityId> under) {
    return [block, at, under = std::move(under)](Document& doc) {
      std::vector<Layer> layers = takeBlock(doc, blockStart(doc, block), block.count);
      if (!layers.empty()) layers.front().parentId = under;
      putBlock(doc, at, std::move(layers));
    };
  };
  return {std::move(name), move(to, std::move(parent)), move(block.at, std::move(parentBefore))};
}

EditCommand swapLayersCommand(int i, int j) {
  const auto swap = [i, j](Document& doc) {
    const int n = static_cast<int>(doc.layers.size());
    if (i < 0 || j < 0 || i >= n || j >= n) return;
    std::swap(doc.layers[static_cast<std::size_t>(i)], doc.layers[static_cast<std::size_t>(j)]);
  };
  return {"moveLayer", swap, swap};
}

EditCommand changeLayerCommand(Layer before, Layer after, std::string name) {
  auto sides = std::make_shared<const std::pair<Layer, Layer>>(std::move(before), std::move(after));
  const auto change = [sides](bool forward) {
    return [sides, forward](Document& doc) {
      const auto& [from, to] = *sides;
      if (Layer* layer = findLayer(doc, from.id)) {
        changeRecord(*layer, forward ? from : to, forward ? to : from);
      }
    };
  };
  return {std::move(name), change(true), change(false)};
}

EditCommand setLayersCommand(std::vector<Layer> before, std::vector<Layer> after,
                             std::string name) {
  return recordListCommand(std::move(name), before, after,
                           [](Document& doc) -> std::vector<Layer>& { return doc.layers; });
}

}  // namespace zek
