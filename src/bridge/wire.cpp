#include "bridge/wire.hpp"

#include <algorithm>

#include "core/util/json_write.hpp"

namespace zek {

std::string wire_text(const nlohmann::json& value) { return dumpJson(value); }

std::string reader_message(const nlohmann::json::exception& e) {
  std::string_view text = e.what();
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

namespace {

// The deepest nesting of arrays and objects in `text`, ignoring brackets inside strings.
std::size_t nesting_depth(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

nlohmann::json parse_agent_json(std::string_view text) {
  if (nesting_depth(text) > kMaxJsonDepth) {
    throw nlohmann::json::out_of_range::create(
        408, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
  }
  return nlohmann::json::parse(text);
}

}  // namespace zek
