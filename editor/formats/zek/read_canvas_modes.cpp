#include "core/symmetry/compiled_symmetry.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/wrap.hpp"
#include "formats/zek/read_parts.hpp"

namespace zek::zekfile {

std::optional<Symmetry> readSymmetry(const Json* symmetry, int width, int height) {
  auto ax2 = jsonIntegerIn(jsonMember(symmetry, "ax2"), 0, 2 * std::int64_t{width});
  auto by2 = jsonIntegerIn(jsonMember(symmetry, "by2"), 0, 2 * std::int64_t{height});
  const Json* mirrors = jsonMember(symmetry, "mirrors");
  if (!ax2 || !by2 || !mirrors || !mirrors->is_array()) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& m : *mirrors) {
    if (m.is_string()) names.push_back(m.get<std::string>());
  }
  return Symmetry{static_cast<int>(*ax2), static_cast<int>(*by2), canonicalMirrors(names)};
}

std::optional<std::string> readTile(const Json* tile) {
  const std::string* text = jsonText(tile);
  if (!text || !isTileMode(*text)) return std::nullopt;
  return *text;
}

}  // namespace zek::zekfile
