#pragma once
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/util/json.hpp"

namespace zek {

// Compact JSON as the agent servers send it; invalid UTF-8 is replaced, never thrown on.
std::string wire_text(const nlohmann::json& value);

// The JSON reader's description of a fault, without the library's bracketed error tag.
std::string reader_message(const nlohmann::json::exception& e);

// Agent messages nest at most this deep; deeper ones are refused while they are read, so
// that copying or writing them cannot run out of stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// No bound on what a read may build.
inline constexpr std::size_t kNoValueBudget = std::numeric_limits<std::size_t>::max();

// A read stopped because the values it was building would have held more than its budget of
// heap bytes: `needed` is what they would have held at that point, past `budget`. `id` is the
// `id` member of the outermost object when the text has one that is no list or object, else
// null, so that the refusal can name the request it answers.
class AgentValuesOverBudget : public std::length_error {
 public:
  AgentValuesOverBudget(std::size_t needed, std::size_t budget, Json id = nullptr)
      : std::length_error("agent values over budget"),
        needed_(needed),
        budget_(budget),
        id_(std::move(id)) {}
  std::size_t needed() const { return needed_; }
  std::size_t budget() const { return budget_; }
  const Json& id() const { return id_; }

 private:
  std::size_t needed_;
  std::size_t budget_;
  Json id_;
};

// Agent input as the host carries it to the editor: the members of every object in ascending
// key order, as the host's own JSON has them, in the representation the editor reads.
// Parses agent input once, into values sized to what they hold (objects sorted by key, the
// last of repeated keys kept, each text made at its length). Text that is not JSON, and the
// rare JSON the quick reader leaves (json_reader.hpp), is read again by nlohmann's reader.
// Throws nlohmann::json::exception for text that is not JSON or nests deeper than
// kMaxJsonDepth, and AgentValuesOverBudget as soon as the values read would hold more than
// `budget` bytes (SortedBuilder counts them); all that was built is freed by then, and the rest
// of the text is read, building nothing, for the request's id the refusal carries.
Json parse_agent_json(std::string_view text, std::size_t budget = kNoValueBudget);

}  // namespace zek
