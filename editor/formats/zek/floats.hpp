#pragma once
// The tab's floating windows as the document file keeps them (member `floats`):
// live previews of a tab ("doc") and reference pictures ("image").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/util/json.hpp"
#include "core/view/underlay_placement.hpp"

namespace zek {

// A reference picture placed on the canvas.
using FloatPlacement = UnderlayPlacement;

struct FileFloat {
  enum class Kind { Doc, Image };
  Kind kind = Kind::Doc;
  double x = 0, y = 0, zoom = 1;
  bool pinned = false;
  int rot = 0;  // quarter turns 0–3
  bool flipH = false, flipV = false;
  // Doc: the frame position, the variant shown (absent: not set; a null inner
  // value: the base colours) and whether it is tiled.
  std::int64_t frameIdx = 0;
  std::optional<std::optional<std::string>> variantId;
  std::optional<bool> tiled;
  // Image: the name, smoothing, the PNG file as Base64 and the placement.
  std::string name;
  bool smooth = true;
  std::string png;
  std::optional<FloatPlacement> placed;
  friend bool operator==(const FileFloat&, const FileFloat&) = default;
};

// The valid entries of the file's `floats` (empty when it is not a list).
std::vector<FileFloat> readFloats(const Json& file);
// The `floats` member, in list order.
Json writeFloats(const std::vector<FileFloat>& floats);

}  // namespace zek
