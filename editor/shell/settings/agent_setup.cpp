/*
 * Reads the native command's JSON answer into an McpEndpoint and turns that, or its absence, into
 * the address, name, command and links that register the server. agentSnippets settles the url and
 * server name first, because the command and both links are built from them. The Cursor link
 * carries its JSON as Base64, the VS Code link as percent-encoded text.
 */
#include "shell/settings/agent_setup.hpp"

#include <cstring>

#include "core/util/base64.hpp"
#include "core/util/json.hpp"

namespace zek {

namespace {

std::string compact(const Json& value) {
  // Invalid UTF-8 becomes the replacement character here; the default handler would throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<McpEndpoint> mcpEndpointFromJson(const nlohmann::json& answer) {
  if (!answer.is_object() || !answer.contains("url") || !answer["url"].is_string())
    return std::nullopt;
  McpEndpoint endpoint;
  endpoint.url = answer["url"].get<std::string>();
  // Without a whole-number port the field stays 0.
  if (answer.contains("port") && answer["port"].is_number_integer())
    endpoint.port = answer["port"].get<int>();
  endpoint.defaultPort = answer.value("defaultPort", true);
  endpoint.dev = answer.value("dev", false);
  return endpoint;
}

std::string percentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // strchr also finds the zero that ends its list, so without the c != 0 test a zero byte would
    // count as plain instead of becoming %00.
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       (c != 0 && std::strchr("-_.!~*'()", c));
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half comes first: '{' is 0x7B, so 7 and 11 give "%7B".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

AgentSnippets agentSnippets(const std::optional<McpEndpoint>& endpoint) {
  AgentSnippets s;
  s.url = endpoint ? endpoint->url : kDefaultMcpUrl;
  s.serverName = endpoint && endpoint->dev ? "zekeditor-dev" : "zekeditor";
  s.claudeCommand = "claude mcp add --scope user --transport http " + s.serverName + " " + s.url;
  // Members in this order; Json keeps it.
  const std::string cursorConfig = compact(Json{{"url", s.url}});
  const std::vector<std::uint8_t> bytes(cursorConfig.begin(), cursorConfig.end());
  s.cursorLink = "cursor://anysphere.cursor-deeplink/mcp/install?name=" + s.serverName +
                 "&config=" + bytesToBase64(bytes);
  const std::string vscodeConfig =
      compact(Json{{"name", s.serverName}, {"type", "http"}, {"url", s.url}});
  s.vscodeLink = "vscode:mcp/install?" + percentEncode(vscodeConfig);
  return s;
}

}  // namespace zek
