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

EditCommand groupLayerBlocksCommand(Layer group, LayerBlock stretch, std::vector<ChildBlock> blocks,
                                    std::optional<EntityId> parentBefore) {
  auto kept = std::make_shared<Layer>(std::move(group));
  auto order = std::make_shared<const std::vector<ChildBlock>>(std::move(blocks));
  // Moves the block at `at` of `from` to the end of `to`, its first layer put under `parent`
  // (null: under the parent it has).
  const auto moveBlock = [](std::vector<Layer>& from, std::size_t at, std::size_t count,
                            std::vector<Layer>& to, const std::optional<EntityId>* parent) {
    const std::size_t end = std::min(at + count, from.size());
    for (std::size_t i = at; i < end; ++i) {
      to.push_back(std::move(from[i]));
      if (i == at && parent) to.back().parentId = *parent;
    }
  };
  auto apply = [stretch, kept, order, moveBlock](Document& doc) {
    const std::size_t at = blockStart(doc, stretch);
    std::vector<Layer> taken = takeBlock(doc, at, stretch.count);
    std::vector<Layer> grouped;
    grouped.reserve(taken.size() + 1);
    grouped.push_back(*kept);
    const std::optional<EntityId> inGroup = kept->id;
    for (const bool chosen : {true, false}) {
      std::size_t offset = 0;
      for (const ChildBlock& b : *order) {
        if (b.chosen == chosen)
          moveBlock(taken, offset, b.count, grouped, chosen ? &inGroup : nullptr);
        offset += b.count;
      }
    }
    putBlock(doc, at, std::move(grouped));
  };
  auto undo = [stretch, kept, order, moveBlock,
               parentBefore = std::move(parentBefore)](Document& doc) {
    const LayerBlock withGroup{kept->id, stretch.at, stretch.count + 1};
    const std::size_t at = blockStart(doc, withGroup);
    std::vector<Layer> taken = takeBlock(doc, at, withGroup.count);
    if (taken.empty()) return;
    *kept = std::move(taken.front());
    std::size_t chosenAt = 1, otherAt = 1;
    for (const ChildBlock& b : *order)
      if (b.chosen) otherAt += b.count;
    std::vector<Layer> restored;
    restored.reserve(taken.size() - 1);
    for (const ChildBlock& b : *order) {
      std::size_t& from = b.chosen ? chosenAt : otherAt;
      moveBlock(taken, from, b.count, restored, b.chosen ? &parentBefore : nullptr);
      from += b.count;
    }
    putBlock(doc, at, std::move(restored));
  };
  return {"groupLayers", std::move(apply), std::move(undo)};
}

EditCommand ungroupLayerBlockCommand(LayerBlock block) {
  auto taken = std::make_shared<Layer>();
  auto firstChild = std::make_shared<EntityId>();
  // The group's children, the layers of the block under `from`, go under `to`.
  const auto reparent = [](std::vector<Layer>& layers, const std::optional<EntityId>& from,
                           const std::optional<EntityId>& to) {
    for (Layer& l : layers)
      if (l.parentId == from) l.parentId = to;
  };
  auto apply = [block, taken, firstChild, reparent](Document& doc) {
    const std::size_t at = blockStart(doc, block);
    std::vector<Layer> layers = takeBlock(doc, at, block.count);
    if (layers.empty()) return;
    *taken = std::move(layers.front());
    layers.erase(layers.begin());
    *firstChild = layers.empty() ? EntityId() : layers.front().id;
    reparent(layers, taken->id, taken->parentId);
    putBlock(doc, at, std::move(layers));
  };
  auto undo = [block, taken, firstChild, reparent](Document& doc) {
    const LayerBlock children{*firstChild, block.at, block.count - 1};
    const std::size_t at =
        children.count > 0 ? blockStart(doc, children) : std::min(block.at, doc.layers.size());
    std::vector<Layer> layers = takeBlock(doc, at, children.count);
    reparent(layers, taken->parentId, taken->id);
    layers.insert(layers.begin(), *taken);
    putBlock(doc, at, std::move(layers));
  };
  return {"ungroupLayers", std::move(apply), std::move(undo)};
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
