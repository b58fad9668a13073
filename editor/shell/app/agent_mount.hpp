#pragma once
// The editor's agent listener over the native host: "mcp:request" events in, the command
// mcp_respond out, and the agent router in between with the agent layer's screenshots and
// sprite sheets.
#include <memory>

#include "agent/listener/agent_context.hpp"
#include "controller/seams/scheduler.hpp"

namespace zek {

class NativeHost;

// The host and the scheduler must outlive the listener.
std::unique_ptr<AgentListener> makeHostAgentListener(NativeHost& host, Scheduler& scheduler);

}  // namespace zek
