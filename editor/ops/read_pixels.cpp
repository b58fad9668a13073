/*
 * Answers two questions about a document without changing it: what a frame's pixels are, as JSON
 * rows, and which frames of a layer share one image. readPixels settles the frame and the size
 * limit first, then takes one layer's pixels or the flattened frame and writes them as numbers or
 * colour texts. linkGroups gathers a small record per cel, sorts the records so that equal images
 * meet, and then sorts the groups it found.
 */
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "core/terrain/terrain.hpp"
#include "core/util/json.hpp"
#include "core/util/message_values.hpp"
#include "ops/describe.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

Json baseColorTexts(const Document& doc) {
  auto out = Json::array();
  for (std::size_t i = 0; i < doc.palette.colors.size(); ++i) {
    // Entry 0 reads "transparent" whatever colour the palette holds there, and keeping the entry
    // lets a pixel's index address this list directly.
    out.push_back(i == 0 ? std::string("transparent") : formatHexColor(doc.palette.colors[i]));
  }
  return out;
}

}  // namespace

OpResult readPixels(const Document& doc, const ReadPixelsOptions& options) {
  if (doc.frames.empty() && !options.frameId) {
    return opFailure(opRefusal(OpMessage::UnknownFrame, {"undefined"}));
  }
  const std::string frameId = options.frameId.value_or(doc.frames.empty() ? "" : doc.frames[0].id);
  if (frameIndex(doc, frameId) < 0)
    return opFailure(opRefusal(OpMessage::UnknownFrame, {quotedText(frameId)}));
  // Negative sizes count as 0, and the product is made in 64 bits so that two large sizes cannot
  // overflow and slip under the limit.
  const std::uint64_t count =
      std::uint64_t(std::max(0, doc.width)) * std::uint64_t(std::max(0, doc.height));
  if (count > kMaxReadPixels) {
    return opFailure(opRefusal(OpMessage::ReadTooLarge,
                               {std::to_string(count), std::to_string(doc.width),
                                std::to_string(doc.height), std::to_string(kMaxReadPixels)}));
  }
  Bytes pixels;
  if (options.layerId) {
    const Layer* layer = findLayer(doc, *options.layerId);
    if (!layer)
      return opFailure(opRefusal(OpMessage::UnknownLayer, {quotedText(*options.layerId)}));
    const Cel* cel = getCel(doc, layer->id, frameId);
    // A terrain layer is rendered from the document, not copied from the cel's pixels, but still
    // only when it has a cel in this frame.
    if (cel && isTerrain(*layer)) {
      pixels = renderTerrainLayer(doc, *layer, frameId);
    } else if (cel && cel->pixels) {
      pixels = *cel->pixels;
    }
  } else {
    pixels = flattenFrameIndices(doc, frameId);
  }
  // A layer without a cel here leaves the buffer empty, and this makes it all index 0. The loop
  // below relies on the length being exactly width times height.
  pixels.resize(static_cast<std::size_t>(std::max(0, doc.width)) * std::max(0, doc.height), 0);
  const std::string format = options.format.value_or("index");
  const auto palette = baseColorTexts(doc);
  auto rows = Json::array();
  for (int y = 0; y < doc.height; ++y) {
    auto row = Json::array();
    for (int x = 0; x < doc.width; ++x) {
      const std::uint8_t index = pixels[static_cast<std::size_t>(y) * doc.width + x];
      // Any format other than "index" gives colour texts. An index past the palette reads as
      // transparent: with 4 colours, index 7 does.
      if (format == "index") {
        row.push_back(index);
      } else {
        row.push_back(index < palette.size() ? palette[index] : Json("transparent"));
      }
    }
    rows.push_back(std::move(row));
  }
  return OpResult{{"ok", true},       {"width", doc.width}, {"height", doc.height},
                  {"format", format}, {"palette", palette}, {"pixels", std::move(rows)}};
}

// One entry per cel in a frame of the document, by views of the document's own ids: a long
// list of layers of one cel each (the common case) costs a sort of small records, never a copy
// of every id. A layer has at most one cel in a frame, so two images of one layer never share
// their first frame and the groups of a layer stand in the order of their first frames.
std::vector<LinkGroup> linkGroups(const Document& doc) {
  // The keys are views into the document's own ids, so they hold only while the document stays
  // unchanged.
  std::unordered_map<std::string_view, std::size_t> frameAt;
  frameAt.reserve(doc.frames.size());
  for (std::size_t i = 0; i < doc.frames.size(); ++i) frameAt.emplace(doc.frames[i].id, i);
  struct Entry {
    std::size_t layer;
    std::string_view image;
    std::size_t frame;
  };
  std::vector<Entry> entries;
  entries.reserve(doc.cels.size());
  for (const auto& [key, cel] : doc.cels) {
    const auto frame = frameAt.find(cel.frameId);
    // Cels that name a frame or layer the document does not have are left out of the groups.
    if (frame == frameAt.end()) continue;
    const int layer = layerIndex(doc, cel.layerId);
    if (layer < 0) continue;
    entries.push_back({static_cast<std::size_t>(layer), cel.imageId, frame->second});
  }
  // Frame comes last in the order, so each stretch of one layer and image begins with its earliest
  // frame, which is then taken as firstFrame.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.image != b.image) return a.image < b.image;
    return a.frame < b.frame;
  });
  struct Found {
    std::size_t layer, firstFrame, from, to;  // entries [from, to)
  };
  std::vector<Found> found;
  for (std::size_t from = 0, to = 0; from < entries.size(); from = to) {
    to = from + 1;
    while (to < entries.size() && entries[to].layer == entries[from].layer &&
           entries[to].image == entries[from].image)
      ++to;
    // An image used in a single frame is no link. Image A on frames 0 and 2, B on 1 and 3 and C on
    // 4 give two groups, and C is dropped.
    if (to - from >= 2) found.push_back({entries[from].layer, entries[from].frame, from, to});
  }
  // The first sort put a layer's images in the order of their ids, so the groups are sorted again
  // by first frame. The entries stay where they are, which keeps from and to valid.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.firstFrame < b.firstFrame;
  });
  std::vector<LinkGroup> out;
  out.reserve(found.size());
  for (const Found& f : found) {
    LinkGroup group{doc.layers[f.layer].id, {}};
    group.frameIds.reserve(f.to - f.from);
    for (std::size_t i = f.from; i < f.to; ++i)
      group.frameIds.push_back(doc.frames[entries[i].frame].id);
    out.push_back(std::move(group));
  }
  return out;
}

}  // namespace zek
