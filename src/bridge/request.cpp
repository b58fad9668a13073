#include "bridge/request.hpp"

#include "bridge/relay.hpp"
#include "bridge/texts.hpp"
#include "bridge/value_budget.hpp"
#include "bridge/wire.hpp"
#include "core/util/json.hpp"

namespace zek::bridge {

using nlohmann::json;

std::variant<BridgeCall, std::string> read_request(std::string_view text,
                                                   std::size_t value_budget) {
  Json message;
  try {
    message = parse_agent_json(text, value_budget);
  } catch (const json::exception& e) {
    return reply_text(nullptr, failure_envelope(bridge_text::kInvalidJson + reader_message(e)));
  } catch (const AgentValuesOverBudget& e) {
    return reply_text(nullptr, failure_envelope(valuesOverBudgetText(e)));
  }
  json id = nullptr;
  Json params = nullptr;
  std::string method;
  if (message.is_object()) {
    if (auto it = message.find("id"); it != message.end()) id = *it;
    if (auto it = message.find("params"); it != message.end()) params = std::move(*it);
    if (auto it = message.find("method"); it != message.end() && it->is_string()) {
      method = it->get<std::string>();
    }
  }
  if (method.empty()) return reply_text(id, failure_envelope(bridge_text::kMissingMethod));
  // A tool's arguments are an object; null or none at all stand for no arguments.
  if (method == "callTool" && params.is_object()) {
    const auto args = params.find("args");
    if (args != params.end() && !args->is_object() && !args->is_null()) {
      return reply_text(
          id, failure_envelope(std::string(bridge_text::kArgsNotObject) + args->type_name()));
    }
  }
  return BridgeCall{std::move(id), std::move(method), std::move(params)};
}

std::string reply_text(const json& id, const json& envelope) {
  json reply{{"id", id}};
  if (envelope.is_object()) {
    for (const auto& [key, value] : envelope.items()) reply[key] = value;
  } else {
    reply["ok"] = false;
    reply["error"] = bridge_text::kMalformed;
  }
  return wire_text(reply);
}

}  // namespace zek::bridge
