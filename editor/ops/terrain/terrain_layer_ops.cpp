// setTerrainBase and bakeTerrainLayer: a terrain layer's settings, and turning its look into
// the pixels of an ordinary image layer.
#include <algorithm>
#include <map>

#include "core/history/cel_commands.hpp"
#include "core/history/layer_commands.hpp"
#include "core/model/layer_tree.hpp"
#include "core/terrain/terrain.hpp"
#include "core/terrain/terrain_messages.hpp"
#include "core/util/ids.hpp"
#include "ops/layer/layer_ops.hpp"
#include "ops/layer/layer_tree_edit.hpp"
#include "ops/op_messages.hpp"
#include "ops/terrain/terrain_args.hpp"
#include "ops/terrain/terrain_ops.hpp"

namespace zek {
namespace {

// Requires both the terrain kind and stored settings, which is why the two ops can dereference
// terrain without testing it again.
Result<const Layer*> terrainLayerParam(const Document& doc, const OpArgs& args) {
  auto layer = layerParam(doc, args.get("layerId"));
  if (!layer) return layer;
  if (!isTerrain(**layer) || !(*layer)->terrain) {
    return fail(terrain_messages::notTerrain((*layer)->name));
  }
  return layer;
}

TerrainGridSpec gridSpec(const Document& doc, int tile) {
  const GridSize g = terrainGrid(doc, tile);
  return {g.cols, g.rows, tile};
}

// Every cel of the layer re-gridded, once per image so that linked cels stay linked.
EditCommand retileCommand(const Document& doc, const EntityId& layerId, int oldTile, int newTile) {
  std::map<EntityId, IndexBuffer> regridded;
  std::vector<CelSwapEntry> entries;
  for (const auto& [key, cel] : doc.cels) {
    if (cel.layerId != layerId) continue;
    // try_emplace adds an empty slot the first time an image is met, so the cells are converted
    // then and later cels of that image reuse the buffer.
    auto [it, added] = regridded.try_emplace(cel.imageId);
    if (added) {
      it->second = std::make_shared<Bytes>(
          retileCells(cel.pixels.get(), gridSpec(doc, oldTile), gridSpec(doc, newTile)));
    }
    // Old and new side keep the same image id and differ in the buffer alone. Three cels linked to
    // one image thus get three entries pointing at one new buffer.
    entries.push_back({cel.frameId, {cel.imageId, cel.pixels}, {cel.imageId, it->second}});
  }
  return celSwapCommand("retileTerrain", layerId, std::move(entries));
}

std::size_t nonZero(const Bytes& pixels) {
  return static_cast<std::size_t>(
      std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v != 0; }));
}

}  // namespace

OpResult setTerrainBaseOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto layer = terrainLayerParam(doc, args);
  if (!layer) return opFailure(layer.failure());
  const Json* patch = args.get("terrain");
  if (!patch || !patch->is_object()) return opFailure(opRefusal(OpMessage::TerrainPatchNeeded));
  // A copy, so that the old tile size and the comparison below do not depend on the layer the
  // command will change.
  const TerrainSettings current = *(*layer)->terrain;
  auto next = readTerrainSettings(doc, (*layer)->id, *patch, current);
  if (!next) return opFailure(next.failure());
  const EntityId id = (*layer)->id;
  // A patch that repeats the present values succeeds without adding an undo step.
  if (*next == current) return layerIdResult(id);
  EditCommand settings =
      changedLayerCommand(doc, id, "setTerrainBase", [&](Layer& l) { l.terrain = *next; });
  // The stored cells are laid out on a grid derived from the tile size. Moving the base leaves
  // that grid alone, so the cells need converting when the tile changes and not otherwise.
  if (next->tile == current.tile) {
    editor.apply(std::move(settings));
  } else {
    EditCommand cells = retileCommand(doc, id, current.tile, next->tile);
    // One composite keeps settings and cells in a single undo step; undoing the tile size alone
    // would leave cells that do not fit the grid.
    editor.apply(compositeCommand({std::move(settings), std::move(cells)}, "setTerrainBase"));
  }
  return layerIdResult(id);
}

OpResult bakeTerrainLayerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto found = terrainLayerParam(doc, args);
  if (!found) return opFailure(found.failure());
  const Layer& layer = **found;
  // A layer that cannot draw would bake to nothing and lose its painted cells.
  if (auto error = terrainRefusal(doc, layer)) return opFailure(*error);

  struct Baked {
    std::optional<Cel> cel;  // none: the rendering is blank
    long long painted = 0;
  };
  // Renderings are shared by the pair of terrain image and base image. Frames that agree in both
  // reuse one result, while the same terrain over a different base image is rendered again.
  std::map<std::string, Baked> byImages;
  std::vector<Cel> added;
  long long changed = 0;
  for (const Frame& frame : doc.frames) {
    const Cel* cel = getCel(doc, layer.id, frame.id);
    if (!cel) continue;
    const Cel* base = getCel(doc, layer.terrain->baseLayerId, frame.id);
    // The newline keeps the two ids apart in the key; a frame without a base cel has an empty
    // second half.
    auto [it, fresh] = byImages.try_emplace(cel->imageId + '\n' + (base ? base->imageId : ""));
    Baked& baked = it->second;
    if (fresh) {
      auto pixels = std::make_shared<Bytes>(renderTerrainLayer(doc, layer, frame.id));
      baked.painted = static_cast<long long>(nonZero(*pixels));
      // The image id is made once per rendering that shows something, so frames reusing it become
      // linked cels with one buffer.
      if (baked.painted > 0) baked.cel = Cel{layer.id, {}, newId("image"), std::move(pixels)};
    }
    // A blank rendering adds no cel, and since the layer's old cels are replaced, that frame ends
    // up without one.
    if (!baked.cel) continue;
    // Counted per frame, even for shared images: 10 painted pixels seen in 3 frames add 30.
    changed += baked.painted;
    added.push_back(*baked.cel);
    added.back().frameId = frame.id;
  }
  std::vector<EditCommand> commands;
  // Both commands are built while the layer is still a terrain layer, then applied together, so
  // one undo brings back cells, kind and settings.
  commands.push_back(
      replaceCelsCommand(celsOfLayers(doc, {layer.id}), std::move(added), "bakeTerrain"));
  commands.push_back(changedLayerCommand(doc, layer.id, "bakeTerrainLayer", [](Layer& l) {
    l.kind = LayerKind::Image;
    l.terrain.reset();
  }));
  // Copied because layer refers into the document that apply is about to change.
  const EntityId id = layer.id;
  editor.apply(compositeCommand(std::move(commands), "bakeTerrainLayer"));
  return layerIdResult(id, changed);
}

}  // namespace zek
