#include "formats/zek/floats.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"

namespace zek {

namespace {

// The largest frame position kept; the window clamps it to the frames it finds.
constexpr double kMaxFrameIdx = 2147483647;

std::optional<FloatPlacement> readPlacement(const Json* placed) {
  const Json* x = jsonMember(placed, "x");
  const Json* y = jsonMember(placed, "y");
  const Json* scale = jsonMember(placed, "scale");
  if (!isFiniteNumber(x) || !isFiniteNumber(y) || !isFiniteNumber(scale) ||
      !(scale->get<double>() > 0)) {
    return std::nullopt;
  }
  FloatPlacement out{x->get<double>(), y->get<double>(), scale->get<double>()};
  const Json* opacity = jsonMember(placed, "opacity");
  out.opacity = isFiniteNumber(opacity) ? std::clamp(opacity->get<double>(), 0.05, 1.0) : 0.5;
  out.above = isJsonTrue(jsonMember(placed, "above"));
  out.desaturate = isJsonTrue(jsonMember(placed, "desaturate"));
  const Json* visible = jsonMember(placed, "visible");
  out.visible = !(visible && visible->is_boolean() && !visible->get<bool>());
  return out;
}

std::optional<FileFloat> readFloat(const Json& entry) {
  const Json* x = jsonMember(entry, "x");
  const Json* y = jsonMember(entry, "y");
  const Json* zoom = jsonMember(entry, "zoom");
  if (!isFiniteNumber(x) || !isFiniteNumber(y) || !isFiniteNumber(zoom) ||
      !(zoom->get<double>() > 0)) {
    return std::nullopt;
  }
  FileFloat out;
  out.x = x->get<double>();
  out.y = y->get<double>();
  out.zoom = zoom->get<double>();
  out.pinned = isJsonTrue(jsonMember(entry, "pinned"));
  out.flipH = isJsonTrue(jsonMember(entry, "flipH"));
  out.flipV = isJsonTrue(jsonMember(entry, "flipV"));
  auto rot = jsonIntegerIn(jsonMember(entry, "rot"), 1, 3);
  out.rot = rot ? static_cast<int>(*rot) : 0;
  const Json* kind = jsonMember(entry, "kind");
  if (isJsonText(kind, "doc")) {
    const Json* frame = jsonMember(entry, "frameIdx");
    if (isFiniteNumber(frame)) {
      out.frameIdx = static_cast<std::int64_t>(
          std::clamp(std::floor(frame->get<double>()), 0.0, kMaxFrameIdx));
    }
    const Json* variant = jsonMember(entry, "variantId");
    if (variant && variant->is_string()) out.variantId = variant->get<std::string>();
    if (variant && variant->is_null()) out.variantId = std::optional<std::string>();
    const Json* tiled = jsonMember(entry, "tiled");
    if (tiled && tiled->is_boolean()) out.tiled = tiled->get<bool>();
    return out;
  }
  const std::string* png = jsonText(jsonMember(entry, "png"));
  if (!isJsonText(kind, "image") || !png || png->empty()) return std::nullopt;
  out.kind = FileFloat::Kind::Image;
  const std::string* name = jsonText(jsonMember(entry, "name"));
  out.name = name ? *name : "image";
  const Json* smooth = jsonMember(entry, "smooth");
  out.smooth = !(smooth && smooth->is_boolean() && !smooth->get<bool>());
  out.png = *png;
  out.placed = readPlacement(jsonMember(entry, "placed"));
  return out;
}

}  // namespace

std::vector<FileFloat> readFloats(const Json& file) {
  std::vector<FileFloat> floats;
  const Json* list = jsonMember(file, "floats");
  if (!list || !list->is_array()) return floats;
  for (const auto& entry : *list) {
    if (auto f = readFloat(entry)) floats.push_back(std::move(*f));
  }
  return floats;
}

Json writeFloats(const std::vector<FileFloat>& floats) {
  Json list = Json::array();
  for (const auto& f : floats) {
    bool doc = f.kind == FileFloat::Kind::Doc;
    Json out{{"kind", doc ? "doc" : "image"},
             {"x", f.x},
             {"y", f.y},
             {"zoom", f.zoom},
             {"pinned", f.pinned},
             {"rot", f.rot},
             {"flipH", f.flipH},
             {"flipV", f.flipV}};
    if (doc) {
      out["frameIdx"] = f.frameIdx;
      if (f.variantId) out["variantId"] = *f.variantId ? Json(**f.variantId) : Json(nullptr);
      if (f.tiled) out["tiled"] = *f.tiled;
    } else {
      out["name"] = f.name;
      out["smooth"] = f.smooth;
      out["png"] = f.png;
      if (f.placed) {
        const FloatPlacement& p = *f.placed;
        out["placed"] = Json{{"x", p.x},
                             {"y", p.y},
                             {"scale", p.scale},
                             {"opacity", p.opacity},
                             {"above", p.above},
                             {"desaturate", p.desaturate},
                             {"visible", p.visible}};
      }
    }
    list.push_back(std::move(out));
  }
  return list;
}

}  // namespace zek
