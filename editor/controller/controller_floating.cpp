// Putting floating pixels down: a lifted move lands on its layers as one step ("pixelDelta",
// or "move" when it touched more than one image); pasted and copied pixels land on the
// active cel.
#include <unordered_map>

#include "controller/editor_controller.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/util/wrap.hpp"

namespace zek {

void EditorController::commitFloating() {
  if (!selection_.floating()) return;
  selection_.disarmMove();
  if (selection_.lifted())
    commitLifted();
  else
    commitPasted();
}

void EditorController::cancelFloating() {
  if (foldMoveSession())
    sync();
  else
    selection_.dropFloating();
}

void EditorController::commitLifted() {
  Document& doc = attached_.doc();
  const LiftedMove lifted = *selection_.lifted();
  const FloatingPixels floating = *selection_.floating();
  selection_.dropFloating();
  const auto mode = tileModeOf(doc.tile);
  Selection landed;
  std::vector<EditCommand> commands;
  for (const auto& layer : lifted.layers) {
    ensureCel(doc, layer.layerId, lifted.frameId);
    Bytes* pixels = canvasPixels(doc, layer.layerId, lifted.frameId);
    if (!pixels) continue;
    PixelChanges changes;
    std::unordered_map<std::int64_t, std::size_t> slot;  // position -> its entry in changes
    for (std::size_t i = 0; i < layer.positions.size(); ++i) {
      slot[layer.positions[i]] = changes.positions.size();
      changes.add(static_cast<std::size_t>(layer.positions[i]), layer.before[i], 0);
    }
    for (int row = 0; row < floating.height; ++row) {
      for (int col = 0; col < floating.width; ++col) {
        const std::uint8_t v = layer.indices[static_cast<std::size_t>(row) * floating.width + col];
        if (v == 0) continue;
        const std::int64_t at =
            wrapIndex(floating.x + col, floating.y + row, doc.width, doc.height, mode);
        if (at < 0) continue;
        auto [found, fresh] = slot.emplace(at, changes.positions.size());
        if (fresh)
          changes.add(static_cast<std::size_t>(at), (*pixels)[at], v);
        else
          changes.after[found->second] = v;
        (*pixels)[at] = v;
        landed.add(static_cast<int>(at % doc.width), static_cast<int>(at / doc.width));
      }
    }
    PixelChanges differing;
    for (std::size_t i = 0; i < changes.positions.size(); ++i)
      if (changes.before[i] != changes.after[i])
        differing.add(changes.positions[i], changes.before[i], changes.after[i]);
    if (differing.empty()) continue;
    for (auto& step :
         pixelDeltaSteps(editor(), layer.layerId, lifted.frameId, std::move(differing)))
      commands.push_back(std::move(step));
  }
  selection_.setSelection(lifted.fromSelection ? std::optional<Selection>(std::move(landed))
                                               : std::nullopt);
  if (commands.empty()) return sync();
  editor().pushApplied(commands.size() == 1 ? std::move(commands.front())
                                            : compositeCommand(std::move(commands), "move"));
  sync();
}

void EditorController::commitPasted() {
  Document& doc = attached_.doc();
  const FloatingPixels floating = *selection_.floating();
  selection_.dropFloating();
  if (celLocked(attached_.layerId, attached_.frameId)) return;
  ensureCel(doc, attached_.layerId, attached_.frameId);
  Bytes* pixels = canvasPixels(doc, attached_.layerId, attached_.frameId);
  if (!pixels) return;
  Selection written;
  PixelChanges changes;
  for (int row = 0; row < floating.height; ++row) {
    for (int col = 0; col < floating.width; ++col) {
      const auto& entry = floating.pixels[row][col];
      const int x = floating.x + col, y = floating.y + row;
      if (!entry || x < 0 || y < 0 || x >= doc.width || y >= doc.height) continue;
      const int index = findOrAddColor(doc.palette, parseHexColor(*entry));
      if (index < 0) continue;
      const std::size_t at = static_cast<std::size_t>(y) * doc.width + x;
      if ((*pixels)[at] != index) changes.add(at, (*pixels)[at], static_cast<std::uint8_t>(index));
      (*pixels)[at] = static_cast<std::uint8_t>(index);
      written.add(x, y);
    }
  }
  selection_.setSelection(std::move(written));
  if (changes.empty()) return sync();
  recordPixels(attached_.layerId, attached_.frameId, std::move(changes));
}

}  // namespace zek
