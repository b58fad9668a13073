#pragma once
// The open, not yet applied warp and its own undo checkpoints.
#include <deque>
#include <optional>
#include <vector>

#include "core/model/deformer_params.hpp"
#include "core/model/document.hpp"
#include "core/model/geometry.hpp"
#include "core/util/rect.hpp"

namespace zek {

struct TransformTarget {
  EntityId layerId;
  IndexBuffer source;  // a copy of the cel's pixels when the session opened
};

struct TweenRange {
  EntityId fromFrameId;
  EntityId toFrameId;
};

struct TransformSession {
  std::vector<TransformTarget> targets;
  EntityId frameId;
  DeformerParams params;
  std::optional<SelectionMask> mask;
  std::optional<std::vector<PixelPoint>> maskPoints;
  Point pivot;
  std::optional<TweenRange> tweenRange;  // committing creates a span
  std::optional<EntityId> tweenId;       // committing updates this span
};

inline constexpr std::size_t warpHistoryLimit = 100;

struct WarpHistory {
  std::deque<DeformerParams> past;  // oldest first, at most warpHistoryLimit
  std::vector<DeformerParams> future;
  bool armed = false;

  void reset() { *this = {}; }
  void pushPast(DeformerParams params) {
    past.push_back(std::move(params));
    if (past.size() > warpHistoryLimit) past.pop_front();
  }
};

}  // namespace zek
