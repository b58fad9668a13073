#include "lib/app/agent_transport.hpp"

#include <cstdlib>
#include <mutex>
#include <string_view>

#include "bridge/bridge_state.hpp"
#include "bridge/log.hpp"
#include "bridge/server.hpp"
#include "core/util/json.hpp"
#include "lib/app/logging.hpp"
#include "mcp_http/mcp_http_state.hpp"
#include "mcp_http/server.hpp"

namespace zek::host {

namespace {

// The relay both servers share. The servers own it while they run (so that stopping the
// runtime frees it); this only finds it again for the second server.
struct SharedRelay {
  std::mutex mutex;
  std::weak_ptr<Relay> relay;

  std::shared_ptr<Relay> get(const AppHandle& app) {
    std::lock_guard lock(mutex);
    auto found = relay.lock();
    if (!found) {
      found = std::make_shared<Relay>(*app.state<BridgeState>(), editorSink(app), app.runtime(),
                                      relayTimeout(std::getenv("ZEK_RELAY_TIMEOUT_MS")));
      relay = found;
    }
    return found;
  }
};

}  // namespace

void installAgentTransport(HostBuilder& builder) {
  builder.manage(std::make_shared<BridgeState>());
  builder.manage(std::make_shared<McpHttpState>());
  builder.commandBody("mcp_respond", SyncBody([](const AppHandle& app, const DecodedArgs& args) {
                        mcp_respond(*app.state<BridgeState>(), args.id("id"), args.any("response"));
                        return CommandResult::success(nullptr);
                      }));
  builder.commandBody("mcp_endpoint", SyncBody([](const AppHandle& app, const DecodedArgs&) {
                        return CommandResult::success(mcp_endpoint(*app.state<McpHttpState>()));
                      }));
  // The editor tells the pixel bytes of its largest open document whenever they change; both
  // servers bound what they read of a request by them (BridgeState::value_budget).
  builder.commandBody("agent_pixel_bytes",
                      SyncBody([](const AppHandle& app, const DecodedArgs& args) {
                        app.state<BridgeState>()->set_largest_pixel_bytes(args.id("bytes"));
                        return CommandResult::success(nullptr);
                      }));
  auto relay = std::make_shared<SharedRelay>();
  builder.setupTask(kLogTargetBridge, [relay](AppHandle app) {
    moduleLogger(kLogTargetBridge);
    bridge::start(app.runtime(), relay->get(app));
  });
  builder.setupTask(kLogTargetMcpHttp, [relay](AppHandle app) {
    moduleLogger(kLogTargetMcpHttp);
    mcp_http::start(app.runtime(), relay->get(app), *app.state<McpHttpState>(),
                    {app.context().version});
  });
}

std::chrono::milliseconds relayTimeout(const char* given) {
  if (!given || !*given || std::string_view(given).size() > 5) return kRelayTimeout;
  long value = 0;
  for (const char* c = given; *c; ++c) {
    if (*c < '0' || *c > '9') return kRelayTimeout;
    value = value * 10 + (*c - '0');
  }
  if (value < 1 || value > kRelayTimeout.count()) return kRelayTimeout;
  return std::chrono::milliseconds(value);
}

EditorSink editorSink(const AppHandle& app) {
  return [app](Json request, RelayDeadline deadline) {
    // The relay learns when the editor takes the request and while it runs it, so that a
    // time-out can tell a busy window from one that is not there.
    const auto given = request.find("id");
    const std::uint64_t id = given != request.end() && given->is_number_integer() && *given >= 0
                                 ? given->get<std::uint64_t>()
                                 : 0;
    std::weak_ptr<BridgeState> weak = app.state<BridgeState>();
    DeliveryWatch watch{[weak, id] {
                          auto state = weak.lock();
                          return !state || state->begin_run(id);
                        },
                        [weak, id] {
                          if (auto state = weak.lock()) state->end_run(id);
                        }};
    return app.emitEvent("mcp:request", std::move(request), deadline, std::move(watch));
  };
}

}  // namespace zek::host
