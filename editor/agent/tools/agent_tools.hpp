#pragma once
// The twelve MCP tools agents see, and the adapter that runs one tool call through the agent
// router and wraps its answer as an MCP tool result.
#include <functional>
#include <string>

#include "agent/agent_outcome.hpp"
#include "core/util/json.hpp"

namespace zek {

// [{name, description, inputSchema}] in the fixed order, zek_describe … zek_export_file.
const Json& agentTools();

// {content: [{type: "text", text}]}: a text value as itself, anything else as compact JSON in
// the value's own member order.
Json toolTextResult(Json value);
// {content: [{type: "text", text: "Error: <message>"}], isError: true}.
Json toolErrorResult(const std::string& message);

// Runs one router method with the caller's agent context.
using AgentRoute = std::function<void(const std::string& method, Json params, AgentDone done)>;

// Runs the tool named `name` (null when the call named none) with `args`. For a known tool the
// outcome is always a tool result (failures inside it have isError); only an unknown name
// fails, with "unknown tool: <name>". The arguments the tool passes on are moved, not copied.
void callAgentTool(const Json* name, Json args, const AgentRoute& route, AgentDone done);

}  // namespace zek
