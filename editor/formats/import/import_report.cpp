#include "formats/import/import_report.hpp"

namespace zek::import {

namespace {

nlohmann::ordered_json named(const char* kind, const std::string& name) {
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

nlohmann::ordered_json normalizedBlend(const std::string& name, const std::string& blendMode) {
  auto entry = named("normalizedBlend", name);
  entry["blendMode"] = blendMode;
  return entry;
}
nlohmann::ordered_json skippedLayer(const std::string& name) {
  return named("skippedLayer", name);
}
nlohmann::ordered_json flattenedGroup(const std::string& name, int childCount) {
  auto entry = named("flattenedGroup", name);
  entry["childCount"] = childCount;
  return entry;
}
nlohmann::ordered_json clippingIgnored(const std::string& name) {
  return named("clippingIgnored", name);
}
nlohmann::ordered_json frameOpacityDropped(const std::string& name) {
  return named("frameOpacityDropped", name);
}
nlohmann::ordered_json foldedAnimation(const std::string& name, int layerCount) {
  auto entry = named("foldedAnimation", name);
  entry["layerCount"] = layerCount;
  return entry;
}
nlohmann::ordered_json skippedData(const std::string& what) {
  return {{"kind", "skippedData"}, {"what", what}};
}
nlohmann::ordered_json sliceKeysDropped(const std::string& name) {
  return named("sliceKeysDropped", name);
}
nlohmann::ordered_json normalizedTagDirection(const std::string& name) {
  return named("normalizedTagDirection", name);
}
nlohmann::ordered_json quantized(int fromColors, int toColors) {
  return {{"kind", "quantized"}, {"fromColors", fromColors}, {"toColors", toColors}};
}
nlohmann::ordered_json clampedOpacity(const std::string& name, double from) {
  auto entry = named("clampedOpacity", name);
  entry["from"] = from;
  return entry;
}

}  // namespace zek::import
