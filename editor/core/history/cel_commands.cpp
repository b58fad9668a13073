#include "core/history/cel_commands.hpp"

#include <memory>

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

namespace {

struct PixelDelta {
  EntityId layerId, frameId;
  std::vector<std::uint32_t> indices;
  std::vector<std::uint8_t> before, after;
};

void writeDelta(Document& doc, const PixelDelta& d, const std::vector<std::uint8_t>& values) {
  Cel& cel = ensureCel(doc, d.layerId, d.frameId);
  if (!cel.pixels) return;
  auto& buf = *cel.pixels;
  const std::size_t n = std::min(d.indices.size(), values.size());
  for (std::size_t k = 0; k < n; ++k) {
    if (d.indices[k] < buf.size()) buf[d.indices[k]] = values[k];
  }
}

}  // namespace

EditCommand pixelDeltaCommand(const EntityId& layerId, const EntityId& frameId,
                              std::vector<std::uint32_t> indices, std::vector<std::uint8_t> before,
                              std::vector<std::uint8_t> after) {
  auto d = std::make_shared<const PixelDelta>(
      PixelDelta{layerId, frameId, std::move(indices), std::move(before), std::move(after)});
  return {"pixelDelta", [d](Document& doc) { writeDelta(doc, *d, d->after); },
          [d](Document& doc) { writeDelta(doc, *d, d->before); }};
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
  return {std::move(name),
          [gone, come](Document& doc) {
            deleteCels(doc, *gone);
            setCels(doc, *come);
          },
          [gone, come](Document& doc) {
            deleteCels(doc, *come);
            setCels(doc, *gone);
          }};
}

}  // namespace zek
