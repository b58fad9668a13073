#include "core/history/layer_commands.hpp"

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
