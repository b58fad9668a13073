/*
 * Decides, without widgets or stored state, what the dock and its lists show and accept. Each
 * function works from its arguments alone, and input that does not fit gives an empty or default
 * result, or counts as stale.
 */
#include "panels/dock/dock_rules.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <utility>

#include "core/util/rounding.hpp"
#include "core/util/utf16.hpp"

namespace zek {

std::optional<std::string> nextDockKey(const std::vector<std::string>& before,
                                       const std::vector<std::string>& now,
                                       const std::optional<std::string>& active) {
  if (now.empty()) return std::nullopt;
  // A new key wins even over an active one still present: from layers, slice to layers, selection,
  // slice the answer is selection.
  for (const auto& key : now)
    if (std::find(before.begin(), before.end(), key) == before.end()) return key;
  if (active && std::find(now.begin(), now.end(), *active) != now.end()) return active;
  return now.front();
}

std::vector<std::string> dockKeys(const DockContents& c) {
  std::vector<std::string> keys{"layers"};
  if (c.hasSavedSelections || c.hasLiveSelection) keys.emplace_back("selection");
  if (c.hasSlices) keys.emplace_back("slice");
  if (c.hasDeformers) keys.emplace_back("deformer");
  return keys;
}

bool savedSelectionStale(const MaskSize& mask, int canvasWidth, int canvasHeight) {
  if (canvasWidth <= 0 || canvasHeight <= 0) return true;
  // Widened before multiplying, so a large canvas does not overflow int.
  const auto cells = static_cast<std::size_t>(canvasWidth) * static_cast<std::size_t>(canvasHeight);
  return mask.length != cells || mask.width != canvasWidth || mask.height != canvasHeight;
}

std::string_view selectionLoadMode(bool shift, bool alt) {
  if (shift && alt) return "intersect";
  if (shift) return "add";
  if (alt) return "subtract";
  return "new";
}

ThumbSize maskThumbSize(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // One scale for both sides keeps the proportions, and small masks grow: 60 × 20 gives 30 × 10,
  // 10 × 5 gives 30 × 15. For 1000 × 4 the height comes to 0.12, which the max lifts to 1.
  const double s = std::min(30.0 / w, 30.0 / h);
  return {std::max(1, static_cast<int>(roundHalfUp(w * s))),
          std::max(1, static_cast<int>(roundHalfUp(h * s)))};
}

std::optional<int> sliceFieldValue(std::string_view text) {
  const std::string s = trimSpaces(text);
  if (s.empty()) return std::nullopt;
  std::size_t at = s[0] == '-' ? 1 : 0;
  if (at == s.size()) return std::nullopt;
  long long value = 0;
  for (; at < s.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(s[at]))) return std::nullopt;
    value = value * 10 + (s[at] - '0');
    // Checked after each digit, so a long run of digits stops here before long long could
    // overflow. The sign is applied at the end, so results range from -2147483647 to 2147483647.
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
  }
  return static_cast<int>(s[0] == '-' ? -value : value);
}

std::string_view deformerKindKey(std::string_view kind) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kKinds = {{
      {"rotate", "deform.kindRotate"},
      {"mesh", "tool.mesh"},
      {"bezierMesh", "deform.kindBezier"},
      {"puppet", "tool.puppet"},
      {"freeTransform", "deform.kindFreeTransform"},
  }};
  for (const auto& [k, key] : kKinds)
    if (k == kind) return key;
  return "";
}

}  // namespace zek
