#pragma once
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "bridge/wire.hpp"
#include "core/util/json.hpp"

namespace zek::bridge {

// One bridge request to relay: the client's id, the method and the params (null when absent).
struct BridgeCall {
  nlohmann::json id;
  std::string method;
  Json params;
};

// Reads one text message: a request to relay, or the reply text when it is refused (values
// that would hold more than `value_budget` bytes among the refusals).
std::variant<BridgeCall, std::string> read_request(std::string_view text, std::size_t value_budget);

// The reply text: the request's id together with every member of the editor's envelope.
std::string reply_text(const nlohmann::json& id, const nlohmann::json& envelope);

}  // namespace zek::bridge
