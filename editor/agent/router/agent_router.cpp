#include "agent/router/agent_router.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "agent/router/agent_messages.hpp"
#include "agent/router/agent_target.hpp"
#include "agent/tools/agent_tools.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"

namespace zek {

AgentRouter::AgentRouter(Scheduler& scheduler, AgentRouterServices services)
    : scheduler_(scheduler), services_(std::move(services)) {}

AgentRouter::Method AgentRouter::findMethod(const std::string& name) {
  static constexpr std::array<std::pair<std::string_view, Method>, 14> kMethods{{
      {"describe", &AgentRouter::describe},
      {"applyOp", &AgentRouter::applyOp},
      {"applyOps", &AgentRouter::applyOps},
      {"readPixels", &AgentRouter::readPixels},
      {"undo", &AgentRouter::undo},
      {"redo", &AgentRouter::redo},
      {"screenshot", &AgentRouter::screenshot},
      {"exportSpriteSheet", &AgentRouter::exportSpriteSheet},
      {"openDocument", &AgentRouter::openDocument},
      {"saveDocument", &AgentRouter::saveDocument},
      {"exportFile", &AgentRouter::exportFile},
      {"setReference", &AgentRouter::setReference},
      {"listTools", &AgentRouter::listTools},
      {"callTool", &AgentRouter::callTool},
  }};
  for (const auto& [key, method] : kMethods) {
    if (key == name) return method;
  }
  return nullptr;
}

void AgentRouter::route(AgentContext& context, const std::string& method, Json params,
                        AgentDone done) {
  Method run = findMethod(method);
  if (!run) {
    done(fail(agentMessage(AgentMessage::UnknownMethod, {quotedText(method)})));
    return;
  }
  if (params.is_null()) params = Json::object();
  (this->*run)(context, params, std::move(done));
}

AgentDone AgentRouter::later(AgentDone done) {
  return [&scheduler = scheduler_, done = std::move(done)](AgentOutcome outcome) {
    scheduler.post([done, outcome = std::move(outcome)]() mutable { done(std::move(outcome)); });
  };
}

void AgentRouter::listTools(AgentContext&, Json&, AgentDone done) {
  done(agentTools());
}

void AgentRouter::callTool(AgentContext& c, Json& params, AgentDone done) {
  Json* args = params.is_object() && params.contains("args") ? &params["args"] : nullptr;
  auto route = [this, &c](const std::string& method, Json p, AgentDone d) {
    if (method == "describe") return describeText(c, p, std::move(d));
    this->route(c, method, std::move(p), std::move(d));
  };
  callAgentTool(jsonMember(params, "name"), args ? std::move(*args) : Json::object(), route,
                std::move(done));
}

}  // namespace zek
