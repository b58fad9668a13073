#pragma once
// What an agent's op goes through before the op language sees it. Each step answers a new op
// and leaves the agent's own object as it was.
#include "agent/agent_outcome.hpp"
#include "agent/listener/agent_context.hpp"

namespace zek {

// True when the op's mask is an object whose `selection` member is set (truthy).
bool usesSelectionMask(const AgentJson& op);
// The refusal of a selection mask on a background document, or none.
std::optional<std::string> rejectBackgroundSelectionMask(const AgentJson& op);

// The six drawing ops without a `palette` member get "reject", so an agent never adds colours
// unless it asks to.
AgentJson defaultPaletteReject(const AgentJson& op);
// A selection mask becomes {points} of the live selection.
Result<AgentJson> resolveSelectionMask(const AgentJson& op, const AgentContext& context);
// A drawStroke brush {kind: "pattern", brushId, mode?} becomes the library entry's inline form.
Result<AgentJson> resolvePatternBrush(const AgentJson& op, const AgentContext& context);

// The three steps in order.
Result<AgentJson> prepareAgentOp(const AgentJson& op, const AgentContext& context);

}  // namespace zek
