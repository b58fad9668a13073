#include "shell/underlay/underlay_rules.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/json.hpp"

namespace zek {

namespace {

std::optional<double> finite(const Json& params, const char* key) {
  if (!params.is_object()) return std::nullopt;
  const auto it = params.find(key);
  if (it == params.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

bool isTrue(const Json& params, const char* key) {
  if (!params.is_object()) return false;
  const auto it = params.find(key);
  return it != params.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

TurnedSize turnedSize(const FloatWindow& picture) {
  const double w = picture.width(), h = picture.height();
  return picture.orientation.rot % 2 ? TurnedSize{h, w} : TurnedSize{w, h};
}

UnderlayPlacement fitUnderlay(int canvasWidth, int canvasHeight, TurnedSize picture) {
  UnderlayPlacement p;
  if (picture.width <= 0 || picture.height <= 0) return p;
  p.scale = std::min(canvasWidth / picture.width, canvasHeight / picture.height);
  p.x = (canvasWidth - picture.width * p.scale) / 2;
  p.y = (canvasHeight - picture.height * p.scale) / 2;
  return p;
}

UnderlayPlacement agentPlacement(const Json& params, int canvasWidth, int canvasHeight,
                                 int pictureWidth, int pictureHeight) {
  const double w = std::max(1, pictureWidth), h = std::max(1, pictureHeight);
  UnderlayPlacement p;
  const auto scale = finite(params, "scale");
  p.scale = scale && *scale > 0 ? *scale : std::min(canvasWidth / w, canvasHeight / h);
  p.x = finite(params, "x").value_or((canvasWidth - w * p.scale) / 2);
  p.y = finite(params, "y").value_or((canvasHeight - h * p.scale) / 2);
  const auto opacity = finite(params, "opacity");
  p.opacity = opacity ? std::clamp(*opacity, 0.05, 1.0) : 0.5;
  p.above = isTrue(params, "above");
  p.desaturate = isTrue(params, "desaturate");
  p.visible = true;
  return p;
}

std::string agentReferenceName(const Json& params) {
  if (params.is_object()) {
    const auto it = params.find("name");
    if (it != params.end() && it->is_string() && !it->get<std::string>().empty())
      return it->get<std::string>();
  }
  return "reference";
}

Json placementJson(const UnderlayPlacement& p) {
  return {{"x", p.x},
          {"y", p.y},
          {"scale", p.scale},
          {"opacity", p.opacity},
          {"above", p.above},
          {"desaturate", p.desaturate},
          {"visible", p.visible}};
}

Json describedReference(const FloatWindow& picture) {
  return {{"name", picture.name},
          {"imageWidth", picture.width()},
          {"imageHeight", picture.height()},
          {"placed", picture.placed ? placementJson(*picture.placed) : nullptr}};
}

UnderlayRect underlayRect(const FloatWindow& picture) {
  const UnderlayPlacement p = picture.placed.value_or(UnderlayPlacement{});
  const TurnedSize size = turnedSize(picture);
  return {p.x, p.y, size.width * p.scale, size.height * p.scale};
}

UnderlayPatch patchForRect(const FloatWindow& picture, const UnderlayRect& rect) {
  UnderlayPatch patch;
  patch.x = rect.x;
  patch.y = rect.y;
  const double width = turnedSize(picture).width;
  if (width > 0 && rect.w > 0) patch.scale = rect.w / width;
  return patch;
}

}  // namespace zek
