#include "bridge/relay.hpp"

#include <atomic>
#include <memory>
#include <mutex>

#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "bridge/texts.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace asio = boost::asio;

namespace {

// One request waiting for its answer. Owned by its time-out timer's handler; the pending
// table holds only a weak reference, so an answer for a request already given up on finds
// nothing and is dropped. The timer is armed where the request is sent and cancelled where
// its answer comes in, under the waiter's lock, so neither needs a task of the pool of its own.
struct Waiter {
  Waiter(asio::thread_pool& pool, Relay::Done d) : timer(pool), done(std::move(d)) {}

  // Settles the request once; later calls are ignored.
  bool settle(nlohmann::json value) {
    if (settled.exchange(true)) return false;
    done(std::move(value));
    done = nullptr;
    return true;
  }

  std::mutex lock;  // guards the timer
  asio::steady_timer timer;
  Relay::Done done;
  std::atomic<bool> settled{false};
};

}  // namespace

nlohmann::json failure_envelope(std::string error) {
  return nlohmann::json{{"error", std::move(error)}, {"ok", false}};
}

Relay::Relay(BridgeState& state, EditorSink sink, asio::thread_pool& pool,
             std::chrono::milliseconds timeout)
    : state_(state), sink_(std::move(sink)), pool_(pool), timeout_(timeout) {}

void Relay::forward(std::string method, Json params, Done done) {
  // Everything below runs before forward returns, except the time-out, which owns copies of
  // what it needs: the relay may be destroyed as soon as this returns.
  const std::uint64_t id = state_.take_id();
  auto waiter = std::make_shared<Waiter>(pool_, std::move(done));
  std::weak_ptr<Waiter> weak = waiter;
  state_.insert(id, [weak](nlohmann::json response) {
    auto w = weak.lock();
    if (!w || !w->settle(std::move(response))) return;
    std::lock_guard held(w->lock);
    w->timer.cancel();
  });
  Json request = Json::object();  // {id, method, params}, in key order
  request["id"] = id;
  request["method"] = std::move(method);
  request["params"] = std::move(params);
  const RelayDeadline deadline = std::chrono::steady_clock::now() + timeout_;
  std::optional<std::string> refused =
      sink_ ? sink_(std::move(request), deadline) : std::string("no editor sink");
  if (refused) {
    state_.remove(id);
    waiter->settle(failure_envelope(bridge_text::kEmitFailed + *refused));
    return;
  }
  // The shared state outlives the runtime; the relay itself may be gone by then.
  std::lock_guard held(waiter->lock);
  if (waiter->settled) return;  // answered already
  waiter->timer.expires_at(deadline);
  waiter->timer.async_wait([state = &state_, id, waiter](const boost::system::error_code& ec) {
    if (ec == asio::error::operation_aborted) return;
    state->remove(id);
    waiter->settle(failure_envelope(bridge_text::kNoAnswer));
  });
}

}  // namespace zek
