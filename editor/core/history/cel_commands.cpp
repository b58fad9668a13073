#include "core/history/cel_commands.hpp"

#include <memory>
#include <unordered_set>

#include "core/model/cels.hpp"

namespace zek {

void setCels(Document& doc, const std::vector<Cel>& cels) {
  for (const auto& cel : cels) doc.cels.set(celKey(cel.layerId, cel.frameId), cel);
}

void deleteCels(Document& doc, const std::vector<Cel>& cels) {
  for (const auto& cel : cels) doc.cels.erase(celKey(cel.layerId, cel.frameId));
}

void retainCels(Document& doc, const std::function<bool(const Cel&)>& keep) {
  for (auto it = doc.cels.begin(); it != doc.cels.end();) {
    it = keep(it->second) ? std::next(it) : doc.cels.erase(it);
  }
}

std::vector<PlacedCel> takeCels(Document& doc, const std::vector<Cel>& cels) {
  std::unordered_set<CelKey> keys;
  for (const auto& cel : cels) keys.insert(celKey(cel.layerId, cel.frameId));
  // Each run of neighbouring removed entries goes back in front of the entry after it.
  std::vector<PlacedCel> out;
  for (const auto& cel : cels) {
    auto it = doc.cels.find(celKey(cel.layerId, cel.frameId));
    if (it == doc.cels.end()) continue;
    if (it != doc.cels.begin() && keys.count(std::prev(it)->first)) continue;
    auto end = it;
    while (end != doc.cels.end() && keys.count(end->first)) ++end;
    std::optional<CelKey> before;
    if (end != doc.cels.end()) before = end->first;
    for (; it != end; ++it) out.push_back({it->second, before});
  }
  for (const auto& placed : out) doc.cels.erase(celKey(placed.cel.layerId, placed.cel.frameId));
  return out;
}

void putBackCels(Document& doc, const std::vector<PlacedCel>& placed) {
  for (const auto& p : placed) {
    doc.cels.insertBefore(p.before ? &*p.before : nullptr, celKey(p.cel.layerId, p.cel.frameId),
                          p.cel);
  }
}

EditCommand pixelDeltaCommand(const EntityId& layerId, const EntityId& frameId, PixelDelta delta) {
  struct Held {
    EntityId layerId, frameId;
    PixelDelta delta;
  };
  auto d = std::make_shared<const Held>(Held{layerId, frameId, std::move(delta)});
  const auto write = [d](Document& doc, bool after) {
    Cel& cel = ensureCel(doc, d->layerId, d->frameId);
    if (cel.pixels) d->delta.write(*cel.pixels, after);
  };
  const auto areas = [d](int width) {
    CelAreas out;
    if (auto rect = d->delta.bounds(width)) out.push_back({d->layerId, d->frameId, *rect});
    return out;
  };
  return {"pixelDelta", [write](Document& doc) { write(doc, true); },
          [write](Document& doc) { write(doc, false); }, d->delta.heldBytes(), areas};
}

EditCommand pixelDeltaCommand(const EntityId& layerId, const EntityId& frameId,
                              std::vector<std::uint32_t> indices, std::vector<std::uint8_t> before,
                              std::vector<std::uint8_t> after) {
  return pixelDeltaCommand(layerId, frameId, PixelDelta::of(std::move(indices), before, after));
}

EditCommand celSwapCommand(std::string name, const EntityId& layerId,
                           std::vector<CelSwapEntry> entries) {
  auto shared = std::make_shared<const std::vector<CelSwapEntry>>(std::move(entries));
  const auto put = [layerId, shared](Document& doc, bool after) {
    for (const auto& e : *shared) {
      Cel& cel = ensureCel(doc, layerId, e.frameId);
      const CelState& state = after ? e.after : e.before;
      cel.imageId = state.imageId;
      cel.pixels = state.pixels;
    }
  };
  return {std::move(name), [put](Document& doc) { put(doc, true); },
          [put](Document& doc) { put(doc, false); }};
}

EditCommand removeCelsCommand(std::vector<Cel> cels) {
  return replaceCelsCommand(std::move(cels), {}, "removeCels");
}

EditCommand replaceCelsCommand(std::vector<Cel> removed, std::vector<Cel> added, std::string name) {
  auto gone = std::make_shared<const std::vector<Cel>>(std::move(removed));
  auto come = std::make_shared<const std::vector<Cel>>(std::move(added));
  auto places = std::make_shared<std::vector<PlacedCel>>();
  return {std::move(name),
          [gone, come, places](Document& doc) {
            *places = takeCels(doc, *gone);
            setCels(doc, *come);
          },
          [come, places](Document& doc) {
            deleteCels(doc, *come);
            putBackCels(doc, *places);
          }};
}

}  // namespace zek
