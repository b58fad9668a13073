#include "formats/import/import_report.hpp"
#include "core/util/json.hpp"

namespace zek::import {

namespace {

Json named(const char* kind, const std::string& name) {
  return {{"kind", kind}, {"name", name}};
}

}  // namespace

ImportResult failed(const char* error, std::optional<std::string> detail) {
  ImportResult result;
  result.error = error;
  result.detail = std::move(detail);
  return result;
}

ImportResult parseFailed(std::string detail) {
  return failed(kParseFailed, std::move(detail));
}

ImportResult tooManyColors(int colorCount) {
  ImportResult result = failed(kTooManyColors);
  result.colorCount = colorCount;
  return result;
}

Json normalizedBlend(const std::string& name, const std::string& blendMode) {
  auto entry = named("normalizedBlend", name);
  entry["blendMode"] = blendMode;
  return entry;
}
Json skippedLayer(const std::string& name) {
  return named("skippedLayer", name);
}
Json flattenedGroup(const std::string& name, int childCount) {
  auto entry = named("flattenedGroup", name);
  entry["childCount"] = childCount;
  return entry;
}
Json clippingIgnored(const std::string& name) {
  return named("clippingIgnored", name);
}
Json frameOpacityDropped(const std::string& name) {
  return named("frameOpacityDropped", name);
}
Json foldedAnimation(const std::string& name, int layerCount) {
  auto entry = named("foldedAnimation", name);
  entry["layerCount"] = layerCount;
  return entry;
}
Json skippedData(const std::string& what) {
  return {{"kind", "skippedData"}, {"what", what}};
}
Json skippedData(const std::string& what, const std::string& name) {
  return {{"kind", "skippedData"}, {"what", what}, {"name", name}};
}
Json sliceKeysDropped(const std::string& name) {
  return named("sliceKeysDropped", name);
}
Json normalizedTagDirection(const std::string& name) {
  return named("normalizedTagDirection", name);
}
Json quantized(int fromColors, int toColors) {
  return {{"kind", "quantized"}, {"fromColors", fromColors}, {"toColors", toColors}};
}
Json clampedOpacity(const std::string& name, double from) {
  auto entry = named("clampedOpacity", name);
  entry["from"] = from;
  return entry;
}

}  // namespace zek::import
