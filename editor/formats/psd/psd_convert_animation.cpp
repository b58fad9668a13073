// The timeline's side of the Photoshop conversion: per-frame layer states, the animated tree
// and the folding of layers that take turns.

#include <algorithm>
#include <map>

#include "formats/import/import_report.hpp"
#include "formats/psd/psd_convert.hpp"

namespace zek::psd {

std::vector<Converter::FrameState> Converter::frameStates(const PsdLayer& layer,
                                                          const Timeline& timeline) {
  std::map<int, std::size_t> position;
  for (std::size_t i = 0; i < timeline.frameIds.size(); ++i)
    position.emplace(timeline.frameIds[i], i);
  std::vector<FrameState> states(timeline.frameIds.size(), FrameState{!layer.hidden, std::nullopt});
  FrameState running{!layer.hidden, std::nullopt};
  bool opacityNoted = false;
  for (const PsdFrameState& entry : layer.frameStates) {
    if (entry.enable) running.visible = *entry.enable;
    if (entry.offset) running.offset = *entry.offset == PsdOffset{} ? std::nullopt : entry.offset;
    if (entry.opacity && *entry.opacity < 1 && !opacityNoted) {
      opacityNoted = true;
      report_.push_back(import::frameOpacityDropped(layer.name.empty() ? "Layer" : layer.name));
    }
    for (int id : entry.frames)
      if (auto it = position.find(id); it != position.end()) states[it->second] = running;
  }
  return states;
}

std::vector<ImportNode> Converter::animatedLayerTree(const std::vector<PsdLayer>& layers,
                                                     const Timeline& timeline) {
  return animated(layers, timeline, std::vector<bool>(timeline.frameIds.size(), true));
}

std::vector<ImportNode> Converter::animated(const std::vector<PsdLayer>& layers,
                                            const Timeline& timeline,
                                            const std::vector<bool>& parentVisible) {
  std::vector<ImportNode> out;
  const std::size_t frames = timeline.frameIds.size();
  for (const PsdLayer& layer : layers) {
    noteLeftOut(layer);
    ImportNode node = baseNode(layer);
    const auto states = frameStates(layer, timeline);
    std::vector<bool> visible(frames);
    for (std::size_t f = 0; f < frames; ++f) visible[f] = states[f].visible && parentVisible[f];
    const bool anyVisible = std::find(visible.begin(), visible.end(), true) != visible.end();
    // Nothing is dropped because no frame shows it: what no frame shows is kept as a hidden
    // layer (or group) with its pixels in every frame, its children judged by their own states.
    if (!anyVisible) std::fill(visible.begin(), visible.end(), true);
    node.visible = anyVisible;
    if (layer.isGroup && layer.mask) {
      if (layer.clipping) report_.push_back(import::clippingIgnored(node.name));
      report_.push_back(import::flattenedGroup(node.name, static_cast<int>(layer.children.size())));
      auto group = flatten(layer.children);
      if (!group) continue;
      applyMask(*group, 0, 0, doc_.width, doc_.height, layer);
      const ImportBuffer pixels = canvasOf(group);
      node.rgba = pixels;
      node.rgbaFrames.emplace();
      for (std::size_t f = 0; f < frames; ++f)
        node.rgbaFrames->push_back(visible[f] ? pixels : nullptr);
    } else if (layer.isGroup) {
      node.clipped = layer.clipping;
      node.collapsed = !layer.opened;
      node.children = animated(layer.children, timeline, visible);
    } else {
      const ImportBuffer pixels = layerPicture(layer);
      if (!pixels) {
        report_.push_back(import::skippedLayer(node.name));
        continue;
      }
      std::vector<std::pair<PsdOffset, ImportBuffer>> shifted;  // one copy per distinct offset
      node.rgbaFrames.emplace();
      for (std::size_t f = 0; f < frames; ++f) {
        ImportBuffer buffer;
        if (visible[f] && !states[f].offset) {
          buffer = pixels;
        } else if (visible[f]) {
          const PsdOffset offset = *states[f].offset;
          auto it = std::find_if(shifted.begin(), shifted.end(),
                                 [&](const auto& s) { return s.first == offset; });
          if (it == shifted.end())
            it = shifted.insert(shifted.end(), {offset, offsetCopy(*pixels, offset)});
          buffer = it->second;
        }
        node.rgbaFrames->push_back(buffer);
      }
      node.clipped = layer.clipping;
      node.rgba = pixels;
    }
    out.push_back(std::move(node));
  }
  return out;
}

namespace {

// A layer that takes turns: its pictures per frame, shown. A hidden one keeps its place.
bool hasFrames(const ImportNode& node) {
  return !node.isGroup() && node.rgbaFrames.has_value() && node.visible;
}

void endRun(std::vector<ImportNode>& run, std::vector<ImportNode>& out, ImportReport& report) {
  if (run.size() == 1) out.push_back(std::move(run.front()));
  if (run.size() >= 2) {
    const ImportNode& first = run.front();
    ImportNode merged;
    merged.name = first.name;
    merged.opacity = first.opacity;
    merged.visible = true;
    merged.clipped = first.clipped;
    merged.rgba = first.rgba;
    for (const ImportNode& member : run)
      if (member.label) {
        merged.label = member.label;
        break;
      }
    std::size_t frames = 0;
    for (const ImportNode& member : run) frames = std::max(frames, member.rgbaFrames->size());
    merged.rgbaFrames = std::vector<ImportBuffer>(frames);
    for (std::size_t f = 0; f < frames; ++f)
      for (const ImportNode& member : run)
        if (f < member.rgbaFrames->size() && (*member.rgbaFrames)[f]) {
          (*merged.rgbaFrames)[f] = (*member.rgbaFrames)[f];
          break;
        }
    report.push_back(import::foldedAnimation(merged.name, static_cast<int>(run.size())));
    out.push_back(std::move(merged));
  }
  run.clear();
}

bool fitsRun(const ImportNode& node, const std::vector<ImportNode>& run) {
  if (run.empty()) return true;
  if (node.opacity != run.front().opacity || node.clipped != run.front().clipped) return false;
  for (std::size_t f = 0; f < node.rgbaFrames->size(); ++f) {
    if (!(*node.rgbaFrames)[f]) continue;
    for (const ImportNode& member : run)
      if (f < member.rgbaFrames->size() && (*member.rgbaFrames)[f]) return false;
  }
  return true;
}

}  // namespace

std::vector<ImportNode> foldExclusiveLayers(std::vector<ImportNode> nodes, ImportReport& report) {
  std::vector<ImportNode> out, run;
  for (ImportNode& node : nodes) {
    if (!hasFrames(node)) {
      endRun(run, out, report);
      if (node.isGroup()) node.children = foldExclusiveLayers(std::move(*node.children), report);
      out.push_back(std::move(node));
      continue;
    }
    if (!fitsRun(node, run)) endRun(run, out, report);
    run.push_back(std::move(node));
  }
  endRun(run, out, report);
  return out;
}

}  // namespace zek::psd
