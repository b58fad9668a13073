#include "shell/app/agent_mount.hpp"

#include <iostream>

#include "agent/listener/agent_bridge_listener.hpp"
#include "shell/app/native_host.hpp"

namespace zek {
namespace {

constexpr const char* kRequestEvent = "mcp:request";

class HostPort final : public AgentEventPort {
 public:
  explicit HostPort(NativeHost& host) : host_(host) {}

  std::optional<std::string> listen(Receiver receiver) override {
    id_ = host_.listen(kRequestEvent, std::move(receiver));
    return std::nullopt;
  }
  void unlisten() override { host_.unlisten(id_); }
  void respond(const nlohmann::json& id, nlohmann::json response) override {
    // A failed answer is not retried: the relay's time-out answers the agent instead.
    nlohmann::json args = nlohmann::json::object();
    args["id"] = id;
    args["response"] = std::move(response);
    host_.invoke("mcp_respond", args, [](Result<nlohmann::json> result) {
                   if (!result)
                     std::cerr << "mcp bridge: mcp_respond failed: " << result.error() << '\n';
                 });
  }

 private:
  NativeHost& host_;
  std::uint64_t id_ = 0;
};

class HostAgentListener final : public AgentListener {
 public:
  HostAgentListener(NativeHost& host, Scheduler& scheduler)
      : port_(host), router_(scheduler, {standardAgentCapture(), {}}), listener_(port_, router_) {}
  void mount(AgentContext context) override { listener_.mount(std::move(context)); }
  void unmount() override { listener_.unmount(); }

 private:
  HostPort port_;
  AgentRouter router_;
  AgentBridgeListener listener_;
};

}  // namespace

std::unique_ptr<AgentListener> makeHostAgentListener(NativeHost& host, Scheduler& scheduler) {
  return std::make_unique<HostAgentListener>(host, scheduler);
}

}  // namespace zek
