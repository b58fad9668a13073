// A Photoshop layer tree as an import tree.

#include "formats/psd/psd_convert.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/model/labels.hpp"
#include "core/util/rounding.hpp"
#include "formats/import/import_report.hpp"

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
  const std::vector<int>& order = !animations.empty() && !animations[0].empty() ? animations[0] : listed;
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
  const std::uint64_t size = std::uint64_t{static_cast<std::uint32_t>(doc_.width)} * static_cast<std::uint32_t>(doc_.height) * 4;
  if (!budget_.take(size)) {
    overBudget_ = true;
    return nullptr;
  }
  return std::make_shared<Bytes>(static_cast<std::size_t>(size), 0);
}

std::shared_ptr<Bytes> Converter::canvasRgba(const PsdLayer& layer) {
  if (!layer.image || layer.image->empty()) return nullptr;
  const PsdImage& image = *layer.image;
  auto out = newCanvas();
  if (!out) return nullptr;
  const int x0 = std::max(0, image.left), x1 = std::min(doc_.width, image.left + image.width);
  const int y0 = std::max(0, image.top), y1 = std::min(doc_.height, image.top + image.height);
  for (int y = y0; y < y1; ++y) {
    if (x0 >= x1) break;
    const std::uint8_t* from = image.rgba.data() + (static_cast<std::size_t>(y - image.top) * image.width + (x0 - image.left)) * 4;
    std::copy(from, from + static_cast<std::size_t>(x1 - x0) * 4,
              out->data() + (static_cast<std::size_t>(y) * doc_.width + x0) * 4);
  }
  return out;
}

void Converter::applyMask(Bytes& rgba, const PsdLayer& layer) const {
  if (!layer.mask || layer.mask->disabled) return;
  const PsdMask& m = *layer.mask;
  for (int y = 0; y < doc_.height; ++y) {
    for (int x = 0; x < doc_.width; ++x) {
      std::uint8_t& alpha = rgba[(static_cast<std::size_t>(y) * doc_.width + x) * 4 + 3];
      if (alpha == 0) continue;
      const int mx = x - m.left, my = y - m.top;
      const bool inside = mx >= 0 && my >= 0 && mx < m.width && my < m.height &&
                          m.values.size() >= static_cast<std::size_t>(m.width) * m.height;
      const int value = inside ? m.values[static_cast<std::size_t>(my) * m.width + mx] : m.defaultColor;
      alpha = static_cast<std::uint8_t>((alpha * value * 2 + 255) / 510);
    }
  }
}

std::shared_ptr<Bytes> Converter::offsetCopy(const Bytes& rgba, PsdOffset offset) {
  auto out = newCanvas();
  if (!out) return nullptr;
  const int w = doc_.width, h = doc_.height;
  const int x0 = std::max(0, offset.x), x1 = std::min(w, w + offset.x);
  for (int y = std::max(0, offset.y); y < std::min(h, h + offset.y); ++y) {
    if (x0 >= x1) break;
    const std::uint8_t* from = rgba.data() + (static_cast<std::size_t>(y - offset.y) * w + (x0 - offset.x)) * 4;
    std::copy(from, from + static_cast<std::size_t>(x1 - x0) * 4, out->data() + (static_cast<std::size_t>(y) * w + x0) * 4);
  }
  return out;
}

void Converter::checkBlend(const PsdLayer& layer) {
  if (layer.blendMode != "normal" && layer.blendMode != "pass through")
    report_.push_back(import::normalizedBlend(layerName(layer), layer.blendMode));
}

std::shared_ptr<Bytes> Converter::flatten(const std::vector<PsdLayer>& children) {
  std::shared_ptr<Bytes> buffer;
  for (const PsdLayer& child : children) {
    if (child.hidden) continue;
    checkBlend(child);
    std::shared_ptr<Bytes> pixels;
    if (child.isGroup) {
      pixels = flatten(child.children);
      if (pixels) applyMask(*pixels, child);
    } else {
      pixels = canvasRgba(child);
      if (!pixels) {
        if (!overBudget_) report_.push_back(import::skippedLayer(layerName(child)));
        continue;
      }
      applyMask(*pixels, child);
    }
    if (!pixels) continue;
    if (!buffer) buffer = newCanvas();
    if (!buffer) return nullptr;
    compositeOver(*buffer, *pixels);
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
    checkBlend(layer);
    ImportNode node = baseNode(layer);
    if (layer.isGroup && layer.mask) {
      report_.push_back(import::flattenedGroup(node.name, static_cast<int>(layer.children.size())));
      if (layer.clipping) report_.push_back(import::clippingIgnored(node.name));
      auto pixels = flatten(layer.children);
      if (!pixels) continue;
      applyMask(*pixels, layer);
      node.rgba = pixels;
    } else if (layer.isGroup) {
      node.clipped = layer.clipping;
      node.collapsed = !layer.opened;
      node.children = layerTree(layer.children);
    } else {
      auto pixels = canvasRgba(layer);
      if (!pixels) {
        if (!overBudget_) report_.push_back(import::skippedLayer(node.name));
        continue;
      }
      applyMask(*pixels, layer);
      node.clipped = layer.clipping;
      node.rgba = pixels;
    }
    out.push_back(std::move(node));
  }
  return out;
}

}  // namespace zek::psd
