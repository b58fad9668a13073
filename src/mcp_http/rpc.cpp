#include "mcp_http/rpc.hpp"

#include <algorithm>

#include "bridge/texts.hpp"
#include "bridge/value_budget.hpp"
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

// A JSON-RPC error for a body that is no JSON-RPC message the server can take: status 400.
HttpAnswer rpc_refusal(const json& id, std::string_view message) {
  auto answer = rpc_error(id, kInvalidRequest, message);
  answer.status = 400;
  return answer;
}

// At most kQuotedPrefix bytes of a refused text, cut between two characters, "…" after a cut.
std::string quoted_prefix(std::string_view text) {
  if (text.size() <= kQuotedPrefix) return std::string(text);
  std::size_t end = kQuotedPrefix;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "\xE2\x80\xA6";
}

bool ascii_iequals(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// "application/json" in any case, with or without parameters ("; charset=utf-8").
bool is_json_type(std::string_view value) {
  value = value.substr(0, value.find(';'));
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
  return ascii_iequals(value, "application/json");
}

bool accepted_version(std::string_view asked) {
  return std::find(kProtocolVersions.begin(), kProtocolVersions.end(), asked) !=
         kProtocolVersions.end();
}

std::string_view protocol_version(const Json& params) {
  if (params.is_object()) {
    const auto it = params.find("protocolVersion");
    if (it != params.end() && it->is_string()) {
      const auto& asked = it->get_ref<const std::string&>();
      if (accepted_version(asked)) return asked;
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
  const auto args = params.find("arguments");
  if (args != params.end() && !args->is_object() && !args->is_null()) {
    return rpc_error(id, kInvalidParams, std::string(kArgumentsNotObject) + args->type_name());
  }
  // Members in key order, the arguments passed on as they were read.
  Json relayed = Json::object();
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

std::variant<json, std::string> unwrap_envelope(json envelope) {
  if (envelope.is_object()) {
    const auto ok = envelope.find("ok");
    if (ok != envelope.end() && ok->is_boolean() && ok->get<bool>()) {
      const auto result = envelope.find("result");
      return result != envelope.end() ? std::move(*result) : json(nullptr);
    }
    const auto error = envelope.find("error");
    if (error != envelope.end() && error->is_string()) return error->get<std::string>();
  }
  return std::string(bridge_text::kMalformed);
}

std::variant<HttpAnswer, RelayCall> handle_post(const PostRequest& request) {
  if (auto refused = security_check(request.hosts, request.origins)) return *refused;
  // A page can send other types without asking first; a JSON body needs the browser's
  // preflight, which is refused.
  if (!request.content_type || !is_json_type(*request.content_type)) {
    return plain_text(
        415, std::string(kNotJson) + (request.content_type ? quoted_prefix(*request.content_type)
                                                           : std::string(kNoContentType)));
  }
  Json body;
  try {
    body = parse_agent_json(request.body, request.value_budget);
  } catch (const json::exception& e) {
    return rpc_error(nullptr, kParseErrorCode, std::string(kParseError) + reader_message(e));
  } catch (const AgentValuesOverBudget& e) {
    // The editor's own limit, not HTTP's: a JSON-RPC error, which every client shows as the
    // answer to its request and after which its session goes on.
    return rpc_error(json(e.id()), kInvalidRequest, valuesOverBudgetText(e));
  }
  if (body.is_array()) return rpc_error(nullptr, kInvalidRequest, kNoBatching);
  if (!body.is_object()) return rpc_refusal(nullptr, std::string(kNotAnObject) + body.type_name());

  const bool has_id = body.contains("id");
  json id = has_id ? json(body["id"]) : json(nullptr);
  // Without `jsonrpc` a request still counts; with it, it must name this protocol.
  const auto rpc = body.find("jsonrpc");
  if (rpc != body.end() && !(rpc->is_string() && *rpc == "2.0")) {
    return rpc_refusal(
        id, std::string(kBadJsonRpc) +
                quoted_prefix(rpc->dump(-1, ' ', false, Json::error_handler_t::replace)));
  }
  const auto m = body.find("method");
  const std::string method = (m != body.end() && m->is_string()) ? m->get<std::string>() : "";
  // The version a client names after "initialize" must be one this server speaks.
  if (method != "initialize") {
    for (std::string_view asked : request.protocol_versions) {
      if (accepted_version(asked)) continue;
      return rpc_refusal(id, std::string(kBadProtocolVersion) + quoted_prefix(asked) +
                                 std::string(kSupportedVersions));
    }
  }
  if (!has_id) return HttpAnswer{202, "", "", {}};

  const auto p = body.find("params");
  Json params = p != body.end() ? std::move(*p) : Json::object();

  if (method == "initialize") return rpc_result(id, initialize_result(params, request.version));
  if (method == "ping") return rpc_result(id, json::object());
  if (method == "tools/list") return RelayCall{std::move(id), "listTools", Json::object()};
  if (method == "tools/call") return tools_call(std::move(id), params);
  if (method.empty()) return rpc_error(id, kInvalidRequest, kMissingMethod);
  return rpc_error(id, kMethodNotFoundCode, std::string(kMethodNotFound) + method);
}

HttpAnswer finish_relay(const RelayCall& call, json envelope) {
  auto outcome = unwrap_envelope(std::move(envelope));
  if (auto* result = std::get_if<json>(&outcome)) {
    if (call.method == "listTools") return rpc_result(call.id, json{{"tools", std::move(*result)}});
    return rpc_result(call.id, std::move(*result));
  }
  const auto& error = std::get<std::string>(outcome);
  const bool unknown_tool = call.method == "callTool" && error.starts_with(kUnknownToolPrefix);
  return rpc_error(call.id, unknown_tool ? kInvalidParams : kInternalError, error);
}

}  // namespace zek::mcp
