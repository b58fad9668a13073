#include "agent/router/agent_target.hpp"

#include "agent/document_host.hpp"
#include "agent/router/agent_messages.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"
#include "core/util/utf16.hpp"

namespace zek {

const Json* documentIdOf(const Json& params) {
  return jsonMember(params, "documentId");
}

Result<AgentTarget> resolveAgentTarget(AgentContext& context, const Json& params) {
  const Json* id = documentIdOf(params);
  if (!id) return AgentTarget{&context.editor(), true};
  DocumentHost* host = context.host();
  if (!host) return fail(agentMessage(AgentMessage::TargetingUnavailable));
  // Null is a lookup like any id ("unknown documentId: null"); a number, boolean, list or
  // object cannot name a tab and is named by its type.
  if (!id->is_string() && !id->is_null()) {
    return fail(agentMessage(AgentMessage::DocumentIdType, {valueTypeName(*id)}));
  }
  if (auto refused = memberTooLong(params, "documentId", kLongestId)) return *refused;
  auto found = host->getEditorById(*id);
  if (!found || !found->editor) {
    return fail(agentMessage(AgentMessage::UnknownDocumentId, {quotedText(valueAsText(*id))}));
  }
  return AgentTarget{found->editor, found->active};
}

std::optional<Failure> memberTooLong(const Json& params, std::string_view name, std::size_t limit) {
  const std::string* text = jsonText(jsonMember(params, name));
  if (!text) return std::nullopt;
  const std::size_t units = utf16Length(*text);
  if (units <= limit) return std::nullopt;
  return fail(agentMessage(AgentMessage::TextTooLong,
                           {std::string(name), std::to_string(units), std::to_string(limit)}));
}

}  // namespace zek
