// Pasting a run of copied cels onto one layer: existing frames are written through their cels
// (linked frames change alike), frames past the end are appended; one undo step.
#include <unordered_map>

#include "core/history/cel_commands.hpp"
#include "core/history/frame_commands.hpp"
#include "core/history/palette_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "core/util/ids.hpp"
#include "ops/clipboard/cel_clipboard_ops.hpp"
#include "ops/clipboard/paste_step.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

using M = OpMessage;

// The two sizes and the colour map of one paste, bound together so that planPasteCels can fit each
// entry the same way, whether it holds a picture or a cell grid.
struct Fit {
  int sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
  ClipboardColors colors;
  Bytes operator()(const Bytes& pixels) const {
    return fitClipboardImage(pixels, sourceWidth, sourceHeight, width, height, colors.map);
  }
};

// For a record with a terrainTile, layer.terrain is dereferenced unchecked: planPasteCels has by
// then refused such a record on any layer without terrain.
Result<Fit> fitFor(const Document& doc, const CelClipboard& record, const Layer& layer) {
  std::vector<const Bytes*> pictures;
  for (const auto& entry : record.entries)
    if (entry.pixels) pictures.push_back(&*entry.pixels);
  if (record.terrainTile) {
    // Cell grids: the grid of the source canvas onto the grid of the target's, cells kept 0/1.
    const GridSize from = terrainGridSize(record.width, record.height, *record.terrainTile);
    const GridSize to = terrainGridSize(doc.width, doc.height, layer.terrain->tile);
    // Passing the document's own colours back as the result means that a grid paste adds no
    // palette step.
    return Fit{from.cols, from.rows, to.cols, to.rows, {cellGridMap(), doc.palette.colors}};
  }
  auto colors = remapClipboardColors(doc, record.colors, pictures);
  if (!colors) return fail(colors.failure());
  return Fit{record.width, record.height, doc.width, doc.height, std::move(colors.value())};
}

}  // namespace

Result<ClipboardPastePlan> planPasteCels(const Document& doc, const CelClipboard& record,
                                         const EntityId& layerId, int startIndex) {
  const Layer* layer = findLayer(doc, layerId);
  if (!layer) return fail(opRefusal(M::UnknownLayer, {layerId}));
  if (isGroup(*layer)) return fail(opRefusal(M::PasteIntoGroup, {layer->name}));
  if (auto locked = lockMessage(doc, *layer)) return fail(*locked);
  const int count = static_cast<int>(doc.frames.size());
  // A document without frames has count 0, so every start is refused and the code below can rely
  // on startIndex being less than count.
  if (startIndex < 0 || startIndex >= count)
    return fail(opRefusal(M::PasteStartOutOfRange, {std::to_string(startIndex)}));
  // Cell grids go only onto terrain layers, pictures only onto the others.
  const bool grid = isTerrain(*layer) && layer->terrain;
  if (grid && !record.terrainTile) return fail(terrainLayerMessage(layer->name));
  if (!grid && record.terrainTile) return fail(opRefusal(M::NotTerrainLayer, {layer->name}));
  const int n = static_cast<int>(record.entries.size());
  // The check covers just the existing frames the paste would write; appended frames have new ids.
  // It runs before any step is planned.
  for (int i = 0; i < n && startIndex + i < count; ++i) {
    const EntityId& frameId = doc.frames[static_cast<std::size_t>(startIndex + i)].id;
    if (auto derived = tweenDerivedMessage(doc, layerId, frameId)) return fail(*derived);
  }
  auto fit = fitFor(doc, record, *layer);
  if (!fit) return fail(fit.failure());

  std::vector<EditCommand> steps;
  if (fit->colors.colorsAfter != doc.palette.colors)
    steps.push_back(setPaletteCommand(doc.palette.colors, fit->colors.colorsAfter));
  // What each written buffer holds after the entries so far: linked targets end as the last
  // entry written through them says.
  std::unordered_map<const Bytes*, std::pair<EntityId, Bytes>> written;
  // An unordered_map has no dependable order, so the buffers are also listed as first met, which
  // keeps the order of the span steps stable.
  std::vector<const Bytes*> writeOrder;
  std::vector<std::pair<EntityId, Bytes>> madeCels;  // frames whose cel the paste makes
  const std::size_t size = celLengthFor(doc, layerId);
  for (int i = 0; i < n && startIndex + i < count; ++i) {
    const auto& entry = record.entries[static_cast<std::size_t>(i)];
    const EntityId& frameId = doc.frames[static_cast<std::size_t>(startIndex + i)].id;
    const Cel* current = getCel(doc, layerId, frameId);
    // An entry without pixels has nothing to clear here, so the frame is left without a cel.
    if (!entry.pixels && !(current && current->pixels)) continue;
    // An entry without pixels pasted over an existing picture clears it to 0.
    Bytes next = entry.pixels ? (*fit)(*entry.pixels) : Bytes(size, 0);
    Bytes blank(size, 0);
    Bytes* now = &blank;
    if (current && current->pixels) {
      // The buffer's address identifies linked cels. If two target frames share one buffer and
      // receive A and then B, the first delta runs from the old pixels to A and the second from A
      // to B, because the second lookup finds the copy already set to A. Diffing both against the
      // document would give a second delta with the wrong starting pixels.
      auto [it, fresh] =
          written.try_emplace(current->pixels.get(), current->imageId, *current->pixels);
      if (fresh) writeOrder.push_back(current->pixels.get());
      now = &it->second.second;
    }
    if (auto diff = diffPixels(layerId, frameId, *now, next)) steps.push_back(std::move(diff->cmd));
    // This has to copy `next` before the line below moves it away.
    if (!(current && current->pixels)) madeCels.emplace_back(frameId, next);
    *now = std::move(next);
  }
  // The spans fed by a rewritten cel render from its new pixels.
  for (const Bytes* buffer : writeOrder) {
    const auto& [imageId, pixels] = written.at(buffer);
    for (EditCommand& command : sourceSpanCommands(doc, imageId, pixels))
      steps.push_back(std::move(command));
  }
  // These frames had no picture and so are not in `written`; their spans are found by layer and
  // starting frame instead. A span that yields no commands is passed over without refusing the
  // paste.
  for (const auto& [frameId, pixels] : madeCels) {
    for (const TweenSpan& span : doc.tweens) {
      if (span.layerId != layerId || span.fromFrameId != frameId) continue;
      if (auto commands = renderSpanCommands(doc, span, pixels)) {
        for (EditCommand& command : commands.value()) steps.push_back(std::move(command));
      }
    }
  }

  std::vector<Frame> appended;
  std::vector<Cel> cels;
  // Entries the document has no frame for start at count - startIndex. With 5 frames, a start of 3
  // and 4 entries, entries 0 and 1 go to frames 3 and 4, and entries 2 and 3 become new frames.
  for (int i = count - startIndex; i < n; ++i) {
    const auto& entry = record.entries[static_cast<std::size_t>(i)];
    appended.push_back({newId("frame"), entry.durationMs});
    // An entry without pixels still adds its frame and duration, but no cel.
    if (entry.pixels)
      cels.push_back(
          makeCel(layerId, appended.back().id, std::make_shared<Bytes>((*fit)(*entry.pixels))));
  }
  // `appended` is passed without a move because its size is still needed for the result.
  if (!appended.empty()) steps.push_back(addFramesCommand(appended, std::move(cels), count));
  return ClipboardPastePlan{pasteStep(std::move(steps), "pasteCels"),
                            static_cast<int>(appended.size()), n};
}

}  // namespace zek
