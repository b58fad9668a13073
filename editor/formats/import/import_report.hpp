#pragma once
// The failures and report entries of the importers, in one place.
#include <string>

#include "formats/import/import_result.hpp"

namespace zek::import {

inline constexpr const char* kParseFailed = "parseFailed";
inline constexpr const char* kUnsupportedFormat = "unsupportedFormat";
inline constexpr const char* kNoComposite = "noComposite";
inline constexpr const char* kTooManyColors = "tooManyColors";

ImportResult failed(const char* error, std::optional<std::string> detail = std::nullopt);
ImportResult parseFailed(std::string detail);
ImportResult tooManyColors(int colorCount);

// Report entries {kind, …}.
nlohmann::ordered_json normalizedBlend(const std::string& name, const std::string& blendMode);
nlohmann::ordered_json skippedLayer(const std::string& name);
nlohmann::ordered_json flattenedGroup(const std::string& name, int childCount);
nlohmann::ordered_json clippingIgnored(const std::string& name);
nlohmann::ordered_json frameOpacityDropped(const std::string& name);
nlohmann::ordered_json foldedAnimation(const std::string& name, int layerCount);
// what: "tilemap", "iccProfile", "tagRepeat", "userData", "externalFile", "celOpacity".
nlohmann::ordered_json skippedData(const std::string& what);
nlohmann::ordered_json sliceKeysDropped(const std::string& name);
nlohmann::ordered_json normalizedTagDirection(const std::string& name);
nlohmann::ordered_json quantized(int fromColors, int toColors);
nlohmann::ordered_json clampedOpacity(const std::string& name, double from);

}  // namespace zek::import
