#pragma once
#include "bridge/relay.hpp"
#include "lib/app/host_builder.hpp"

namespace zek::host {

// Registers what the two agent servers share with the native commands: first `BridgeState`,
// then `McpHttpState`, and the bodies of `mcp_respond`, `mcp_endpoint` and
// `agent_pixel_bytes` over them; and the
// setup step's two server tasks, the WebSocket bridge first, then the MCP server.
void installAgentTransport(HostBuilder& builder);

// The relay's road into the editor: the event "mcp:request", queued onto the UI thread.
EditorSink editorSink(const AppHandle& app);

// How long the relay waits for the editor: 30 s, or the whole number of milliseconds from 1 to
// 30,000 that `ZEK_RELAY_TIMEOUT_MS` gives (for measuring what agents are told by a busy
// window without holding it half a minute).
std::chrono::milliseconds relayTimeout(const char* given);

}  // namespace zek::host
