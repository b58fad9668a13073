/*
 * Feeds a document's frames to a GIF writer, one by one, and returns the finished file. When cycle
 * baking is asked for and yields a usable plan, the plan's entries supply the frames, colours and
 * delays. Otherwise the document's own frames are used with its palette. The first frame that
 * cannot be added ends the export with its error.
 */
#include "formats/gif/gif_export.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "core/animation/color_cycling.hpp"
#include "core/composite/flatten.hpp"
#include "formats/gif/gif_frame.hpp"

namespace zek {

namespace {

int wholeScale(double scale) {
  // 2.9 gives 2, while 0.5, NaN and infinity give 1. The cap keeps the conversion to int in range.
  return std::isfinite(scale) && scale >= 2 ? static_cast<int>(std::min(std::floor(scale), 1e6))
                                            : 1;
}

}  // namespace

Result<Bytes> encodeDocumentGif(const Document& doc, const GifExportOptions& options) {
  std::optional<std::set<EntityId>> wanted;
  // An absent list includes every frame, but an empty one includes none.
  if (options.frameIds) wanted.emplace(options.frameIds->begin(), options.frameIds->end());
  const auto included = [&](const EntityId& id) { return !wanted || wanted->count(id) != 0; };
  const int scale = wholeScale(options.scale);
  GifWriter gif;

  std::optional<CycleBakePlan> plan;
  if (options.bakeCycles) plan = planCycleBake(doc);
  // A capped or empty plan falls back to the plain frames, where options.delayMs applies again.
  if (plan && !plan->capped && !plan->frames.empty()) {
    // A frame's indices stay as they are; only its colour table changes from entry to entry.
    std::unordered_map<EntityId, Bytes> flattened;
    for (const CycleBakeFrame& entry : plan->frames) {
      if (!included(entry.frameId)) continue;
      // Several entries can show the same frame, so its flattened indices are kept and reused.
      auto found = flattened.find(entry.frameId);
      if (found == flattened.end())
        found = flattened.emplace(entry.frameId, flattenFrameIndices(doc, entry.frameId)).first;
      if (auto added = addGifFrame(gif, found->second, doc.width, doc.height, entry.colors,
                                   entry.delayMs, scale);
          !added)
        return fail(added.error());
    }
  } else {
    for (const Frame& frame : doc.frames) {
      if (!included(frame.id)) continue;
      if (auto added =
              addGifFrame(gif, flattenFrameIndices(doc, frame.id), doc.width, doc.height,
                          doc.palette.colors, options.delayMs.value_or(frame.durationMs), scale);
          !added)
        return fail(added.error());
    }
  }
  return gif.finish();
}

}  // namespace zek
