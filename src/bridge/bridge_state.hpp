#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace zek {

// The table of agent requests waiting for the editor's answer, shared by both agent servers
// and by the `mcp_respond` command. One per process; never cleared.
class BridgeState {
 public:
  // The receiving end of one waiting request. Called at most once, from any thread.
  using ReplySlot = std::function<void(nlohmann::json)>;

  // A fresh relay id: 1 for the first request of the process, then 2, 3, ...
  std::uint64_t take_id() { return next_id_.fetch_add(1); }

  void insert(std::uint64_t id, ReplySlot slot);
  // Looks up and removes the slot of `id`; empty when there is none.
  std::optional<ReplySlot> take(std::uint64_t id);
  void remove(std::uint64_t id);
  std::size_t pending_count() const;

  // The editor's UI thread about to run the request `id`: true, and the request counts as
  // taken and running, while its relay still waits for it; false once the relay gave up, and
  // then the request must not run (its agent was told it did not).
  bool begin_run(std::uint64_t id);
  // The UI thread returned from running `id` (a request that waits answers later).
  void end_run(std::uint64_t id);

  // What the editor did with a request the relay gives up on.
  enum class Unanswered {
    NotTaken,           // never taken, and nothing suggests the window is there
    NotTakenWhileBusy,  // never taken while the UI thread runs or holds other requests
    Taken,              // taken, and still running or waiting in the editor
  };
  // Removes the request's slot, as `remove`, and says what became of it.
  Unanswered give_up(std::uint64_t id);

  // The pixel bytes of the largest open document, as the editor last told (the native command
  // `agent_pixel_bytes`); none until it has, and then the budget's floor holds.
  void set_largest_pixel_bytes(std::uint64_t bytes) {
    largest_pixel_bytes_.store(bytes, std::memory_order_relaxed);
  }
  std::uint64_t largest_pixel_bytes() const {
    return largest_pixel_bytes_.load(std::memory_order_relaxed);
  }
  // What the values read from one agent request may hold now (agentValueBudget).
  std::size_t value_budget() const;

 private:
  struct Waiting {
    ReplySlot slot;
    bool taken = false;
  };
  mutable std::mutex mutex_;
  std::unordered_map<std::uint64_t, Waiting> pending_;
  std::atomic<std::uint64_t> next_id_{1};
  std::atomic<std::uint64_t> running_{0};  // the request the UI thread runs now, 0 for none
  std::atomic<std::uint64_t> largest_pixel_bytes_{0};
};

// Body of the native command `mcp_respond`: hands `response` to the request waiting under
// `id`. An unknown id (never issued, answered already, or given up on) is ignored.
void mcp_respond(BridgeState& state, std::uint64_t id, nlohmann::json response);

}  // namespace zek
