#include "core/tween/tween_render.hpp"

#include <algorithm>

#include "core/deformer/deformer_blend.hpp"
#include "core/model/cels.hpp"
#include "core/model/spans.hpp"
#include "core/selection/move_pixels.hpp"
#include "core/tween/tween_motion.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

constexpr const char* kMismatch = "deformer structure mismatch";

using Frames = std::vector<TweenFrame>;

Frames renderPath(const TweenPath& path, const std::vector<EntityId>& ids, const Bytes& source,
                  int w, int h, std::optional<TileMode> tile, const std::string& easing) {
  const SampledPath sampled = sampleTweenPath(path);
  const int u = static_cast<int>(ids.size());
  Frames out;
  for (int k = 1; k <= u; ++k) {
    const PixelShift shift = pathOffsetAt(sampled, pathFrameFraction(k, u, path.closed, easing));
    Bytes pixels = shift == PixelShift{}
                       ? source
                       : translateIndices(source, w, h, shift.dx, shift.dy, std::nullopt, tile);
    out.push_back({ids[static_cast<std::size_t>(k - 1)], std::move(pixels)});
  }
  return out;
}

Frames renderWave(const TweenWave& wave, const std::vector<EntityId>& ids, const Bytes& source,
                  int w, int h, std::optional<TileMode> tile, const std::string& easing) {
  const int u = static_cast<int>(ids.size());
  Frames out;
  for (int k = 1; k <= u; ++k) {
    out.push_back({ids[static_cast<std::size_t>(k - 1)],
                   renderWaveFrame(source, w, h, wave, wavePhase(wave, k, u, easing), tile)});
  }
  return out;
}

Result<Frames> renderPose(const DeformerParams& params, const std::vector<EntityId>& ids,
                          const Bytes& source, int w, int h, const std::string& easing) {
  const DeformerParams identity = identityDeformerParams(params, w, h);
  const int u = static_cast<int>(ids.size());
  Frames out;
  for (int k = 1; k <= u; ++k) {
    auto pose = interpolateDeformerParams(identity, params,
                                          applyEasing(static_cast<double>(k) / u, easing));
    if (!pose) return fail(kMismatch);
    auto pixels = warpPixels(source, w, h, *pose);
    if (!pixels) return fail(pixels.failure());
    out.push_back({ids[static_cast<std::size_t>(k - 1)], std::move(pixels.value())});
  }
  return out;
}

}  // namespace

Result<Frames> renderTweenSpanOrWhy(const TweenSpan& span, const std::vector<Frame>& frames,
                                    const Bytes& source, int width, int height,
                                    std::optional<TileMode> tile) {
  auto ids = spanFrameIds(frames, span);
  if (ids.empty()) return fail(kMismatch);
  ids.erase(ids.begin());
  // A buffer from outside may disagree with the canvas: render from one of the right size.
  const std::size_t size = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
  Bytes fitted;
  const Bytes* src = &source;
  if (source.size() != size) {
    fitted = source;
    fitted.resize(size, 0);
    src = &fitted;
  }
  if (const TweenPath* path = spanPath(span))
    return renderPath(*path, ids, *src, width, height, tile, span.easing);
  if (const TweenWave* wave = spanWave(span))
    return renderWave(*wave, ids, *src, width, height, tile, span.easing);
  if (const DeformerParams* params = spanParams(span))
    return renderPose(*params, ids, *src, width, height, span.easing);
  return fail(kMismatch);
}

std::optional<Frames> renderTweenSpan(const TweenSpan& span, const std::vector<Frame>& frames,
                                      const Bytes& source, int width, int height,
                                      std::optional<TileMode> tile) {
  auto rendered = renderTweenSpanOrWhy(span, frames, source, width, height, tile);
  if (!rendered) return std::nullopt;
  return std::move(rendered.value());
}

IndexBuffer spanSourcePixels(const Document& doc, const TweenSpan& span) {
  if (const Cel* cel = getCel(doc, span.layerId, span.fromFrameId); cel && cel->pixels)
    return cel->pixels;
  return blankBuffer(doc.width, doc.height);
}

}  // namespace zek
