#include "mcp_http/rpc.hpp"

#include <algorithm>

#include "bridge/texts.hpp"
#include "bridge/wire.hpp"
#include "core/util/json.hpp"
#include "core/util/json_set_member.hpp"
#include "mcp_http/constants.hpp"
#include "mcp_http/security.hpp"

namespace zek::mcp {

using nlohmann::json;

namespace {

constexpr std::int64_t kParseErrorCode = -32700;
constexpr std::int64_t kInvalidRequest = -32600;
constexpr std::int64_t kMethodNotFoundCode = -32601;
constexpr std::int64_t kInvalidParams = -32602;
constexpr std::int64_t kInternalError = -32603;

HttpAnswer json_answer(const json& body) {
  return HttpAnswer{200, "application/json", wire_text(body), {}};
}

std::string_view protocol_version(const Json& params) {
  if (params.is_object()) {
    const auto it = params.find("protocolVersion");
    if (it != params.end() && it->is_string()) {
      const auto& asked = it->get_ref<const std::string&>();
      for (std::string_view v : kProtocolVersions) {
        if (asked == v) return v;
      }
    }
  }
  return kDefaultProtocolVersion;
}

json initialize_result(const Json& params, std::string_view version) {
  return json{{"capabilities", {{"tools", json::object()}}},
              {"instructions", kInstructions},
              {"protocolVersion", protocol_version(params)},
              {"serverInfo", {{"name", kServerName}, {"version", version}}}};
}

std::variant<HttpAnswer, RelayCall> tools_call(json id, Json& params) {
  const Json* name = nullptr;
  if (params.is_object()) {
    const auto it = params.find("name");
    if (it != params.end() && it->is_string()) name = &*it;
  }
  if (!name) return rpc_error(id, kInvalidParams, kToolNameRequired);
  // Members in key order, the arguments passed on as they were read.
  Json relayed = Json::object();
  const auto args = params.find("arguments");
  setJsonMember(relayed, "args", args != params.end() ? std::move(*args) : Json::object());
  setJsonMember(relayed, "name", *name);
  return RelayCall{std::move(id), "callTool", std::move(relayed)};
}

}  // namespace

HttpAnswer rpc_result(const json& id, json result) {
  return json_answer(json{{"id", id}, {"jsonrpc", "2.0"}, {"result", std::move(result)}});
}

HttpAnswer rpc_error(const json& id, std::int64_t code, std::string_view message) {
  return json_answer(
      json{{"error", {{"code", code}, {"message", message}}}, {"id", id}, {"jsonrpc", "2.0"}});
}

std::variant<json, std::string> unwrap_envelope(const json& envelope) {
  if (envelope.is_object()) {
    const auto ok = envelope.find("ok");
    if (ok != envelope.end() && ok->is_boolean() && ok->get<bool>()) {
      const auto result = envelope.find("result");
      return result != envelope.end() ? *result : json(nullptr);
    }
    const auto error = envelope.find("error");
    if (error != envelope.end() && error->is_string()) return error->get<std::string>();
  }
  return std::string(bridge_text::kMalformed);
}

std::variant<HttpAnswer, RelayCall> handle_post(const PostRequest& request) {
  if (auto refused = security_check(request.host, request.origin)) return *refused;
  Json body;
  try {
    body = parse_agent_json(request.body);
  } catch (const json::exception& e) {
    return rpc_error(nullptr, kParseErrorCode, std::string(kParseError) + reader_message(e));
  }
  if (body.is_array()) return rpc_error(nullptr, kInvalidRequest, kNoBatching);
  if (!body.is_object() || !body.contains("id")) return HttpAnswer{202, "", "", {}};

  json id = body["id"];
  const auto m = body.find("method");
  const std::string method = (m != body.end() && m->is_string()) ? m->get<std::string>() : "";
  const auto p = body.find("params");
  Json params = p != body.end() ? std::move(*p) : Json::object();

  if (method == "initialize") return rpc_result(id, initialize_result(params, request.version));
  if (method == "ping") return rpc_result(id, json::object());
  if (method == "tools/list") return RelayCall{std::move(id), "listTools", Json::object()};
  if (method == "tools/call") return tools_call(std::move(id), params);
  if (method.empty()) return rpc_error(id, kInvalidRequest, kMissingMethod);
  return rpc_error(id, kMethodNotFoundCode, std::string(kMethodNotFound) + method);
}

HttpAnswer finish_relay(const RelayCall& call, const json& envelope) {
  auto outcome = unwrap_envelope(envelope);
  if (auto* result = std::get_if<json>(&outcome)) {
    if (call.method == "listTools") return rpc_result(call.id, json{{"tools", std::move(*result)}});
    return rpc_result(call.id, std::move(*result));
  }
  const auto& error = std::get<std::string>(outcome);
  const bool unknown_tool = call.method == "callTool" && error.starts_with(kUnknownToolPrefix);
  return rpc_error(call.id, unknown_tool ? kInvalidParams : kInternalError, error);
}

}  // namespace zek::mcp
