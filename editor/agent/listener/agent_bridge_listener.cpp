#include "agent/listener/agent_bridge_listener.hpp"

#include <iostream>

#include "core/util/json.hpp"
#include "core/util/json_sorted.hpp"
#include "core/util/message_values.hpp"

namespace zek {

AgentBridgeListener::AgentBridgeListener(AgentEventPort& port, AgentRouter& router)
    : port_(port), router_(router) {}

AgentBridgeListener::~AgentBridgeListener() {
  *alive_ = false;
  unmount();
}

void AgentBridgeListener::mount(AgentContext& context) {
  context_ = &context;
  if (listening_) return;
  auto error = port_.listen([this, alive = alive_](Json request) {
    if (*alive) handle(std::move(request));
  });
  if (error) {
    std::cerr << "mcp bridge: failed to listen: " << *error << '\n';
    return;
  }
  listening_ = true;
}

void AgentBridgeListener::unmount() {
  context_ = nullptr;
  if (!listening_) return;
  listening_ = false;
  port_.unlisten();
}

nlohmann::json responseEnvelope(AgentOutcome outcome) {
  if (!outcome) return {{"ok", false}, {"error", outcome.error()}};
  return {{"ok", true}, {"result", sortedJson(std::move(*outcome))}};
}

void AgentBridgeListener::handle(Json request) {
  if (!context_) return;
  auto memberOf = [&](const char* key) -> Json* {
    auto it = request.is_object() ? request.find(key) : request.end();
    return it == request.end() ? nullptr : &*it;
  };
  const Json* id = memberOf("id");
  const Json* method = memberOf("method");
  Json* params = memberOf("params");
  router_.route(*context_, valueAsText(method), params ? std::move(*params) : Json(),
                [this, alive = alive_,
                 id = id ? nlohmann::json(*id) : nlohmann::json()](AgentOutcome outcome) {
                  if (*alive) port_.respond(id, responseEnvelope(std::move(outcome)));
                });
}

}  // namespace zek
