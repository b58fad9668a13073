/*
 * Turns changed cel pixels into delta commands and applies them through the editor. commitPixels
 * takes a whole new picture and adds the re-rendered tween spans fed by it, while
 * commitPixelWrites takes scattered writes and reduces them to the positions that really change.
 * Both keep to the layer's alpha lock, and return the number of changed pixels, with 0 meaning
 * that no pixel command was applied. diffPixels needs no editor, so a paste can use it to plan.
 * validateRampIndices stands apart and checks a list of palette indices given as JSON.
 */
#include <algorithm>
#include <set>

#include "core/history/cel_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/util/json_fields.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {

std::optional<PixelDiff> diffPixels(const EntityId& layerId, const EntityId& frameId,
                                    const Bytes& before, const Bytes& after) {
  PixelDelta delta = PixelDelta::between(before, after);
  if (delta.empty()) return std::nullopt;
  // Read before the delta is moved into the command.
  const auto count = static_cast<long long>(delta.count());
  return PixelDiff{pixelDeltaCommand(layerId, frameId, std::move(delta)), count};
}

long long commitPixels(OpEditor& editor, const EntityId& layerId, const EntityId& frameId,
                       Bytes next) {
  Document& doc = editor.doc();
  const Cel& cel = editor.ensureCel(layerId, frameId);
  const Bytes& old = *cel.pixels;
  const Layer* layer = findLayer(doc, layerId);
  // Under alpha lock, transparent pixels stay transparent and painted ones cannot be erased, only
  // recoloured. Old {0, 3, 3} with next {5, 0, 7} becomes {0, 3, 7}.
  if (layer && layer->alphaLocked) {
    const std::size_t n = std::min(old.size(), next.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (old[i] == 0) {
        next[i] = 0;
      } else if (next[i] == 0) {
        next[i] = old[i];
      }
    }
  }
  auto diff = diffPixels(layerId, frameId, old, next);
  if (!diff) return 0;
  // The spans are rendered against the generated cels as they stand, before anything runs,
  // so undoing the step brings those frames back too.
  std::vector<EditCommand> spans = sourceSpanCommands(doc, cel.imageId, next);
  if (spans.empty()) {
    editor.apply(std::move(diff->cmd));
  } else {
    // The cel's own delta goes first and the spans follow in the same composite, so one undo takes
    // back both.
    spans.insert(spans.begin(), std::move(diff->cmd));
    editor.apply(compositeCommand(std::move(spans), "pixelDelta+tween"));
  }
  // Counts the pixels of this cel alone, not those of the re-rendered span frames.
  return diff->count;
}

long long commitPixelWrites(OpEditor& editor, const EntityId& layerId, const EntityId& frameId,
                            PixelWrites writes) {
  const Cel& cel = editor.ensureCel(layerId, frameId);
  const Bytes& old = *cel.pixels;
  const Layer* layer = findLayer(editor.doc(), layerId);
  const bool alphaLocked = layer && layer->alphaLocked;
  // Stable, so that the last write of each position is the last of its group.
  std::stable_sort(writes.begin(), writes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::uint32_t> positions;
  std::vector<std::uint8_t> before, after;
  for (std::size_t k = 0; k < writes.size(); ++k) {
    // Only the last write of a position counts, even under alpha lock. Writes (5, 1), (5, 0) and
    // (7, 2) reduce to (5, 0) and (7, 2); if position 5 held 4 on a locked layer, it stays 4.
    if (k + 1 < writes.size() && writes[k + 1].first == writes[k].first) continue;
    const auto [at, value] = writes[k];
    if (at >= old.size()) continue;
    const std::uint8_t was = old[at];
    const std::uint8_t now = alphaLocked && (was == 0 || value == 0) ? was : value;
    if (now == was) continue;
    positions.push_back(at);
    before.push_back(was);
    after.push_back(now);
  }
  if (positions.empty()) return 0;
  const auto count = static_cast<long long>(positions.size());
  editor.apply(pixelDeltaCommand(layerId, frameId, std::move(positions), std::move(before),
                                 std::move(after)));
  return count;
}

std::optional<Failure> validateRampIndices(const Document& doc, const Json* indices) {
  using M = OpMessage;
  if (!indices || !indices->is_array() || indices->size() < 2) return opRefusal(M::RampTooShort);
  std::set<std::int64_t> seen;
  const auto size = static_cast<std::int64_t>(doc.palette.colors.size());
  for (const auto& entry : *indices) {
    // An empty palette makes the range 0 to -1, which no index can meet.
    auto index = jsonIntegerIn(&entry, 0, size - 1);
    if (!index) return opRefusal(M::PaletteIndexOutOfRange, {shown(&entry)});
    // Slot 0 is a valid palette index but the transparent slot, so it gets a refusal of its own.
    if (*index == 0) return opRefusal(M::RampHasZero);
    if (!seen.insert(*index).second) return opRefusal(M::RampDuplicate, {shown(&entry)});
  }
  return std::nullopt;
}

}  // namespace zek
