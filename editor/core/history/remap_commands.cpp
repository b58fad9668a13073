/*
 * Builds an undoable rewrite of one cel's pixel indices. Both directions share one state held by
 * pointer: the forward run notes where the merged index stood, and the backward run uses those
 * positions after the inverse table. The cel is looked up by its ids on each run, so no pointer
 * into the document is kept.
 */
#include "core/history/remap_commands.hpp"

#include <memory>

#include "core/color/index_remap.hpp"
#include "core/model/cels.hpp"

namespace zek {
namespace {

struct Remap {
  EntityId layerId, frameId;
  IndexRemap forward, backward;
  std::optional<std::uint8_t> merged;
  std::vector<std::uint32_t> mergedAt;  // where `merged` stood before the last rewrite
};

Bytes* imageOf(Document& doc, const Remap& r) {
  Cel* cel = getCel(doc, r.layerId, r.frameId);
  return cel && cel->pixels ? cel->pixels.get() : nullptr;
}

}  // namespace

EditCommand remapPixelsCommand(const EntityId& layerId, const EntityId& frameId,
                               const std::vector<int>& table, std::optional<int> merged) {
  std::optional<std::uint8_t> watch;
  // A merged value outside 0 to 255 fits no byte pixel, so its positions are not tracked, though
  // the inverse table still receives it.
  if (merged && *merged >= 0 && *merged < 256) watch = static_cast<std::uint8_t>(*merged);
  auto state = std::make_shared<Remap>(Remap{layerId,
                                             frameId,
                                             IndexRemap(table),
                                             IndexRemap(inverseRemap(table, merged.value_or(-1))),
                                             watch,
                                             {}});
  return {"remapPixels",
          [state](Document& doc) {
            Bytes* pixels = imageOf(doc, *state);
            if (!pixels) return;
            // Redo runs this again, so positions from the earlier run must go first.
            state->mergedAt.clear();
            if (state->merged) {
              state->forward.apply(*pixels, *state->merged, state->mergedAt);
            } else {
              state->forward.apply(*pixels);
            }
          },
          [state](Document& doc) {
            Bytes* pixels = imageOf(doc, *state);
            if (!pixels) return;
            state->backward.apply(*pixels);
            // This must follow the inverse table, which cannot tell merged pixels apart. With
            // table 0, 1, 1 and merged 2, pixels 0, 1, 2 become 0, 1, 1, and the noted position 2
            // gets its 2 back here.
            for (std::uint32_t at : state->mergedAt) {
              if (at < pixels->size()) (*pixels)[at] = *state->merged;
            }
          }};
}

}  // namespace zek
