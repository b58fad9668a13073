// Putting floating pixels down: a lifted move lands on its layers as one step ("pixelDelta",
// or "move" when it touched more than one image); pasted and copied pixels land on the
// active cel.
#include <unordered_map>

#include "controller/actions/clipboard_actions.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/util/wrap.hpp"

namespace zek {

void ClipboardActions::commitFloating() {
  if (!host_.selectionAndMove().floating()) return;
  host_.selectionAndMove().disarmMove();
  if (host_.selectionAndMove().lifted())
    commitLifted();
  else
    commitPasted();
}

void ClipboardActions::cancelFloating() {
  if (host_.foldMoveSession())
    host_.sync();
  else
    host_.selectionAndMove().dropFloating();
}

void ClipboardActions::commitLifted() {
  Document& doc = host_.attached().doc();
  const LiftedMove lifted = *host_.selectionAndMove().lifted();
  const FloatingPixels floating = *host_.selectionAndMove().floating();
  host_.selectionAndMove().dropFloating();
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
         pixelDeltaSteps(host_.editor(), layer.layerId, lifted.frameId, std::move(differing)))
      commands.push_back(std::move(step));
  }
  host_.selectionAndMove().setSelection(
      lifted.fromSelection ? std::optional<Selection>(std::move(landed)) : std::nullopt);
  if (commands.empty()) return host_.sync();
  host_.editor().pushApplied(commands.size() == 1 ? std::move(commands.front())
                                                  : compositeCommand(std::move(commands), "move"));
  host_.sync();
}

void ClipboardActions::commitPasted() {
  Document& doc = host_.attached().doc();
  const FloatingPixels floating = *host_.selectionAndMove().floating();
  host_.selectionAndMove().dropFloating();
  if (host_.celLocked(host_.attached().layerId, host_.attached().frameId)) return;
  ensureCel(doc, host_.attached().layerId, host_.attached().frameId);
  Bytes* pixels = canvasPixels(doc, host_.attached().layerId, host_.attached().frameId);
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
  host_.selectionAndMove().setSelection(std::move(written));
  if (changes.empty()) return host_.sync();
  host_.recordPixels(host_.attached().layerId, host_.attached().frameId, std::move(changes));
}

}  // namespace zek
