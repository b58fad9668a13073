#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/wire.hpp"
#include "core/util/json.hpp"
#include "mcp_http/answer.hpp"

namespace zek::mcp {

// A request that the editor must answer: relay `method` with `params`, then finish it with
// `finish_relay` and the editor's envelope.
struct RelayCall {
  nlohmann::json id;
  std::string method;  // "listTools" or "callTool"
  Json params;
};

// One POST as the HTTP layer read it: each header list holds every header of that name, in
// the order sent.
struct PostRequest {
  std::vector<std::string_view> hosts;
  std::vector<std::string_view> origins;
  std::optional<std::string_view> content_type;     // the first Content-Type header
  std::vector<std::string_view> protocol_versions;  // MCP-Protocol-Version headers
  std::string_view body;
  std::string_view version;  // the application's version, for serverInfo
  // The most the body's values may hold once read (BridgeState::value_budget); past it, a
  // JSON-RPC error.
  std::size_t value_budget = kNoValueBudget;
};

// Everything of one POST after its body has been read: an answer now, or a relay call.
std::variant<HttpAnswer, RelayCall> handle_post(const PostRequest& request);
HttpAnswer finish_relay(const RelayCall& call, nlohmann::json envelope);

HttpAnswer rpc_result(const nlohmann::json& id, nlohmann::json result);
HttpAnswer rpc_error(const nlohmann::json& id, std::int64_t code, std::string_view message);

// {ok: true, result} gives the result (null when absent); anything else gives its `error`
// text, or "malformed response from the app".
std::variant<nlohmann::json, std::string> unwrap_envelope(nlohmann::json envelope);

}  // namespace zek::mcp
