/*
 * Resolves spans and tags, which name their two ends by frame id, into runs of frame ids by
 * looking both ends up in the current frame order. Nothing is cached, so a result holds only until
 * frames are reordered, added or removed. The span and tag queries share one range helper, and
 * drivingTween builds on the generated frames.
 */
#include "core/model/spans.hpp"

#include <algorithm>

namespace zek {
namespace {

// With frames A, B, C, D, the ends D and B give B, C, D: the ends may come in either order. Tags
// allow both ends on one frame, spans do not.
std::vector<EntityId> frameRange(const std::vector<Frame>& frames, const std::string& a,
                                 const std::string& b, bool allowSingle) {
  const int i = frameIndex(frames, a), j = frameIndex(frames, b);
  if (i < 0 || j < 0 || (i == j && !allowSingle)) return {};
  std::vector<EntityId> out;
  for (int k = std::min(i, j); k <= std::max(i, j); ++k)
    out.push_back(frames[static_cast<std::size_t>(k)].id);
  return out;
}

}  // namespace

int frameIndex(const std::vector<Frame>& frames, const std::string& frameId) {
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i].id == frameId) return static_cast<int>(i);
  return -1;
}

int frameIndex(const Document& doc, const std::string& frameId) {
  return frameIndex(doc.frames, frameId);
}

std::vector<EntityId> spanFrameIds(const std::vector<Frame>& frames, const TweenSpan& span) {
  return frameRange(frames, span.fromFrameId, span.toFrameId, false);
}

std::vector<EntityId> spanFrameIds(const Document& doc, const TweenSpan& span) {
  return spanFrameIds(doc.frames, span);
}

std::vector<EntityId> generatedFrameIds(const Document& doc, const TweenSpan& span) {
  auto ids = spanFrameIds(doc, span);
  // The earlier end in frame order is dropped, whichever field names it: a span over A to C
  // generates B and C. Erasing from an empty list would be undefined.
  if (!ids.empty()) ids.erase(ids.begin());
  return ids;
}

const TweenSpan* drivingTween(const Document& doc, const std::string& layerId,
                              const std::string& frameId) {
  // Where spans overlap, the earlier one in doc.tweens wins. The returned pointer refers into that
  // list, so changing the list can invalidate it.
  for (const TweenSpan& s : doc.tweens) {
    if (s.layerId != layerId) continue;
    const auto gen = generatedFrameIds(doc, s);
    if (std::find(gen.begin(), gen.end(), frameId) != gen.end()) return &s;
  }
  return nullptr;
}

std::vector<EntityId> tagFrameIds(const Document& doc, const FrameTag& tag) {
  return frameRange(doc.frames, tag.fromFrameId, tag.toFrameId, true);
}

std::string_view tweenKind(const TweenSpan& span) {
  if (const DeformerParams* p = spanParams(span)) return deformerKind(*p);
  return spanPath(span) ? "path" : "wave";
}

TweenPath cloneTweenPath(const TweenPath& path) {
  return path;
}

}  // namespace zek
