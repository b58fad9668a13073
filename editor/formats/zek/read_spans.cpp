#include <algorithm>
#include <unordered_map>

#include "core/deformer/deformer_params_json.hpp"
#include "core/model/meta.hpp"
#include "core/tween/tween_shape_rules.hpp"
#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "formats/zek/read_parts.hpp"

namespace zek::zekfile {
namespace {

using Motion = decltype(TweenSpan::motion);
using MotionReader = std::optional<Motion> (*)(const Json& entry);

std::optional<Motion> poseOf(const Json& entry) {
  auto params = deformerParamsFromJson(jsonMember(entry, "params"));
  if (!params) return std::nullopt;
  return Motion(std::move(*params));
}

std::optional<Motion> pathOf(const Json& entry) {
  const Json* path = jsonMember(entry, "path");
  if (!path || validateTweenPath(path)) return std::nullopt;
  auto normal = normalizeTweenPath(path);
  if (!normal) return std::nullopt;
  return Motion(std::move(*normal));
}

std::optional<Motion> waveOf(const Json& entry) {
  const Json* wave = jsonMember(entry, "wave");
  if (!wave || validateTweenWave(wave)) return std::nullopt;
  auto normal = normalizeTweenWave(wave);
  if (!normal) return std::nullopt;
  return Motion(std::move(*normal));
}

struct SpanList {
  const char* member;
  MotionReader read;
};

constexpr SpanList kSpanLists[] = {
    {"tweens", poseOf}, {"pathTweens", pathOf}, {"waveTweens", waveOf}};

std::string easingOf(const Json& entry) {
  const std::string* easing = jsonText(jsonMember(entry, "easing"));
  if (easing && std::find(easingNames.begin(), easingNames.end(), *easing) != easingNames.end()) {
    return *easing;
  }
  return "linear";
}

}  // namespace

std::vector<TweenSpan> readSpans(const Json& file, const Document& doc) {
  std::unordered_map<std::string, const Layer*> layers;
  for (const auto& layer : doc.layers) layers.emplace(layer.id, &layer);

  std::vector<TweenSpan> spans;
  for (const auto& list : kSpanLists) {
    const Json* entries = jsonMember(file, list.member);
    if (!entries || !entries->is_array()) continue;
    for (const auto& entry : *entries) {
      auto from = positionIn(jsonMember(entry, "from"), doc.frames.size());
      auto to = positionIn(jsonMember(entry, "to"), doc.frames.size());
      const std::string* layerId = jsonText(jsonMember(entry, "layerId"));
      if (!from || !to || *from == *to || !layerId) continue;
      auto layer = layers.find(*layerId);
      // Generated frames are canvas pictures: a span never drives a group or a terrain grid.
      if (layer == layers.end() || layer->second->kind != LayerKind::Image) continue;
      auto motion = list.read(entry);
      if (!motion) continue;
      // The earlier end is the source, whichever way round the file lists them.
      auto [first, last] = std::minmax(*from, *to);
      spans.push_back({newId("tween"), *layerId, doc.frames[first].id, doc.frames[last].id,
                       easingOf(entry), std::move(*motion)});
    }
  }
  return spans;
}

}  // namespace zek::zekfile
