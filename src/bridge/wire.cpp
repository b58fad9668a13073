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

Json parse_agent_json(std::string_view text, std::size_t budget) {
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

}  // namespace zek
