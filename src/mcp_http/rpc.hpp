#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

struct PostRequest {
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
  std::string_view body;
  std::string_view version;  // the application's version, for serverInfo
};

// Everything of one POST after its body has been read: an answer now, or a relay call.
std::variant<HttpAnswer, RelayCall> handle_post(const PostRequest& request);
HttpAnswer finish_relay(const RelayCall& call, const nlohmann::json& envelope);

HttpAnswer rpc_result(const nlohmann::json& id, nlohmann::json result);
HttpAnswer rpc_error(const nlohmann::json& id, std::int64_t code, std::string_view message);

// {ok: true, result} gives the result (null when absent); anything else gives its `error`
// text, or "malformed response from the app".
std::variant<nlohmann::json, std::string> unwrap_envelope(const nlohmann::json& envelope);

}  // namespace zek::mcp
