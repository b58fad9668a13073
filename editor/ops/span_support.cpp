// Re-rendering tween spans: after their source cel changed and after frames were inserted.
#include <algorithm>

#include "core/model/cels.hpp"
#include "core/model/spans.hpp"
#include "core/tween/tween_render.hpp"
#include "core/util/wrap.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

using Commands = std::vector<EditCommand>;

// The branch compares the exact text of the renderer's error, so rewording that text in the
// renderer would silently turn the mismatch message into the general one.
std::string renderFailure(const TweenSpan& span, const std::string& why) {
  if (why == "deformer structure mismatch")
    return opMessage(OpMessage::TweenSpanMismatch, {span.id});
  return opMessage(OpMessage::TweenSpanRefused, {why, span.id});
}

}  // namespace

// Renders the span from source and returns a pixel command for each frame whose present content
// differs. A null frames means the document's own list; overrides, when given, supplies present
// content for cels that the document does not hold.
Result<Commands> renderSpanCommands(const Document& doc, const TweenSpan& span, const Bytes& source,
                                    const std::vector<Frame>* frames,
                                    const BufferOverrides* overrides) {
  auto rendered = renderTweenSpanOrWhy(span, frames ? *frames : doc.frames, source, doc.width,
                                       doc.height, tileModeOf(doc.tile));
  if (!rendered) return fail(renderFailure(span, rendered.error()));
  // Stands in for the present content of a frame without pixels, sized from the first rendered
  // frame so that the diff compares buffers of equal length.
  const Bytes blank(rendered->empty() ? 0 : rendered->front().pixels.size(), 0);
  const Cel* sourceCel = getCel(doc, span.layerId, span.fromFrameId);
  Commands out;
  for (const TweenFrame& frame : rendered.value()) {
    const Bytes* current = &blank;
    // Without overrides this is a default iterator that must not be compared; the next condition
    // tests the pointer first. An override holding a null buffer falls through to the document's
    // cel.
    auto override = overrides ? overrides->find(frame.frameId) : BufferOverrides::const_iterator{};
    if (overrides && override != overrides->end() && override->second) {
      current = override->second.get();
    } else if (const Cel* cel = getCel(doc, span.layerId, frame.frameId); cel && cel->pixels) {
      // A generated cel linked to the source (only a file can hold one) would be rendered
      // into the source's own buffer: it keeps showing the source instead.
      if (sourceCel && cel->imageId == sourceCel->imageId) continue;
      current = cel->pixels.get();
    }
    // No diff comes back for a frame that already shows the rendering, so refreshing an unchanged
    // span gives an empty list.
    if (auto diff = diffPixels(span.layerId, frame.frameId, *current, frame.pixels))
      out.push_back(std::move(diff->cmd));
  }
  return out;
}

Commands sourceSpanCommands(const Document& doc, const EntityId& imageId, const Bytes& source) {
  Commands out;
  for (const TweenSpan& span : doc.tweens) {
    const Cel* from = getCel(doc, span.layerId, span.fromFrameId);
    // Matching by image rather than by layer and frame also catches spans whose source cel is
    // linked to the given image.
    if (!from || from->imageId != imageId) continue;
    auto commands = renderSpanCommands(doc, span, source);
    // A span that cannot be rendered is left as it is and the others still refresh, whereas
    // spanCommandsAfterInsert fails as a whole.
    if (!commands) continue;
    for (EditCommand& command : commands.value()) out.push_back(std::move(command));
  }
  return out;
}

Commands spanRefreshCommands(const Document& doc, const EntityId& layerId,
                             const EntityId& frameId) {
  const Cel* cel = getCel(doc, layerId, frameId);
  if (doc.tweens.empty() || !cel || !cel->pixels) return {};
  return sourceSpanCommands(doc, cel->imageId, *cel->pixels);
}

Result<Commands> spanCommandsAfterInsert(const Document& doc, const std::vector<Frame>& newFrames,
                                         const std::vector<Cel>& newCels, std::size_t position) {
  if (doc.tweens.empty()) return Commands{};
  std::vector<Frame> frames = doc.frames;
  // A position past the end appends: with 4 frames, 9 becomes 4. Without the clamp the insert
  // iterator would lie outside the vector.
  position = std::min(position, frames.size());
  frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(position), newFrames.begin(),
                newFrames.end());
  Commands out;
  for (const TweenSpan& span : doc.tweens) {
    const int a = frameIndex(frames, span.fromFrameId), b = frameIndex(frames, span.toFrameId);
    if (a < 0 || b < 0) continue;
    const bool covers = std::any_of(newFrames.begin(), newFrames.end(), [&](const Frame& f) {
      const int i = frameIndex(frames, f.id);
      // Positions are taken in the list that already holds the new frames, and a span may run
      // backwards, hence min and max. With ends at 0 and 2, a new frame at 1 is covered; one
      // placed before the first end or after the last is not, and that span needs no rendering.
      return i > std::min(a, b) && i < std::max(a, b);
    });
    if (!covers) continue;
    BufferOverrides overrides;
    // The new cels are not looked up in doc, so their pixels travel as overrides; otherwise the
    // diff would start from blank content instead of what the inserted cels hold.
    for (const Cel& cel : newCels)
      if (cel.layerId == span.layerId) overrides[cel.frameId] = cel.pixels;
    const IndexBuffer source = spanSourcePixels(doc, span);
    auto commands = renderSpanCommands(doc, span, *source, &frames, &overrides);
    if (!commands) return fail(commands.failure());
    for (EditCommand& command : commands.value()) out.push_back(std::move(command));
  }
  return out;
}

}  // namespace zek
