#pragma once
// Rendering a tween span: the pixels of every frame it generates, from one source picture.
// Pure computation: no document is changed.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "core/util/wrap.hpp"

namespace zek {

struct TweenFrame {
  EntityId frameId;
  Bytes pixels;
};

// The frames k = 1..u after the span's earlier end in `frames` (a frame order that may not
// exist yet), in timeline order. None when an end is not in the list, both ends are one
// frame, or a pose cannot be blended from its identity (structure mismatch).
std::optional<std::vector<TweenFrame>> renderTweenSpan(const TweenSpan& span,
                                                       const std::vector<Frame>& frames,
                                                       const Bytes& source, int width, int height,
                                                       std::optional<TileMode> tile);

// renderTweenSpan, telling why a render failed: "deformer structure mismatch" for every
// case where renderTweenSpan answers none, or the warp's own refusal (a canvas too large to
// supersample).
Result<std::vector<TweenFrame>> renderTweenSpanOrWhy(const TweenSpan& span,
                                                     const std::vector<Frame>& frames,
                                                     const Bytes& source, int width, int height,
                                                     std::optional<TileMode> tile);

// The cel at the span's layer and source frame, or a blank canvas-size buffer.
IndexBuffer spanSourcePixels(const Document& doc, const TweenSpan& span);

}  // namespace zek
