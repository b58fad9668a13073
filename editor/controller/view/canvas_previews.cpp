#include "controller/view/canvas_previews.hpp"

#include <algorithm>
#include <unordered_set>

#include "core/animation/color_cycling.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "core/selection/pickers.hpp"
#include "core/tween/tween_motion.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

// The document as its active variant colours it (a copy only when a variant is active).
template <class Draw>
Bytes throughVariant(const Document& doc, Draw draw) {
  if (!activeVariant(doc.palette)) return draw(doc);
  return draw(withPaletteVariant(doc, VariantSelector::active()));
}

// A buffer of the pool that nothing else holds, or a new one taking the place of the oldest
// (two are enough while the canvas shows one picture at a time).
std::shared_ptr<Bytes> unheldBuffer(std::vector<std::shared_ptr<Bytes>>& pool) {
  for (const auto& buffer : pool)
    if (buffer.use_count() == 1) return buffer;
  if (pool.size() >= 2) pool.erase(pool.begin());
  return pool.emplace_back(std::make_shared<Bytes>());
}

}  // namespace

CompositePtr transformPreview(const Document& doc, const TransformSession& session,
                              PreparedWarps& prepared, PreviewBuffers& buffers) {
  const Bytes* mask = session.mask ? &*session.mask : nullptr;
  if (prepared.size() != session.targets.size()) {
    prepared.clear();
    for (const TransformTarget& target : session.targets)
      prepared.push_back(
          std::make_unique<PreparedWarp>(*target.source, doc.width, doc.height, mask));
  }
  buffers.warped.resize(session.targets.size());
  OverrideMap overrides;
  for (std::size_t i = 0; i < session.targets.size(); ++i) {
    IndexBuffer& warped = buffers.warped[i];
    if (warped.use_count() != 1) warped = std::make_shared<Bytes>();
    const bool done = prepared[i]->warpInto(session.params, *warped).ok();
    overrides[session.targets[i].layerId] = done ? warped : session.targets[i].source;
  }
  const std::shared_ptr<Bytes> picture = unheldBuffer(buffers.pictures);
  picture->resize(canvasLength(doc) * 4);
  const Rect canvas{0, 0, doc.width, doc.height};
  if (!activeVariant(doc.palette)) {
    flattenRgbaRegion(doc, session.frameId, overrides, true, canvas, *picture);
  } else {
    const Document seen = withPaletteVariant(doc, VariantSelector::active());
    flattenRgbaRegion(seen, session.frameId, overrides, true, canvas, *picture);
  }
  return picture;
}

WavePose wavePose(const Document& doc, const WaveSession& session, int k) {
  const int from = frameIndex(doc, session.fromFrameId);
  if (from < 0) return {};
  const int u = k % (session.steps + 1);
  const Cel* cel = getCel(doc, session.layerId, session.fromFrameId);
  const Bytes source = cel && cel->pixels ? *cel->pixels : *blankBuffer(doc.width, doc.height);
  const double phase = wavePhase(session.wave, u, session.steps, session.easing);
  auto posed = std::make_shared<Bytes>(
      renderWaveFrame(source, doc.width, doc.height, session.wave, phase, tileModeOf(doc.tile)));
  const std::size_t next = static_cast<std::size_t>(from + u);
  const double duration = next < doc.frames.size() ? doc.frames[next].durationMs : 100;
  WavePose pose;
  pose.picture = throughVariant(doc, [&](const Document& seen) {
    return flattenFrameWithOverrides(seen, session.fromFrameId, {{session.layerId, posed}});
  });
  pose.delayMs = std::max(kMinWaveStepMs, static_cast<int>(duration));
  return pose;
}

std::optional<Bytes> cyclePicture(const Document& doc, const EntityId& frameId, double t) {
  Document seen = withPaletteVariant(doc, VariantSelector::active());
  auto colors = cycledColors(seen, t);
  if (!colors) return std::nullopt;
  seen.palette.colors = std::move(*colors);
  return flattenFrameWithOpacity(seen, frameId);
}

std::optional<Bytes> tileScopedPicture(const Document& doc, const EntityId& frameId,
                                       const EntityId& layerId, const std::string& scope) {
  if (scope != "group" && scope != "layer") return std::nullopt;
  const Layer* active = findLayer(doc, layerId);
  if (!active) return std::nullopt;
  std::unordered_set<EntityId> shown{active->id};
  if (scope == "group" && active->parentId) {
    for (const Layer* l : descendantLayers(doc, *active->parentId)) shown.insert(l->id);
  }
  Document seen = withPaletteVariant(doc, VariantSelector::active());
  for (Layer& l : seen.layers)
    if (!isGroup(l) && !shown.contains(l.id)) l.visible = false;
  return flattenFrameWithOpacity(seen, frameId);
}

std::optional<Selection> colorUsageCells(const Document& doc, const EntityId& frameId,
                                         const std::vector<int>& indices) {
  if (indices.empty()) return std::nullopt;
  IndexSet wanted;
  for (int i : indices)
    if (i >= 0 && i < 256) wanted.set(static_cast<std::size_t>(i));
  const Bytes flat = flattenFrameIndices(doc, frameId);
  Selection cells = selectIndices(flat, doc.width, doc.height, wanted);
  if (cells.empty()) return std::nullopt;
  return cells;
}

}  // namespace zek
