#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/bridge_state.hpp"
#include "bridge/relay.hpp"

namespace zek::testing {

// Stands in for the editor: its own "UI thread" receives every "mcp:request" event through
// the sink and answers through `mcp_respond`, at once, late, or not at all.
class FakeEditor {
 public:
  struct Reply {
    nlohmann::json envelope;
    std::chrono::milliseconds delay{0};
  };
  // Decides the answer to one request; nullopt holds the request unanswered.
  using Script = std::function<std::optional<Reply>(const nlohmann::json& request)>;

  explicit FakeEditor(BridgeState& state, Script script = default_script());
  ~FakeEditor();
  FakeEditor(const FakeEditor&) = delete;
  FakeEditor& operator=(const FakeEditor&) = delete;

  EditorSink sink();
  void set_script(Script script);
  // Answers a request by its relay id from the UI thread, as the editor's `mcp_respond` does.
  void respond(std::uint64_t id, nlohmann::json envelope);
  // Waits until `n` requests have arrived in all; returns them.
  std::vector<nlohmann::json> wait_for(
      std::size_t n, std::chrono::milliseconds limit = std::chrono::milliseconds(60000));
  std::vector<nlohmann::json> received();
  // How many answers the UI thread has handed to `mcp_respond` so far.
  std::size_t answered();
  // Forgets the requests received so far, returning how many there were.
  std::size_t forget_received();

  // Answers listTools with two tools, callTool by tool name ("unknown tool: <name>" for names
  // other than zek_describe), "undo" with {undone: true} and "echo" with its params.
  static Script default_script();

 private:
  void run();

  BridgeState& state_;
  Script script_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<nlohmann::json> inbox_;
  std::vector<nlohmann::json> received_;
  std::multimap<std::chrono::steady_clock::time_point, std::pair<std::uint64_t, nlohmann::json>>
      due_;
  bool stop_ = false;
  bool changed_ = false;  // something for the UI thread to look at
  std::size_t answered_ = 0;
  std::thread thread_;
};

}  // namespace zek::testing
