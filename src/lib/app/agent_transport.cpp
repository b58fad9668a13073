#include "lib/app/agent_transport.hpp"

#include "bridge/bridge_state.hpp"
#include "mcp_http/mcp_http_state.hpp"

namespace zek::host {

void installAgentTransport(HostBuilder& builder) {
  builder.manage(std::make_shared<BridgeState>());
  builder.manage(std::make_shared<McpHttpState>());
  builder.commandBody("mcp_respond", SyncBody([](const AppHandle& app, const DecodedArgs& args) {
    mcp_respond(*app.state<BridgeState>(), args.id("id"), args.any("response"));
    return CommandResult::success(nullptr);
  }));
  builder.commandBody("mcp_endpoint", SyncBody([](const AppHandle& app, const DecodedArgs&) {
    return CommandResult::success(mcp_endpoint(*app.state<McpHttpState>()));
  }));
}

EditorSink editorSink(const AppHandle& app) {
  return [app](const nlohmann::json& request) { return app.emitEvent("mcp:request", request); };
}

}  // namespace zek::host
