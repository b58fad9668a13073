#include "agent/style/style_guide.hpp"

#include <algorithm>
#include <memory>

#include "core/util/json.hpp"
#include "core/util/json_set_member.hpp"

namespace zek {
namespace {

constexpr const char* kNote =
    "Structured rules only (merged, nearest file wins) \xE2\x80\x94 read the files at `paths` "
    "nearest-first for the full style guide (natural-language rules and their rationale) before "
    "drawing new art in this project.";

void appendNew(std::vector<std::string>& list, const std::vector<std::string>& more) {
  for (const std::string& item : more) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
}

// The folder of a style file: its path before the last "/" or "\", whichever comes later.
std::string folderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

void anchorPaths(std::vector<std::string>& entries, const std::string& folder) {
  for (std::string& entry : entries) {
    if (!entry.starts_with("/")) entry = folder + "/" + entry;
  }
}

Json textList(const std::vector<std::string>& items) {
  Json list = Json::array();
  for (const std::string& item : items) list.push_back(item);
  return list;
}

// The `style` member for the files find_style_files answered; none when there are none or
// they cannot be read.
std::optional<Json> styleOf(const Json& files) {
  if (!files.is_array() || files.empty()) return std::nullopt;
  std::vector<ParsedStyleFile> parsed;
  Json paths = Json::array();
  bool body = false;
  for (const Json& file : files) {
    const auto path = file.is_object() ? file.find("path") : file.end();
    const auto text = file.is_object() ? file.find("text") : file.end();
    if (!file.is_object() || path == file.end() || text == file.end() || !path->is_string() ||
        !text->is_string()) {
      return std::nullopt;
    }
    ParsedStyleFile one = parseStyleFile(text->get<std::string>());
    const std::string folder = folderOf(path->get<std::string>());
    anchorPaths(one.canon, folder);
    anchorPaths(one.templates, folder);
    body = body || one.hasBody;
    paths.push_back(*path);
    parsed.push_back(std::move(one));
  }
  MergedStyle merged = mergeStyleGuides(parsed);
  Json style{{"paths", std::move(paths)},
             {"rules", std::move(merged.rules)},
             {"canon", textList(merged.canon)},
             {"templates", textList(merged.templates)}};
  if (body) style["note"] = kNote;
  return style;
}

}  // namespace

Json deepMergeRules(const Json& base, const Json& over) {
  Json merged = base;
  for (const auto& [key, value] : over.items()) {
    auto current = merged.find(key);
    if (current != merged.end() && current->is_object() && value.is_object()) {
      *current = deepMergeRules(*current, value);
    } else {
      merged[key] = value;
    }
  }
  return merged;
}

MergedStyle mergeStyleGuides(const std::vector<ParsedStyleFile>& files) {
  MergedStyle merged{nullptr, {}, {}};
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    if (!it->rules) continue;
    if (merged.rules.is_null()) merged.rules = Json::object();
    merged.rules = deepMergeRules(merged.rules, *it->rules);
  }
  for (const ParsedStyleFile& file : files) {
    appendNew(merged.canon, file.canon);
    appendNew(merged.templates, file.templates);
  }
  return merged;
}

StyleGuideAttacher makeStyleGuideAttacher(StyleFileFinder find) {
  return [find = std::move(find)](Json payload, std::optional<std::string> anchor, AgentDone done) {
    if (!anchor || !find) return done(std::move(payload));
    auto shared = std::make_shared<Json>(std::move(payload));
    find(*anchor, [shared, done = std::move(done)](Result<Json> files) {
      std::optional<Json> style;
      try {
        if (files) style = styleOf(*files);
      } catch (const nlohmann::json::exception&) {
        style.reset();  // a file the reader cannot take leaves the payload without a style
      }
      if (style) setJsonMember(*shared, "style", std::move(*style));
      done(std::move(*shared));
    });
  };
}

}  // namespace zek
