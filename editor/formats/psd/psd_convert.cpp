// A Photoshop layer tree as an import tree.

#include "formats/psd/psd_convert.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/model/labels.hpp"
#include "core/util/rounding.hpp"
#include "formats/import/import_report.hpp"
#include "formats/import/picture_rows.hpp"

namespace zek::psd {

namespace {

std::string layerName(const PsdLayer& layer) {
  return layer.name.empty() ? "Layer" : layer.name;
}

}  // namespace

std::optional<Timeline> psdTimeline(const PsdDocument& doc) {
  if (!doc.timeline || doc.timeline->frames.empty()) return std::nullopt;
  std::unordered_map<int, std::optional<double>> delays;
  std::vector<int> listed;
  for (const auto& frame : doc.timeline->frames) {
    if (!delays.count(frame.id)) listed.push_back(frame.id);
    delays.emplace(frame.id, frame.delay);
  }
  const auto& animations = doc.timeline->animations;
  const std::vector<int>& order =
      !animations.empty() && !animations[0].empty() ? animations[0] : listed;
  Timeline timeline;
  for (int id : order) {
    auto it = delays.find(id);
    if (it == delays.end()) continue;
    timeline.frameIds.push_back(id);
    timeline.durationsMs.push_back(roundHalfUp(it->second.value_or(0.1) * 1000));
  }
  if (timeline.frameIds.size() < 2) return std::nullopt;
  return timeline;
}

std::shared_ptr<Bytes> Converter::newCanvas() {
  const std::uint64_t size = std::uint64_t{static_cast<std::uint32_t>(doc_.width)} *
                             static_cast<std::uint32_t>(doc_.height) * 4;
  if (!budget_.take(size)) {
    overBudget_ = true;
    return nullptr;
  }
  return std::make_shared<Bytes>(static_cast<std::size_t>(size), 0);
}

ImportBuffer Converter::canvasOf(std::shared_ptr<Bytes> pixels) const {
  return placedPicture(0, 0, doc_.width, doc_.height, std::move(pixels));
}

ImportBuffer Converter::layerPicture(const PsdLayer& layer) {
  if (auto it = pictures_.find(&layer); it != pictures_.end()) return it->second;
  ImportBuffer picture;
  if (layer.image && layer.image->cut) {
    picture = placedPicture(0, 0, 0, 0, std::make_shared<const Bytes>());  // nothing on the canvas
  } else if (layer.image && !layer.image->empty()) {
    PsdImage& image = const_cast<PsdImage&>(*layer.image);  // a layer of doc_, which we may empty
    auto pixels = std::make_shared<Bytes>(std::move(image.rgba));
    applyMask(*pixels, image.left, image.top, image.width, image.height, layer);
    picture = placedPicture(image.left, image.top, image.width, image.height, std::move(pixels));
  }
  pictures_[&layer] = picture;
  return picture;
}

void Converter::applyMask(Bytes& rgba, int left, int top, int width, int height,
                          const PsdLayer& layer) const {
  if (!layer.mask || layer.mask->disabled) return;
  const PsdMask& m = *layer.mask;
  const bool haveValues = m.values.size() >= static_cast<std::size_t>(m.width) * m.height;
  const int x0 = std::max(0, left), x1 = std::min(doc_.width, left + width);
  for (int y = std::max(0, top); y < std::min(doc_.height, top + height); ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint8_t& alpha = rgba[(static_cast<std::size_t>(y - top) * width + (x - left)) * 4 + 3];
      if (alpha == 0) continue;
      const int mx = x - m.left, my = y - m.top;
      const bool inside = haveValues && mx >= 0 && my >= 0 && mx < m.width && my < m.height;
      const int value =
          inside ? m.values[static_cast<std::size_t>(my) * m.width + mx] : m.defaultColor;
      alpha = static_cast<std::uint8_t>((alpha * value * 2 + 255) / 510);
    }
  }
}

ImportBuffer Converter::offsetCopy(const ImportPicture& picture, PsdOffset offset) {
  auto out = newCanvas();
  if (!out) return nullptr;
  const int w = doc_.width, h = doc_.height;
  // Each canvas row part of the picture moves by the offset and is cut at the canvas again.
  import::forEachCanvasRow(picture, w, h, 4, [&](const std::uint8_t* source, std::size_t count, std::size_t at) {
    // In 64 bits: an offset may be as large as an int holds.
    const std::int64_t y = static_cast<std::int64_t>(at / static_cast<std::size_t>(w)) + offset.y;
  const std::int64_t x = static_cast<std::int64_t>(at % static_cast<std::size_t>(w)) + offset.x;
  if (y < 0 || y >= h) return;
  const std::int64_t from = std::max<std::int64_t>(x, 0),
                     to = std::min<std::int64_t>(w, x + static_cast<std::int64_t>(count));
  if (from >= to) return;
  std::copy(source + static_cast<std::size_t>(from - x) * 4,
            source + static_cast<std::size_t>(to - x) * 4,
            out->data() + (static_cast<std::size_t>(y) * w + from) * 4);
});
return canvasOf(out);
}  // namespace zek::psd

void Converter::noteLeftOut(const PsdLayer& layer) {
  if (layer.blendMode != "normal" && layer.blendMode != "pass through")
    report_.push_back(import::normalizedBlend(layerName(layer), layer.blendMode));
  for (const std::string& what : layer.leftOut)
    report_.push_back(import::skippedData(what, layerName(layer)));
}

std::shared_ptr<Bytes> Converter::flatten(const std::vector<PsdLayer>& children) {
  std::shared_ptr<Bytes> buffer;
  for (const PsdLayer& child : children) {
    if (child.hidden) continue;
    noteLeftOut(child);
    ImportBuffer pixels;
    if (child.isGroup) {
      auto group = flatten(child.children);
      if (!group) continue;
      applyMask(*group, 0, 0, doc_.width, doc_.height, child);
      pixels = canvasOf(group);
    } else {
      pixels = layerPicture(child);
      if (!pixels) {
        report_.push_back(import::skippedLayer(layerName(child)));
        continue;
      }
    }
    if (!buffer) buffer = newCanvas();
    if (!buffer) return nullptr;
    compositeOverAt(*buffer, doc_.width, doc_.height, *pixels);
  }
  return buffer;
}

ImportNode Converter::baseNode(const PsdLayer& layer) const {
  ImportNode node;
  node.name = layerName(layer);
  node.visible = !layer.hidden;
  node.opacity = layer.opacity;
  if (layer.color != "none") node.label = labelColorForKey(layer.color);
  return node;
}

std::vector<ImportNode> Converter::layerTree(const std::vector<PsdLayer>& layers) {
  std::vector<ImportNode> out;
  for (const PsdLayer& layer : layers) {
    noteLeftOut(layer);
    ImportNode node = baseNode(layer);
    if (layer.isGroup && layer.mask) {
      report_.push_back(import::flattenedGroup(node.name, static_cast<int>(layer.children.size())));
      if (layer.clipping) report_.push_back(import::clippingIgnored(node.name));
      auto pixels = flatten(layer.children);
      if (!pixels) continue;
      applyMask(*pixels, 0, 0, doc_.width, doc_.height, layer);
      node.rgba = canvasOf(pixels);
    } else if (layer.isGroup) {
      node.clipped = layer.clipping;
      node.collapsed = !layer.opened;
      node.children = layerTree(layer.children);
    } else {
      node.rgba = layerPicture(layer);
      if (!node.rgba) {
        report_.push_back(import::skippedLayer(node.name));
        continue;
      }
      node.clipped = layer.clipping;
    }
    out.push_back(std::move(node));
  }
  return out;
}

}  // namespace zek::psd
