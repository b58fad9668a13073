#include "formats/zek/read_support.hpp"

#include <algorithm>
#include <unordered_set>

#include "core/color/color_value.hpp"
#include "core/deformer/deformer_params_json.hpp"
#include "core/model/cels.hpp"
#include "core/model/meta.hpp"
#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/file_messages.hpp"

namespace zek::zekfile {

namespace msg = file_messages;

Result<CanvasSize> readCanvasSize(const Json& file) {
  const Json* width = jsonMember(file, "width");
  const Json* height = jsonMember(file, "height");
  auto w = jsonIntegerIn(width, 1, kMaxFileCanvasSide);
  auto h = jsonIntegerIn(height, 1, kMaxFileCanvasSide);
  if (!w || !h) return fail(msg::badSize(width, height));
  return CanvasSize{static_cast<int>(*w), static_cast<int>(*h)};
}

Status checkPlannedPixels(const Document& doc) {
  const PlannedPixels planned = plannedPixels(doc);
  if (planned.bytes <= kMaxDocumentPixelBytes) return {};
  return fail(msg::plansTooManyPixels(planned.bytes, planned.layers, planned.frames, planned.width,
                                      planned.height));
}

Result<const Json*> requiredList(const Json& file, const char* name) {
  const Json* list = jsonMember(file, name);
  if (!list || !list->is_array()) return fail(msg::notAList(name));
  return list;
}

std::optional<std::size_t> positionIn(const Json* value, std::size_t count) {
  if (count == 0) return std::nullopt;
  auto position = jsonIntegerIn(value, 0, static_cast<std::int64_t>(count) - 1);
  if (!position) return std::nullopt;
  return static_cast<std::size_t>(*position);
}

Result<std::vector<ColorValue>> readPaletteColors(const Json& list) {
  if (list.size() > static_cast<std::size_t>(kMaxPaletteColors)) {
    return fail(msg::tooManyColors(list.size()));
  }
  std::vector<ColorValue> colors;
  colors.reserve(std::max<std::size_t>(list.size(), 1));
  for (const auto& entry : list) {
    const std::string* text = jsonText(&entry);
    if (!text) return fail(msg::badColor(colors.size()));
    colors.push_back(parseHexColor(*text));
  }
  if (colors.empty()) colors.push_back(0);
  colors[0] = 0;
  return colors;
}

Result<std::vector<Frame>> readFrames(const Json& list) {
  std::vector<Frame> frames;
  frames.reserve(std::max<std::size_t>(list.size(), 1));
  for (const auto& entry : list) {
    Frame frame{newId("frame"), 100};
    const Json* duration = jsonMember(entry, "durationMs");
    if (duration && duration->is_number()) {
      double ms = duration->get<double>();
      if (!(ms >= 0 && ms <= kMaxFileFrameMs))
        return fail(msg::badDuration(frames.size(), duration));
      frame.durationMs = ms;
    }
    frames.push_back(std::move(frame));
  }
  if (frames.empty()) frames.push_back({newId("frame"), 100});
  return frames;
}

Layer readBaseLayer(const Json& entry) {
  Layer layer;
  const std::string* id = jsonText(jsonMember(entry, "id"));
  layer.id = id && !id->empty() ? *id : newId("layer");
  if (const std::string* name = jsonText(jsonMember(entry, "name"))) layer.name = *name;
  const Json* visible = jsonMember(entry, "visible");
  layer.visible = !visible || isJsonTruthy(visible);
  const Json* opacity = jsonMember(entry, "opacity");
  if (isFiniteNumber(opacity)) layer.opacity = std::clamp(opacity->get<double>(), 0.1, 1.0);
  return layer;
}

Status checkUniqueLayerIds(const std::vector<Layer>& layers) {
  std::unordered_set<std::string> seen;
  for (const auto& layer : layers) {
    if (!seen.insert(layer.id).second) return fail(msg::duplicateLayer(layer.id));
  }
  return {};
}

std::vector<Deformer> readDeformers(const Json* list) {
  std::vector<Deformer> deformers;
  if (!list || !list->is_array()) return deformers;
  for (const auto& entry : *list) {
    auto params = deformerParamsFromJson(jsonMember(entry, "params"));
    if (!params) continue;
    const std::string* id = jsonText(jsonMember(entry, "id"));
    const std::string* name = jsonText(jsonMember(entry, "name"));
    deformers.push_back(
        {id && !id->empty() ? *id : newId("deformer"), name ? *name : "", std::move(*params)});
  }
  return deformers;
}

DocumentMeta readMeta(const Json* meta) {
  DocumentMeta out;
  auto pick = [&](const char* name, const auto& choices) -> std::optional<std::string> {
    const std::string* text = jsonText(jsonMember(meta, name));
    if (!text || std::find(choices.begin(), choices.end(), *text) == choices.end()) return {};
    return *text;
  };
  out.perspective = pick("perspective", docPerspectives);
  out.role = pick("role", docRoles);
  if (auto size = jsonIntegerIn(jsonMember(meta, "baseSize"), kMinBaseSize, kMaxBaseSize)) {
    out.baseSize = static_cast<double>(*size);
  }
  return out;
}

Result<IndexBuffer> decodeCelImage(const Json& image, std::size_t index, std::size_t length) {
  const std::string* text = jsonText(&image);
  if (!text) return fail(msg::badImage(index));
  return decodeCelImage(std::string_view(*text), index, length);
}

Result<IndexBuffer> decodeCelImage(std::string_view image, std::size_t index, std::size_t length) {
  auto bytes = decodeImage(image, length);
  if (!bytes) return fail(msg::badImage(index));
  return std::make_shared<Bytes>(std::move(*bytes));
}

}  // namespace zek::zekfile
