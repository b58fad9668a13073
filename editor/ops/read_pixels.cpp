#include <map>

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
    if (cel && isTerrain(*layer)) {
      pixels = renderTerrainLayer(doc, *layer, frameId);
    } else if (cel && cel->pixels) {
      pixels = *cel->pixels;
    }
  } else {
    pixels = flattenFrameIndices(doc, frameId);
  }
  pixels.resize(static_cast<std::size_t>(std::max(0, doc.width)) * std::max(0, doc.height), 0);
  const std::string format = options.format.value_or("index");
  const auto palette = baseColorTexts(doc);
  auto rows = Json::array();
  for (int y = 0; y < doc.height; ++y) {
    auto row = Json::array();
    for (int x = 0; x < doc.width; ++x) {
      const std::uint8_t index = pixels[static_cast<std::size_t>(y) * doc.width + x];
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

std::vector<LinkGroup> linkGroups(const Document& doc) {
  // layer id -> image id -> frame ids, image ids in first-seen order
  std::map<EntityId, std::vector<std::pair<EntityId, std::vector<EntityId>>>> byLayer;
  for (const auto& [key, cel] : doc.cels) {
    if (frameIndex(doc, cel.frameId) < 0) continue;
    auto& images = byLayer[cel.layerId];
    auto it = std::find_if(images.begin(), images.end(),
                           [&id = cel.imageId](const auto& entry) { return entry.first == id; });
    if (it == images.end()) {
      images.push_back({cel.imageId, {}});
      it = std::prev(images.end());
    }
    it->second.push_back(cel.frameId);
  }
  std::vector<LinkGroup> out;
  for (const auto& layer : doc.layers) {
    auto found = byLayer.find(layer.id);
    if (found == byLayer.end()) continue;
    std::vector<LinkGroup> groups;
    for (auto& [imageId, frames] : found->second) {
      if (frames.size() < 2) continue;
      std::sort(frames.begin(), frames.end(), [&](const EntityId& a, const EntityId& b) {
        return frameIndex(doc, a) < frameIndex(doc, b);
      });
      groups.push_back({layer.id, frames});
    }
    std::stable_sort(groups.begin(), groups.end(), [&](const LinkGroup& a, const LinkGroup& b) {
      return frameIndex(doc, a.frameIds[0]) < frameIndex(doc, b.frameIds[0]);
    });
    out.insert(out.end(), groups.begin(), groups.end());
  }
  return out;
}

}  // namespace zek
