#pragma once
// The editor's listener for agent requests: receives each "mcp:request" event, runs it through
// the agent router with the mounted agent context and answers with the native command
// mcp_respond {id, response}, the response being {ok: true, result} or {ok: false, error}.
// Requests are not queued: each starts at once, and one that waits can be answered after
// later ones.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "agent/listener/agent_context.hpp"
#include "agent/router/agent_router.hpp"
#include "core/util/json.hpp"

namespace zek {

// The host's side of the road, as the editor sees it.
class AgentEventPort {
 public:
  virtual ~AgentEventPort() = default;
  using Receiver = std::function<void(Json request)>;
  // Starts delivering every "mcp:request" payload {id, method, params} to `receiver` on the
  // editor's thread, handed over by move; answers the cause when the platform refuses.
  virtual std::optional<std::string> listen(Receiver receiver) = 0;
  virtual void unlisten() = 0;
  // Calls the native command mcp_respond with {id, response}.
  virtual void respond(const nlohmann::json& id, nlohmann::json response) = 0;
};

class AgentBridgeListener final : public AgentListener {
 public:
  // The port and the router must outlive the listener.
  AgentBridgeListener(AgentEventPort& port, AgentRouter& router);
  ~AgentBridgeListener() override;
  AgentBridgeListener(const AgentBridgeListener&) = delete;
  AgentBridgeListener& operator=(const AgentBridgeListener&) = delete;

  void mount(AgentContext& context) override;
  void unmount() override;
  bool mounted() const { return context_ != nullptr; }

  // Runs one request payload; what the port's receiver calls. Its params go on by move.
  void handle(Json request);

 private:
  AgentEventPort& port_;
  AgentRouter& router_;
  AgentContext* context_ = nullptr;  // the mounted one
  bool listening_ = false;
  // Answers that arrive after the listener is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// {ok: true, result} or {ok: false, error}, keys sorted as the host's JSON has them.
nlohmann::json responseEnvelope(AgentOutcome outcome);

}  // namespace zek
