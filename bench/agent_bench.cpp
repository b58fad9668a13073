// One agent edit end to end on loopback: a JSON-RPC "tools/call" of zek_apply_op (a drawPixels
// of 16 pixels) over HTTP to the MCP server, through the relay to an editor thread that runs
// the agent router, and back. Printed beside the start and end of one process (/bin/true),
// the cheapest thing a per-edit command-line tool would cost.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "agent/listener/agent_bridge_listener.hpp"
#include "bridge/asio.hpp"
#include "bridge/bridge_state.hpp"
#include "bridge/relay.hpp"
#include "agent/listener/agent_context.hpp"
#include "core/color/color_value.hpp"
#include "core/model/new_document.hpp"
#include "mcp_http/server.hpp"
#include "support/http_client.hpp"

extern char** environ;

namespace zek {
namespace {

// The editor's one thread: runs posted steps in order.
class EditorThread final : public Scheduler {
 public:
  EditorThread() : thread_([this] { run(); }) {}
  ~EditorThread() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void onNextFrame(std::function<void()> callback) override { post(std::move(callback)); }
  void post(std::function<void()> callback) override {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(callback));
    }
    wake_.notify_one();
  }
  TimerId startTimer(int, std::function<void()> callback) override {
    post(std::move(callback));
    return 0;
  }
  void cancelTimer(TimerId) override {}

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;
      auto step = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      step();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

// The host's road as the editor sees it: requests arrive on the editor thread, answers go
// straight to the relay's table.
class LoopbackPort final : public AgentEventPort {
 public:
  LoopbackPort(EditorThread& thread, BridgeState& state) : thread_(thread), state_(state) {}
  std::optional<std::string> listen(Receiver receiver) override {
    receiver_ = std::move(receiver);
    return std::nullopt;
  }
  void unlisten() override {}
  void respond(const nlohmann::json& id, nlohmann::json response) override {
    mcp_respond(state_, id.get<std::uint64_t>(), std::move(response));
  }
  EditorSink sink() {
    return [this](const nlohmann::json& request) -> std::optional<std::string> {
      thread_.post([this, request] { receiver_(request); });
      return std::nullopt;
    };
  }

 private:
  EditorThread& thread_;
  BridgeState& state_;
  Receiver receiver_;
};

struct AgentRig {
  EditorThread editorThread;
  BridgeState bridge;
  LoopbackPort port{editorThread, bridge};
  boost::asio::thread_pool pool{4};
  Relay relay{bridge, port.sink(), pool};
  McpHttpState http;
  DocumentEditor editor{newDocument(32, 32)};
  AgentRouter router{editorThread};
  AgentBridgeListener listener{port, router};

  AgentRig() {
    editor.doc().palette.colors = {0, packColor(255, 0, 0)};
    AgentContext context;
    context.editor = [this]() -> DocumentEditor& { return editor; };
    context.afterChange = [] {};
    listener.mount(std::move(context));
    mcp_http::start(pool, relay, http, {"0.15.0", 0, 0});
    while (!http.bound_port()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~AgentRig() {
    pool.stop();
    pool.join();
  }
};

std::string applyOpRequest(const std::string& layerId) {
  nlohmann::json pixels = nlohmann::json::array();
  for (int i = 0; i < 16; ++i) pixels.push_back({{"x", i}, {"y", i % 4}, {"color", "#ff0000"}});
  nlohmann::json call{
      {"jsonrpc", "2.0"},
      {"id", 1},
      {"method", "tools/call"},
      {"params",
       {{"name", "zek_apply_op"},
        {"arguments",
         {{"op", {{"op", "drawPixels"}, {"layerId", layerId}, {"pixels", pixels}}}}}}}};
  return call.dump();
}

void BM_AgentApplyOp(benchmark::State& state) {
  AgentRig rig;
  testing::HttpClient client(*rig.http.bound_port());
  const std::string body = applyOpRequest(rig.editor.doc().layers[0].id);
  for (auto _ : state) {
    auto reply = client.post(body);
    if (reply.status != 200 || reply.body.find("isError") != std::string::npos) {
      state.SkipWithError("the edit failed");
      break;
    }
    benchmark::DoNotOptimize(reply.body);
  }
}
BENCHMARK(BM_AgentApplyOp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ProcessStartTrue(benchmark::State& state) {
  char program[] = "/bin/true";
  char* argv[] = {program, nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start /bin/true");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
}
BENCHMARK(BM_ProcessStartTrue)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace zek
