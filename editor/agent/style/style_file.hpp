#pragma once
// One style-guide file ("ZEKSTYLE.md"): Markdown whose optional front matter, between two
// "---" lines, holds machine-readable rules in a small YAML subset. `canon` and `templates`
// (documents to imitate and to start from) are taken out of the rules; the other keys are
// kept as parsed, uninterpreted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agent/agent_outcome.hpp"
#include "core/util/json.hpp"

namespace zek {

struct ParsedStyleFile {
  std::optional<Json> rules;  // a map; none without front matter
  std::vector<std::string> canon;
  std::vector<std::string> templates;
  bool hasBody = false;  // some line outside the front matter holds more than white space
};

ParsedStyleFile parseStyleFile(std::string_view text);

// The YAML subset of the front matter (yaml_subset.cpp): maps by indentation, lists of "- "
// items, inline lists, scalars, "#" comments. Lines it cannot read are skipped; values it
// cannot read stay as their text.
Json parseFrontmatter(const std::vector<std::string>& lines);
Json parseYamlValue(std::string_view text);
Json parseYamlScalar(std::string_view text);
std::string stripYamlComment(std::string_view line);

}  // namespace zek
