#pragma once
// What an agent's op goes through before the op language sees it. Each step takes the op and
// answers it changed where it needs to be (the agent's own object is handed over by move).
#include "agent/agent_outcome.hpp"
#include "agent/listener/agent_context.hpp"
#include "core/util/json.hpp"

namespace zek {

// True when the op's mask is an object whose `selection` member is set (truthy).
bool usesSelectionMask(const Json& op);
// The refusal of a selection mask on a background document, or none.
std::optional<std::string> rejectBackgroundSelectionMask(const Json& op);

// The six drawing ops without a `palette` member get "reject", so an agent never adds colours
// unless it asks to.
Json defaultPaletteReject(Json op);
// A selection mask becomes {points} of the live selection.
Result<Json> resolveSelectionMask(Json op, AgentContext& context);
// A drawStroke brush {kind: "pattern", brushId, mode?} becomes the library entry's inline form.
Result<Json> resolvePatternBrush(Json op, AgentContext& context);

// The three steps in order.
Result<Json> prepareAgentOp(Json op, AgentContext& context);

}  // namespace zek
