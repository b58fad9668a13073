/*
 * Finds session texts in two steps, from a deformer kind to its string-table key and from that key
 * to English, through two small constant tables searched in order.
 */
#include "controller/transform/session_texts.hpp"

#include <array>
#include <utility>

namespace zek {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

constexpr std::array<Row, 5> kKindLabels{{
    {"rotate", "deform.kindRotate"},
    {"mesh", "tool.mesh"},
    {"bezierMesh", "deform.kindBezier"},
    {"puppet", "tool.puppet"},
    {"freeTransform", "deform.kindFreeTransform"},
}};

// Each key used in kKindLabels needs a row here; without one, englishSessionText would answer the
// raw key.
constexpr std::array<Row, 6> kEnglish{{
    {"deform.kindRotate", "Rotate"},
    {"tool.mesh", "Mesh"},
    {"deform.kindBezier", "B\xC3\xA9zier"},
    {"tool.puppet", "Puppet"},
    {"deform.kindFreeTransform", "Free Transform"},
    {kNoWarpSessionKey, "No active transform session"},
}};

std::string_view lookup(const auto& table, std::string_view key, std::string_view fallback) {
  for (const auto& [k, v] : table)
    if (k == key) return v;
  return fallback;
}

}  // namespace

std::string_view deformerKindLabelKey(std::string_view kind) {
  return lookup(kKindLabels, kind, {});
}

std::string_view englishSessionText(std::string_view key) {
  // The key doubles as the fallback, so for an unknown key the answer views the caller's own
  // characters and must not outlive them.
  return lookup(kEnglish, key, key);
}

}  // namespace zek
