#include "bridge/relay.hpp"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "bridge/texts.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace asio = boost::asio;

// One request waiting for its answer: settled once, by the answer or by its time-out.
struct Relay::Waiter {
  explicit Waiter(Relay::Done d) : done(std::move(d)) {}

  // Settles the request once; later calls are ignored.
  void settle(nlohmann::json value) {
    if (settled.exchange(true)) return;
    done(std::move(value));
    done = nullptr;
  }

  Relay::Done done;
  std::atomic<bool> settled{false};
};

namespace {

const char* unansweredText(BridgeState::Unanswered what) {
  using U = BridgeState::Unanswered;
  static constexpr std::pair<U, const char*> kTexts[] = {
      {U::NotTaken, bridge_text::kNoAnswer},
      {U::NotTakenWhileBusy, bridge_text::kBusy},
      {U::Taken, bridge_text::kStillRunning},
  };
  for (const auto& [key, text] : kTexts) {
    if (key == what) return text;
  }
  return bridge_text::kNoAnswer;
}

}  // namespace

// The time-outs of a relay's requests, on one timer of the pool. Every request waits the same
// time, so the deadlines come in the order of the requests: the timer is set for the first one
// still waiting and set again only when it passes, so a request answered in time sets and
// cancels no timer (the timer wakes once a time-out at most, for the oldest). Answered ones drop
// from the front as later ones come in. Owned by the timer's pending wait alone, which there is
// whenever a request waits: the time-outs outlive a relay destroyed while its requests are in
// flight, and a pool that stops takes the waiting requests with it (their connections end).
// The relay makes another once the last one has let go.
class Relay::Deadlines : public std::enable_shared_from_this<Relay::Deadlines> {
 public:
  Deadlines(BridgeState& state, asio::thread_pool& pool) : state_(state), timer_(pool) {}

  void add(std::uint64_t id, RelayDeadline deadline, std::shared_ptr<Waiter> waiter) {
    std::lock_guard held(lock_);
    while (!waiting_.empty() && waiting_.front().waiter->settled) waiting_.pop_front();
    waiting_.push_back({id, deadline, std::move(waiter)});
    if (!armed_) arm(waiting_.front().deadline);
  }

 private:
  struct Entry {
    std::uint64_t id;
    RelayDeadline deadline;
    std::shared_ptr<Waiter> waiter;
  };

  // Under the lock.
  void arm(RelayDeadline at) {
    armed_ = true;
    timer_.expires_at(at);
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
      if (ec != asio::error::operation_aborted) self->expire();
    });
  }

  void expire() {
    std::vector<std::pair<std::shared_ptr<Waiter>, const char*>> late;
    {
      std::lock_guard held(lock_);
      armed_ = false;
      const auto now = std::chrono::steady_clock::now();
      while (!waiting_.empty() &&
             (waiting_.front().waiter->settled || waiting_.front().deadline <= now)) {
        Entry& first = waiting_.front();
        if (!first.waiter->settled) {
          late.emplace_back(std::move(first.waiter), unansweredText(state_.give_up(first.id)));
        }
        waiting_.pop_front();
      }
      if (!waiting_.empty()) arm(waiting_.front().deadline);
    }
    for (const auto& [waiter, text] : late) waiter->settle(failure_envelope(text));
  }

  BridgeState& state_;
  std::mutex lock_;  // guards what follows
  asio::steady_timer timer_;
  std::deque<Entry> waiting_;
  bool armed_ = false;
};

nlohmann::json failure_envelope(std::string error) {
  return nlohmann::json{{"error", std::move(error)}, {"ok", false}};
}

Relay::Relay(BridgeState& state, EditorSink sink, asio::thread_pool& pool,
             std::chrono::milliseconds timeout)
    : state_(state), sink_(std::move(sink)), pool_(pool), timeout_(timeout) {}

Relay::~Relay() = default;

void Relay::forward(std::string method, Json params, Done done) {
  // Everything below runs before forward returns, except the time-out, which its own object
  // keeps: the relay may be destroyed as soon as this returns.
  const std::uint64_t id = state_.take_id();
  auto waiter = std::make_shared<Waiter>(std::move(done));
  std::weak_ptr<Waiter> weak = waiter;
  state_.insert(id, [weak](nlohmann::json response) {
    if (auto w = weak.lock()) w->settle(std::move(response));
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
  if (waiter->settled) return;  // answered already
  std::shared_ptr<Deadlines> deadlines;
  {
    std::lock_guard held(deadlinesLock_);
    deadlines = deadlines_.lock();
    if (!deadlines) deadlines_ = deadlines = std::make_shared<Deadlines>(state_, pool_);
  }
  deadlines->add(id, deadline, std::move(waiter));
}

}  // namespace zek
