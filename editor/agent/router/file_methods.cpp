// The methods that reach past the editor: opening, saving and exporting files through the
// document host, and placing a reference picture. All of them answer from a posted step.
#include "agent/document_host.hpp"
#include "agent/router/agent_messages.hpp"
#include "agent/router/agent_router.hpp"
#include "agent/router/agent_target.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"

namespace zek {

void AgentRouter::openDocument(AgentContext& c, Json& params, AgentDone done) {
  AgentDone answer = later(std::move(done));
  DocumentHost* host = c.host();
  if (!host) return answer(fail(agentMessage(AgentMessage::FileAccessUnavailable)));
  const Json* path = jsonMember(params, "path");
  host->openDocument(path ? *path : Json(), std::move(answer));
}

void AgentRouter::saveDocument(AgentContext& c, Json& params, AgentDone done) {
  AgentDone answer = later(std::move(done));
  DocumentHost* host = c.host();
  if (!host) return answer(fail(agentMessage(AgentMessage::FileAccessUnavailable)));
  auto target = resolveAgentTarget(c, params);
  if (!target) return answer(fail(target.error()));
  host->saveDocument(documentIdOf(params), touched_.touchRevision(*target->editor),
                     std::move(answer));
}

void AgentRouter::exportFile(AgentContext& c, Json& params, AgentDone done) {
  AgentDone answer = later(std::move(done));
  DocumentHost* host = c.host();
  if (!host) return answer(fail(agentMessage(AgentMessage::FileAccessUnavailable)));
  host->exportFile(documentIdOf(params), params, std::move(answer));
}

void AgentRouter::setReference(AgentContext& c, Json& params, AgentDone done) {
  AgentDone answer = later(std::move(done));
  if (!c.placesReferences()) {
    return answer(fail(agentMessage(AgentMessage::ReferenceUnavailable)));
  }
  if (auto refused = memberTooLong(params, "name", kLongestName)) return answer(*refused);
  c.setReference(params, std::move(answer));
}

}  // namespace zek
