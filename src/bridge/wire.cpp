#include "bridge/wire.hpp"

#include <algorithm>
#include <vector>

#include "bridge/json_reader.hpp"
#include "bridge/sorted_builder.hpp"
#include "core/util/json.hpp"
#include "core/util/json_write.hpp"

namespace zek {

std::string wire_text(const nlohmann::json& value) {
  return dumpJsonSized(value);
}

std::string reader_message(const nlohmann::json::exception& e) {
  std::string_view text = e.what();
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

namespace {

// Reads a text through to its end, building nothing, for the outermost object's `id` member
// when that is a number, a text, true, false or null (the last of repeated ones); anything
// else stays null. Stops, keeping what it found, where the text is no JSON.
class RootIdFinder {
 public:
  Json take() { return std::move(id_); }

  bool null() { return scalar(nullptr); }
  bool boolean(bool v) { return scalar(v); }
  bool number_integer(Json::number_integer_t v) { return scalar(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return scalar(v); }
  bool number_float(Json::number_float_t v, const std::string&) { return scalar(v); }
  bool string(std::string& v) { return scalar(std::move(v)); }
  bool binary(Json::binary_t&) { return scalar(nullptr); }
  bool start_object(std::size_t) { return open(true); }
  bool key(std::string& k) {
    idNext_ = depth_ == 1 && rootIsObject_ && k == "id";
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(false); }
  bool end_array() { return close(); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception&) {
    return false;
  }

 private:
  bool scalar(Json value) {
    if (idNext_ && depth_ == 1) id_ = std::move(value);
    idNext_ = false;
    return true;
  }
  bool open(bool object) {
    if (depth_ == 0) rootIsObject_ = object;
    if (idNext_ && depth_ == 1) id_ = nullptr;  // an id that is a list or an object
    idNext_ = false;
    return ++depth_ <= kMaxJsonDepth;
  }
  bool close() {
    --depth_;
    return true;
  }

  Json id_;
  std::size_t depth_ = 0;
  bool rootIsObject_ = false;
  bool idNext_ = false;
};

Json root_id(std::string_view text) {
  {
    RootIdFinder finder;
    try {
      if (JsonReader<RootIdFinder>(text, finder).read()) return finder.take();
    } catch (const nlohmann::json::exception&) {
      // read again below
    }
  }
  RootIdFinder finder;
  try {
    Json::sax_parse(text, &finder);
  } catch (const nlohmann::json::exception&) {
    // what was found before the fault stands
  }
  return finder.take();
}

Json build_agent_json(std::string_view text, std::size_t budget) {
  {
    SortedBuilder builder(budget);
    try {
      if (JsonReader<SortedBuilder>(text, builder).read()) return builder.take();
    } catch (const nlohmann::json::exception&) {
      // read again below, where the fault is told as nlohmann's reader tells it
    }
  }
  SortedBuilder builder(budget);
  Json::sax_parse(text, &builder);
  return builder.take();
}

}  // namespace

Json parse_agent_json(std::string_view text, std::size_t budget) {
  try {
    return build_agent_json(text, budget);
  } catch (const AgentValuesOverBudget& refused) {
    // All that was built is freed by now; the rest of the text is read for the request's id
    // alone, so that the refusal can name the request it answers.
    throw AgentValuesOverBudget(refused.needed(), refused.budget(), root_id(text));
  }
}

}  // namespace zek
