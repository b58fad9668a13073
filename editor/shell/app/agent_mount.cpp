#include "shell/app/agent_mount.hpp"

#include <iostream>

#include "agent/listener/agent_bridge_listener.hpp"
#include "agent/style/style_guide.hpp"
#include "core/util/json.hpp"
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
      if (!result) std::cerr << "mcp bridge: mcp_respond failed: " << result.error() << '\n';
    });
  }

 private:
  NativeHost& host_;
  std::uint64_t id_ = 0;
};

// The style-guide files above a document, through the command find_style_files.
StyleFileFinder findStyleFiles(NativeHost& host) {
  return [&host](const std::string& anchor, std::function<void(Result<Json>)> done) {
    host.invoke("find_style_files", {{"anchor", anchor}},
                [done = std::move(done)](Result<nlohmann::json> answer) {
                  if (!answer) return done(fail(answer.error()));
                  if (!answer->is_array()) return done(fail("the host answered no list"));
                  Json files = Json::array();
                  for (const auto& file : *answer) {
                    const auto path = file.is_object() ? file.find("path") : file.end();
                    const auto text = file.is_object() ? file.find("text") : file.end();
                    if (!file.is_object() || path == file.end() || text == file.end()) continue;
                    files.push_back({{"path", *path}, {"text", *text}});
                  }
                  done(std::move(files));
                });
  };
}

class HostAgentListener final : public AgentListener {
 public:
  HostAgentListener(NativeHost& host, Scheduler& scheduler)
      : port_(host),
        router_(scheduler, {standardAgentCapture(), makeStyleGuideAttacher(findStyleFiles(host))}),
        listener_(port_, router_) {}
  void mount(AgentContext& context) override { listener_.mount(context); }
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
