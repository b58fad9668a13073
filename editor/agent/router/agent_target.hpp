#pragma once
// Which open document a request aims at: the active tab without `documentId`, else the tab
// the document host finds for it.
#include "agent/agent_outcome.hpp"
#include "agent/listener/agent_context.hpp"
#include "core/util/json.hpp"
#include "ops/param_kinds.hpp"

#include <optional>
#include <string_view>

namespace zek {

struct AgentTarget {
  DocumentEditor* editor = nullptr;
  bool active = false;
};

// The `documentId` member of the params, or null when there is none (null itself counts as
// given).
const Json* documentIdOf(const Json& params);

Result<AgentTarget> resolveAgentTarget(AgentContext& context, const Json& params);

// The refusal naming the limit when the member is a text longer than `limit` UTF-16 units
// (kLongestId for an id, kLongestName for a name), else none.
std::optional<Failure> memberTooLong(const Json& params, std::string_view name, std::size_t limit);

}  // namespace zek
