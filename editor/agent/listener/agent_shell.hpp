#pragma once
// What only the shell knows of the editor for agents: its account of the open tabs, the
// placement of the active tab's reference picture and the agents' document host.
#include <memory>

#include "agent/describe_context.hpp"
#include "agent/document_host.hpp"
#include "agent/listener/agent_context.hpp"
#include "core/util/json.hpp"

namespace zek {

class AgentShell {
 public:
  virtual ~AgentShell() = default;
  // The tabs and the reference picture as they are now; null while the shell has none.
  virtual std::shared_ptr<const DescribeContext> describeContext() = 0;
  // Places (or, with png null, removes) the active tab's reference picture for an agent and
  // answers through `done`.
  virtual void placeReference(const Json& params, ReferenceDone done) = 0;
  // Null while the shell has none.
  virtual DocumentHost* documentHost() = 0;
};

}  // namespace zek
