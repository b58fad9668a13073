#pragma once
// What the agent input reader must hold for any bytes: it answers exactly what nlohmann's
// reader answers with the same handler, the same value (each number of the same kind and
// bits, each text byte for byte, members in the same order) or a fault in the same words.
// Shared by the fuzz target and the test that replays its corpus.

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/sorted_builder.hpp"
#include "bridge/wire.hpp"

namespace zek::fuzzcheck {

// The value read, or the fault's words when there is none.
struct AgentJsonRead {
  std::optional<Json> value;
  std::string fault;
};

template <class Read>
AgentJsonRead readAgentJsonWith(Read read) {
  try {
    return {read(), {}};
  } catch (const nlohmann::json::exception& e) {
    return {std::nullopt, e.what()};
  }
}

// Equal as the editor tells values apart: == would take 1, 1u and 1.0 for one another, and
// 0.0 for -0.0.
inline bool sameJson(const Json& a, const Json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  switch (a.type()) {
    case Json::value_t::object: {
      auto y = b.begin();
      for (auto x = a.begin(); x != a.end(); ++x, ++y) {
        if (x.key() != y.key() || !sameJson(x.value(), y.value())) return false;
      }
      return true;
    }
    case Json::value_t::array:
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameJson(a[i], b[i])) return false;
      }
      return true;
    case Json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
      return a == b;
  }
}

inline bool sameRead(const AgentJsonRead& a, const AgentJsonRead& b) {
  if (a.value.has_value() != b.value.has_value()) return false;
  return a.value ? sameJson(*a.value, *b.value) : a.fault == b.fault;
}

inline AgentJsonRead readByNlohmann(std::string_view text) {
  return readAgentJsonWith([&] {
    SortedBuilder builder;
    Json::sax_parse(text, &builder);
    return builder.take();
  });
}

inline AgentJsonRead readForAgents(std::string_view text) {
  return readAgentJsonWith([&] { return parse_agent_json(text); });
}

inline void checkAgentJsonText(std::string_view text) {
  if (!sameRead(readForAgents(text), readByNlohmann(text))) std::abort();
}

}  // namespace zek::fuzzcheck
