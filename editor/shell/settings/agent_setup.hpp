#pragma once
// What the agent setup page tells an MCP client: the endpoint's address (the bound one, or
// the default while the server is not bound), the server's name, and the texts that register
// it with Claude Code, Cursor and VS Code.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zek {

inline constexpr const char* kDefaultMcpUrl = "http://127.0.0.1:20514/mcp";

// The answer of the native command mcp_endpoint.
struct McpEndpoint {
  std::string url;
  int port = 0;
  bool defaultPort = true;
  bool dev = false;
};
// None for null or an answer without a url.
std::optional<McpEndpoint> mcpEndpointFromJson(const nlohmann::json& answer);

struct AgentSnippets {
  std::string url;
  std::string serverName;  // "zekeditor", or "zekeditor-dev"
  std::string claudeCommand;
  std::string cursorLink;
  std::string vscodeLink;
};
AgentSnippets agentSnippets(const std::optional<McpEndpoint>& endpoint);

// Every byte outside A–Z a–z 0–9 - _ . ! ~ * ' ( ) as %XX (upper-case hex digits).
std::string percentEncode(const std::string& text);

}  // namespace zek
