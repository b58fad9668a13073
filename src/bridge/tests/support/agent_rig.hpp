#pragma once
// The editor's half of the agent road in one process, for the tests and benchmarks of the
// whole path: a thread that stands in for the UI thread and runs the real agent router over
// one document, answering through the relay's table; the MCP server on a loopback port.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <boost/asio/thread_pool.hpp>
#include "agent/listener/agent_bridge_listener.hpp"
#include "agent/listener/agent_context.hpp"
#include "bridge/bridge_state.hpp"
#include "bridge/relay.hpp"
#include "bridge/timeouts.hpp"
#include "core/color/color_value.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "mcp_http/server.hpp"

namespace zek::testing {

// The editor's one thread: runs posted steps in order.
class EditorThread final : public Scheduler {
 public:
  EditorThread() : thread_([this] { run(); }) {}
  ~EditorThread() override { stop(); }
  // Ends the thread; steps still queued are dropped.
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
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
      if (stop_) return;
      auto step = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      step();
      step = nullptr;  // what the step held goes on this thread, before the next one
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

// The host's road as the editor sees it: requests arrive on the editor thread by move, answers
// go straight to the relay's table.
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
    return [this](Json request, RelayDeadline) -> std::optional<std::string> {
      thread_.post(
          [this, request = std::move(request)]() mutable { receiver_(std::move(request)); });
      return std::nullopt;
    };
  }

 private:
  EditorThread& thread_;
  BridgeState& state_;
  Receiver receiver_;
};

// The agent context of an editor that is one document and nothing else: its first layer and
// frame active, no selection, brushes, colours, previews, tabs, references or files.
class DocumentAgentContext final : public AgentContext {
 public:
  explicit DocumentAgentContext(DocumentEditor& editor) : editor_(editor) {}
  DocumentEditor& editor() override { return editor_; }
  void afterChange() override {}
  ActiveIds activeIds() override {
    return {editor_.doc().layers.front().id, editor_.doc().frames.front().id};
  }
  std::optional<SelectionPixels> selection() override { return std::nullopt; }
  std::shared_ptr<const DescribeContext> describeContext() override { return nullptr; }
  std::vector<CustomBrush> customBrushes() override { return {}; }
  ActiveColors colors() override { return {}; }
  void foldMoveSession() override {}
  void besidePreviews(const std::function<void()>& edit) override { edit(); }
  bool placesReferences() override { return false; }
  void setReference(const Json&, ReferenceDone) override {}
  DocumentHost* host() override { return nullptr; }

 private:
  DocumentEditor& editor_;
};

// How long the rig's relay waits for the editor, and its connections for a request: longer than
// any run, so that a slow or loaded machine (ASan, many tests at once) never turns an answer
// into a time-out. No test of the rig is about time-outs; ctest's own limit ends one that hangs.
inline constexpr std::chrono::milliseconds kUnhurriedWait = std::chrono::hours(24);

// One document of the given size with the palette [transparent, red], edited by agents over
// the MCP server.
struct AgentRig {
  explicit AgentRig(int width = 32, int height = 32) : editor(newDocument(width, height)) {
    editor.doc().palette.colors = {0, packColor(255, 0, 0)};
    listener.mount(context);
    mcp_http::start(pool, relay, http,
                    {"0.15.0", 0, 0, ConnectionTimeouts{kUnhurriedWait, kUnhurriedWait}});
    while (!http.bound_port()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~AgentRig() {
    pool.stop();
    pool.join();
    editorThread.stop();  // before what its steps use goes
  }
  std::uint16_t port() const { return *http.bound_port(); }
  const std::string& layerId() { return editor.doc().layers[0].id; }

  EditorThread editorThread;
  BridgeState bridge;
  LoopbackPort port_{editorThread, bridge};
  boost::asio::thread_pool pool{4};
  Relay relay{bridge, port_.sink(), pool, kUnhurriedWait};
  McpHttpState http;
  DocumentEditor editor;
  DocumentAgentContext context{editor};
  AgentRouter router{editorThread};
  AgentBridgeListener listener{port_, router};
};

}  // namespace zek::testing
