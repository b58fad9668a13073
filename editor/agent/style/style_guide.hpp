#pragma once
// The style guide of a saved document for agents: the "ZEKSTYLE.md" files of its folder and
// of the folders above it, merged with the nearest file winning, added to the describe payload
// as `style`.
#include <functional>
#include <string>
#include <vector>

#include "agent/router/agent_router.hpp"
#include "agent/style/style_file.hpp"
#include "core/util/json.hpp"

namespace zek {

struct MergedStyle {
  Json rules;  // null when no file has front matter
  std::vector<std::string> canon;
  std::vector<std::string> templates;
};

// Files nearest first. Rules merge from the farthest to the nearest (maps recursively, any
// other value replaced); the path lists are concatenated nearest first without repeats.
MergedStyle mergeStyleGuides(const std::vector<ParsedStyleFile>& files);

// Over is merged into a copy of base: maps in both merge recursively, anything else replaces.
Json deepMergeRules(const Json& base, const Json& over);

// The native command find_style_files: an array of {path, text}, nearest first, or a failure.
using StyleFileFinder =
    std::function<void(const std::string& anchor, std::function<void(Result<Json>)>)>;

// The router's hook: the payload with `style` when style files were found; any failure leaves
// the payload as it is. An unsaved document (no anchor) is not looked up at all.
StyleGuideAttacher makeStyleGuideAttacher(StyleFileFinder find);

}  // namespace zek
