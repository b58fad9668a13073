#include <unordered_map>

#include "core/deformer/deformer_params_json.hpp"
#include "core/selection/mask_rle.hpp"
#include "core/tween/tween_shape_rules.hpp"
#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/write_parts.hpp"

namespace zek {

namespace {

using Positions = std::unordered_map<std::string, std::size_t>;

template <class List>
Positions positionsOf(const List& list) {
  Positions out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace(list[i].id, i);
  return out;
}

const std::size_t* find(const Positions& positions, const std::string& id) {
  auto it = positions.find(id);
  return it == positions.end() ? nullptr : &it->second;
}

void writeCels(const Document& doc, const Positions& layers, const Positions& frames, Json& file) {
  Json images = Json::array();
  Json cels = Json::array();
  std::unordered_map<std::string, std::size_t> imageAt;
  for (const auto& [key, cel] : doc.cels) {
    const std::size_t* layer = find(layers, cel.layerId);
    const std::size_t* frame = find(frames, cel.frameId);
    if (!layer || !frame) continue;
    auto [it, fresh] = imageAt.try_emplace(cel.imageId, images.size());
    if (fresh) images.push_back(cel.pixels ? bytesToBase64(*cel.pixels) : std::string());
    cels.push_back(Json{{"layer", *layer}, {"frame", *frame}, {"image", it->second}});
  }
  file["images"] = std::move(images);
  file["cels"] = std::move(cels);
}

void writeSpans(const Document& doc, const Positions& layers, const Positions& frames, Json& file) {
  Json poses = Json::array(), paths = Json::array(), waves = Json::array();
  for (const auto& span : doc.tweens) {
    const std::size_t* from = find(frames, span.fromFrameId);
    const std::size_t* to = find(frames, span.toFrameId);
    if (!find(layers, span.layerId) || !from || !to) continue;
    Json entry{{"layerId", span.layerId}, {"from", *from}, {"to", *to}};
    Json* list = &poses;
    if (const TweenPath* path = spanPath(span)) {
      entry["path"] = tweenPathToJson(*path);
      list = &paths;
    } else if (const TweenWave* wave = spanWave(span)) {
      entry["wave"] = tweenWaveToJson(*wave);
      list = &waves;
    } else {
      entry["params"] = deformerParamsToJson(*spanParams(span));
    }
    entry["easing"] = span.easing;
    list->push_back(std::move(entry));
  }
  if (!poses.empty()) file["tweens"] = std::move(poses);
  if (!paths.empty()) file["pathTweens"] = std::move(paths);
  if (!waves.empty()) file["waveTweens"] = std::move(waves);
}

void writeTags(const Document& doc, const Positions& frames, Json& file) {
  Json tags = Json::array();
  for (const auto& tag : doc.tags) {
    const std::size_t* from = find(frames, tag.fromFrameId);
    const std::size_t* to = find(frames, tag.toFrameId);
    if (!from || !to) continue;
    tags.push_back(Json{{"name", tag.name},
                        {"from", *from},
                        {"to", *to},
                        {"direction", tag.direction},
                        {"color", tag.color}});
  }
  if (!tags.empty()) file["tags"] = std::move(tags);
}

void writeCollections(const Document& doc, Json& file) {
  Json ramps = Json::array();
  for (const auto& ramp : doc.ramps) {
    Json entry{{"name", ramp.name}, {"indices", ramp.indices}};
    if (ramp.cycle) {
      entry["cycle"] = Json{{"stepMs", ramp.cycle->stepMs},
                            {"direction", ramp.cycle->direction},
                            {"enabled", ramp.cycle->enabled}};
    }
    ramps.push_back(std::move(entry));
  }
  if (!ramps.empty()) file["ramps"] = std::move(ramps);

  Json slices = Json::array();
  for (const auto& s : doc.slices) {
    Json entry{{"name", s.name}, {"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h}};
    if (!s.exported) entry["export"] = false;
    slices.push_back(std::move(entry));
  }
  if (!slices.empty()) file["slices"] = std::move(slices);

  Json selections = Json::array();
  for (const auto& sel : doc.selections) {
    selections.push_back(Json{{"name", sel.name}, {"rle", encodeMaskRle(sel.mask)}});
  }
  if (!selections.empty()) file["selections"] = std::move(selections);
}

}  // namespace

Json writeDocumentFile(const Document& doc) {
  bool terrain = false;
  for (const auto& layer : doc.layers) terrain = terrain || isTerrain(layer);
  const Positions layers = positionsOf(doc.layers);
  const Positions frames = positionsOf(doc.frames);

  Json file = Json::object();
  file["version"] = terrain ? 5 : 4;
  file["width"] = doc.width;
  file["height"] = doc.height;
  file["meta"] = zekfile::writeMeta(doc.meta);
  zekfile::writePalette(doc.palette, file);
  Json frameList = Json::array();
  for (const auto& frame : doc.frames) frameList.push_back(Json{{"durationMs", frame.durationMs}});
  file["frames"] = std::move(frameList);
  Json layerList = Json::array();
  for (const auto& layer : doc.layers) layerList.push_back(zekfile::writeLayer(layer));
  file["layers"] = std::move(layerList);
  writeCels(doc, layers, frames, file);
  Json deformers = Json::array();
  for (const auto& d : doc.deformers) {
    deformers.push_back(
        Json{{"id", d.id}, {"name", d.name}, {"params", deformerParamsToJson(d.params)}});
  }
  file["deformers"] = std::move(deformers);
  writeSpans(doc, layers, frames, file);
  writeTags(doc, frames, file);
  writeCollections(doc, file);
  if (doc.symmetry) {
    file["symmetry"] = Json{
        {"ax2", doc.symmetry->ax2}, {"by2", doc.symmetry->by2}, {"mirrors", doc.symmetry->mirrors}};
  }
  if (doc.tile) file["tile"] = *doc.tile;
  return file;
}

}  // namespace zek
