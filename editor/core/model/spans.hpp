#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// Frame ids from the span's earlier end to its later end, both included, in frame order;
// empty when an end names no frame or both ends are the same frame.
std::vector<EntityId> spanFrameIds(const Document& doc, const TweenSpan& span);
// The same over a frame order that need not be the document's.
std::vector<EntityId> spanFrameIds(const std::vector<Frame>& frames, const TweenSpan& span);
// spanFrameIds without its first entry: the frames the span generates.
std::vector<EntityId> generatedFrameIds(const Document& doc, const TweenSpan& span);
// The first span on the layer whose generated frames include the frame, or nullptr. A cel with
// a driving tween is tween-derived and may not be painted.
const TweenSpan* drivingTween(const Document& doc, const std::string& layerId,
                              const std::string& frameId);
// Frame ids from the tag's earlier end to its later end, both included; empty when an end
// names no frame.
std::vector<EntityId> tagFrameIds(const Document& doc, const FrameTag& tag);
// The params' kind, else "path" or "wave".
std::string_view tweenKind(const TweenSpan& span);
TweenPath cloneTweenPath(const TweenPath& path);

// Position of the frame in doc.frames (or in the list), or -1.
int frameIndex(const Document& doc, const std::string& frameId);
int frameIndex(const std::vector<Frame>& frames, const std::string& frameId);

}  // namespace zek
