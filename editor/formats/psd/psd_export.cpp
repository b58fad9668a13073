// The layer trees of a Photoshop export and the file they make.

#include "formats/psd/psd_export.hpp"

#include <algorithm>
#include <map>

#include "core/composite/flatten.hpp"
#include "core/composite/layer_pixels.hpp"
#include "core/model/cels.hpp"
#include "core/model/labels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/util/bytes.hpp"
#include "formats/psd/psd_document.hpp"
#include "formats/psd/psd_resources.hpp"

namespace zek {

namespace {

std::string colorKey(const Layer& layer) {
  if (!layer.label) return "none";
  return labelKeyForColor(*layer.label).value_or("none");
}

// The layer's pixels in the frame as canvas-size indices, or null (no cel, a buffer of another
// size).
IndexBuffer framePixels(const Document& doc, const Layer& layer, const std::string& frameId) {
  IndexBuffer pixels = layerPixels(doc, layer, frameId);
  if (!pixels || pixels->size() != canvasLength(doc)) return nullptr;
  return pixels;
}

PsdImage toRgba(const Document& doc, const IndexBuffer& pixels) {
  PsdImage image{0, 0, doc.width, doc.height, Bytes(canvasLength(doc) * 4, 0)};
  if (!pixels) return image;
  const auto& colors = doc.palette.colors;
  for (std::size_t i = 0; i < pixels->size(); ++i) {
    const std::uint8_t index = (*pixels)[i];
    if (index == 0 || index >= colors.size()) continue;
    const ColorValue c = colors[index];
    for (int k = 0; k < 4; ++k)
      image.rgba[4 * i + static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(c >> (24 - 8 * k));
  }
  return image;
}

PsdLayer record(const Layer& layer) {
  PsdLayer out;
  out.name = layer.name;
  out.hidden = !layer.visible;
  out.opacity = layer.opacity;
  out.color = colorKey(layer);
  out.clipping = layer.clipped;
  return out;
}

std::vector<const Layer*> children(const Document& doc, const std::optional<EntityId>& parent) {
  std::vector<const Layer*> out;
  for (const Layer& layer : doc.layers)
    if (layer.parentId == parent) out.push_back(&layer);
  return out;
}

std::vector<PsdLayer> staticTree(const Document& doc, const std::optional<EntityId>& parent,
                                 const std::string& frameId) {
  std::vector<PsdLayer> out;
  for (const Layer* layer : children(doc, parent)) {
    PsdLayer r = record(*layer);
    if (isGroup(*layer)) {
      r.isGroup = true;
      r.opened = !layer->collapsed;
      r.children = staticTree(doc, layer->id, frameId);
    } else {
      r.image = toRgba(doc, framePixels(doc, *layer, frameId));
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<PsdFrameState> statesShownIn(std::size_t frames, const std::vector<bool>& shown) {
  std::vector<PsdFrameState> states;
  for (std::size_t f = 0; f < frames; ++f)
    states.push_back({{static_cast<int>(f) + 1}, shown[f], std::nullopt, std::nullopt});
  return states;
}

// The records' own visibility shows the chosen frame, as the merged image does; their
// per-frame states show every frame.
std::vector<PsdLayer> animationTree(const Document& doc, const std::optional<EntityId>& parent,
                                    std::size_t chosen) {
  const std::size_t frames = doc.frames.size();
  std::vector<PsdLayer> out;
  for (const Layer* layer : children(doc, parent)) {
    PsdLayer r = record(*layer);
    if (isGroup(*layer)) {
      r.isGroup = true;
      r.clipping = false;
      r.opened = !layer->collapsed;
      r.frameStates = statesShownIn(frames, std::vector<bool>(frames, layer->visible));
      r.children = animationTree(doc, layer->id, chosen);
      out.push_back(std::move(r));
      continue;
    }
    // Pictures in order of first appearance, keyed by image (and frame, for terrain).
    std::vector<std::pair<std::string, IndexBuffer>> pictures;
    std::vector<int> pictureOf(frames, -1);
    for (std::size_t f = 0; f < frames; ++f) {
      const Cel* cel = getCel(doc, layer->id, doc.frames[f].id);
      if (!cel) continue;
      IndexBuffer pixels = framePixels(doc, *layer, doc.frames[f].id);
      if (!pixels || isAllZero(*pixels)) continue;
      const std::string key =
          isTerrain(*layer) ? cel->imageId + "#" + std::to_string(f) : cel->imageId;
      auto it = std::find_if(pictures.begin(), pictures.end(),
                             [&](const auto& p) { return p.first == key; });
      if (it == pictures.end()) it = pictures.insert(pictures.end(), {key, pixels});
      pictureOf[f] = static_cast<int>(it - pictures.begin());
    }
    // A hidden layer shows its picture in no frame.
    auto shownFor = [&](int picture) {
      std::vector<bool> shown(frames);
      for (std::size_t f = 0; f < frames; ++f) shown[f] = layer->visible && pictureOf[f] == picture;
      return shown;
    };
    if (pictures.size() <= 1) {
      r.image = toRgba(doc, pictures.empty() ? nullptr : pictures[0].second);
      r.hidden = !layer->visible || pictureOf[chosen] != 0;
      r.frameStates = statesShownIn(frames, shownFor(0));
      out.push_back(std::move(r));
      continue;
    }
    r.isGroup = true;
    r.opened = false;
    r.frameStates = statesShownIn(frames, std::vector<bool>(frames, layer->visible));
    for (std::size_t k = 0; k < pictures.size(); ++k) {
      PsdLayer child;
      child.name = layer->name + " " + std::to_string(k + 1);
      child.hidden = pictureOf[chosen] != static_cast<int>(k);
      child.image = toRgba(doc, pictures[k].second);
      child.frameStates = statesShownIn(frames, shownFor(static_cast<int>(k)));
      r.children.push_back(std::move(child));
    }
    out.push_back(std::move(r));
  }
  return out;
}

void numberLayers(std::vector<PsdLayer>& layers, int& next) {
  for (PsdLayer& layer : layers) {
    layer.id = next++;
    numberLayers(layer.children, next);
  }
}

}  // namespace

Result<Bytes> encodePsd(const Document& doc, const PsdExportOptions& options) {
  if (doc.frames.empty()) return fail("the document has no frames");
  std::size_t chosen = 0;
  if (options.frameId)
    for (std::size_t f = 0; f < doc.frames.size(); ++f)
      if (doc.frames[f].id == *options.frameId) chosen = f;
  const std::string mode = doc.frames.size() > 1 ? options.frames : "current";
  const std::string& frameId = doc.frames[chosen].id;

  PsdDocument psd;
  psd.width = doc.width;
  psd.height = doc.height;
  if (mode == "groups") {
    for (std::size_t f = 0; f < doc.frames.size(); ++f) {
      PsdLayer group;
      group.name = "Frame " + std::to_string(f + 1);
      group.isGroup = true;
      group.opened = false;
      group.hidden = f != chosen;
      group.children = staticTree(doc, std::nullopt, doc.frames[f].id);
      psd.layers.push_back(std::move(group));
    }
  } else if (mode == "animation") {
    psd.layers = animationTree(doc, std::nullopt, chosen);
  } else {
    psd.layers = staticTree(doc, std::nullopt, frameId);
  }
  int next = 1;
  numberLayers(psd.layers, next);
  psd.composite = PsdImage{0, 0, doc.width, doc.height, flattenFrame(doc, frameId)};
  auto bytes = writePsd(psd);
  if (!bytes || mode != "animation") return bytes;
  std::vector<double> durations;
  for (const Frame& frame : doc.frames) durations.push_back(frame.durationMs);
  return insertImageResource(*bytes, psdTimelineResource(durations, static_cast<int>(chosen)));
}

}  // namespace zek
