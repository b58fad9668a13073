#pragma once
// The failures and report entries of the importers, in one place.
#include <string>

#include "core/util/json.hpp"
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
Json normalizedBlend(const std::string& name, const std::string& blendMode);
Json skippedLayer(const std::string& name);
Json flattenedGroup(const std::string& name, int childCount);
Json clippingIgnored(const std::string& name);
Json frameOpacityDropped(const std::string& name);
Json foldedAnimation(const std::string& name, int layerCount);
// what: "tilemap", "iccProfile", "tagRepeat", "userData", "externalFile", "celOpacity".
Json skippedData(const std::string& what);
// Data of one layer (PSD import): "layerEffects", "vectorMask", "maskFeather", "fillOpacity",
// "artboard".
Json skippedData(const std::string& what, const std::string& name);
Json sliceKeysDropped(const std::string& name);
Json normalizedTagDirection(const std::string& name);
Json quantized(int fromColors, int toColors);
Json clampedOpacity(const std::string& name, double from);

}  // namespace zek::import
