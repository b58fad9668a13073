// The event loop: its handlers run one at a time whichever thread posts them, it waits for
// work between them, and it ends with its pool.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "bridge/event_loop.hpp"
#include "support/server_fixture.hpp"

namespace zek::testing {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

TEST(EventLoop, RunsWhatAnyThreadPostsOneAtATimeAcrossSlicesAndEndsWithThePool) {
  asio::thread_pool pool(4);
  auto loop = start_event_loop(pool, 5ms);
  std::atomic<int> inside{0}, overlaps{0}, ran{0};
  const auto handler = [&] {
    if (inside++ > 0) ++overlaps;
    std::this_thread::yield();
    --inside;
    ++ran;
  };
  // Posted from threads of its own and from the pool, spread over many slices.
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        asio::post(*loop, handler);
        if (i % 50 == 0) std::this_thread::sleep_for(7ms);
      }
    });
  for (int i = 0; i < 200; ++i) asio::post(pool, [&] { asio::post(*loop, handler); });
  for (auto& poster : posters) poster.join();
  EXPECT_TRUE(eventually([&] { return ran == 1200; })) << ran;
  EXPECT_EQ(overlaps, 0);

  // A timer on the loop fires after the slices it waited through.
  std::atomic<bool> fired{false};
  asio::steady_timer timer(*loop, 30ms);
  timer.async_wait([&](const boost::system::error_code& ec) { fired = !ec; });
  EXPECT_TRUE(eventually([&] { return fired.load(); }));

  // The loop keeps no pool thread once the pool stops: join returns.
  loop.reset();
  pool.stop();
  pool.join();
}

}  // namespace
}  // namespace zek::testing
