// Pasting copied layers: new ids, the copied tree rebuilt, pictures fitted and shared as in
// the copy, missing frames appended, the layers placed above the top-level item holding the
// target; one undo step.
#include <unordered_map>

#include "core/history/frame_commands.hpp"
#include "core/history/layer_commands.hpp"
#include "core/history/palette_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/planned_pixels.hpp"
#include "core/util/ids.hpp"
#include "ops/clipboard/cel_clipboard_ops.hpp"
#include "ops/clipboard/paste_step.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_work.hpp"

namespace zek {
namespace {

// Where pasted layers go: after the subtree of the top-level item holding the target.
int placement(const Document& doc, const std::optional<EntityId>& targetId) {
  const Layer* target = targetId ? findLayer(doc, *targetId) : nullptr;
  // Without a target, or with an id the document lacks, the layers go at the end of the list.
  if (!target) return static_cast<int>(doc.layers.size());
  const auto ancestors = ancestorGroups(doc, *target);
  const Layer* top = ancestors.empty() ? target : ancestors.back();
  // The sum relies on a group's descendants standing directly after it in doc.layers. A top-level
  // group at index 2 with 3 descendants gives 2 + 1 + 3 = 6.
  return layerIndex(doc, top->id) + 1 + static_cast<int>(descendantLayers(doc, top->id).size());
}

// The base layer of a pasted terrain layer: its copied base, else the same image layer of the
// target, else the target's (or the paste's) first image layer.
std::optional<EntityId> terrainBase(const Document& doc, const CelClipboard& record,
                                    const CelClipboardLayer& entry,
                                    const std::vector<EntityId>& newIds) {
  // The copied base is named by its position in the record, and newIds has the same order, so the
  // position leads straight to the new id. A position out of range falls through to the choices
  // below.
  if (entry.terrainBaseIndex && *entry.terrainBaseIndex < newIds.size())
    return newIds[*entry.terrainBaseIndex];
  const auto isImage = [](const Layer& l) { return l.kind == LayerKind::Image; };
  // entry.props.terrain is read unchecked, so callers must pass only entries with a cell grid, as
  // planPasteLayers does.
  if (const Layer* same = findLayer(doc, entry.props.terrain->baseLayerId); same && isImage(*same))
    return same->id;
  for (const Layer& layer : doc.layers)
    if (isImage(layer)) return layer.id;
  for (std::size_t i = 0; i < record.layers.size(); ++i)
    if (isImage(record.layers[i].props)) return newIds[i];
  return std::nullopt;
}

}  // namespace

Result<ClipboardPastePlan> planPasteLayers(const Document& doc, const CelClipboard& record,
                                           const std::optional<EntityId>& targetLayerId) {
  // The limit counts existing and pasted layers together, and is checked before any fitting is
  // done.
  if (const std::size_t after = doc.layers.size() + record.layers.size();
      after > kMaxDocumentLayers)
    return layerLimitRefusal("pasteLayers", after);
  // Pictures are carried over by colour; cell grids keep their cells.
  std::vector<const Layer*> kindOfImage(record.images.size(), nullptr);
  for (const CelClipboardLayer& entry : record.layers) {
    for (const auto& index : entry.cels) {
      if (index && *index < kindOfImage.size() && !kindOfImage[*index])
        kindOfImage[*index] = &entry.props;
    }
  }
  std::vector<const Bytes*> pictures;
  for (std::size_t i = 0; i < record.images.size(); ++i) {
    // A cell value of 1 is not a colour; if grids were included, clipboard colour 1 would be added
    // to the palette for nothing.
    if (kindOfImage[i] && !hasCellGrid(*kindOfImage[i])) pictures.push_back(&record.images[i]);
  }
  auto colors = remapClipboardColors(doc, record.colors, pictures);
  if (!colors) return fail(colors.failure());
  std::vector<EditCommand> steps;
  if (colors->colorsAfter != doc.palette.colors)
    steps.push_back(setPaletteCommand(doc.palette.colors, colors->colorsAfter));

  std::vector<Frame> appended;
  // The copy's frame k lines up with the document's frame k, counted from the first. With 3
  // document frames and 5 copied durations, k runs over 3 and 4 and two frames are appended; a
  // shorter copy appends none.
  for (std::size_t k = doc.frames.size(); k < record.frameDurations.size(); ++k)
    appended.push_back({newId("frame"), record.frameDurations[k]});
  if (!appended.empty())
    steps.push_back(addFramesCommand(appended, {}, static_cast<int>(doc.frames.size())));
  // Index k of a copied layer's cels is looked up here, so the appended frames must follow the
  // existing ones.
  std::vector<EntityId> frameIds;
  for (const Frame& frame : doc.frames) frameIds.push_back(frame.id);
  for (const Frame& frame : appended) frameIds.push_back(frame.id);

  std::vector<EntityId> newIds;
  // All ids are made before the first layer is built, because a parent or a terrain base may stand
  // later in the record than the layer that refers to it.
  for (std::size_t i = 0; i < record.layers.size(); ++i) newIds.push_back(newId("layer"));
  std::vector<Layer> layers;
  for (std::size_t i = 0; i < record.layers.size(); ++i) {
    const CelClipboardLayer& entry = record.layers[i];
    Layer layer = entry.props;
    layer.id = newIds[i];
    if (entry.parentIndex && *entry.parentIndex < newIds.size())
      layer.parentId = newIds[*entry.parentIndex];
    if (hasCellGrid(layer)) {
      auto base = terrainBase(doc, record, entry, newIds);
      if (!base) return fail(opRefusal(OpMessage::PasteTerrainNoBase, {layer.name}));
      layer.terrain->baseLayerId = *base;
    }
    layers.push_back(std::move(layer));
  }

  // Each picture is fitted once and gets one new image, shared by the cels that shared it.
  std::vector<std::optional<Cel>> images(record.images.size());
  std::vector<Cel> cels;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (isGroup(layers[i])) continue;
    const auto& entryCels = record.layers[i].cels;
    for (std::size_t k = 0; k < entryCels.size() && k < frameIds.size(); ++k) {
      const auto& index = entryCels[k];
      // A frame without a picture, or an index past the record's images, gives no cel.
      if (!index || *index >= images.size()) continue;
      if (!images[*index]) {
        const Bytes& source = record.images[*index];
        Bytes fitted;
        if (hasCellGrid(layers[i])) {
          // The pasted layer keeps its own tile size, so both grids are measured with it and only
          // the canvas sizes differ.
          const int tile = layers[i].terrain->tile;
          const GridSize from = terrainGridSize(record.width, record.height, tile);
          const GridSize to = terrainGridSize(doc.width, doc.height, tile);
          fitted = fitClipboardImage(source, from.cols, from.rows, to.cols, to.rows, cellGridMap());
        } else {
          fitted = fitClipboardImage(source, record.width, record.height, doc.width, doc.height,
                                     colors->map);
        }
        images[*index] = Cel{{}, {}, newId("image"), std::make_shared<Bytes>(std::move(fitted))};
      }
      // Copying the image id and the shared pointer, not the bytes, is what keeps the pasted cels
      // linked to each other.
      cels.push_back({layers[i].id, frameIds[k], images[*index]->imageId, images[*index]->pixels});
    }
  }
  // Taken before `layers` is moved into the command.
  const int count = static_cast<int>(layers.size());
  // The layers come last because their cels may name frames that the earlier step appends.
  steps.push_back(
      addLayersCommand(std::move(layers), std::move(cels), placement(doc, targetLayerId)));
  return ClipboardPastePlan{pasteStep(std::move(steps), "pasteLayers"),
                            static_cast<int>(appended.size()), count};
}

}  // namespace zek
