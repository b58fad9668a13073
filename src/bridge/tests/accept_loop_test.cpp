#include "bridge/accept_loop.hpp"

#include <sys/socket.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "support/raw_socket.hpp"
#include "support/server_fixture.hpp"

namespace zek::testing {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

TEST(AcceptLoop, AFailedAcceptIsReportedOnceRetriedAndTheLoopGoesOn) {
  // A socket that is bound but not yet listening: every accept fails until it listens.
  asio::thread_pool pool(2);
  asio::ip::tcp::acceptor acceptor(asio::make_strand(pool));
  acceptor.open(asio::ip::tcp::v4());
  acceptor.bind({asio::ip::make_address_v4("127.0.0.1"), 0});
  const auto port = acceptor.local_endpoint().port();
  const int fd = acceptor.native_handle();
  std::atomic<int> troubles{0}, served{0};
  std::string first;
  AcceptLoop::run(
      std::move(acceptor), pool.get_executor(), [&](AcceptLoop::Socket) { ++served; },
      [&](const boost::system::error_code& ec) {
        if (troubles++ == 0) first = ec.message();
      },
      1ms);
  ASSERT_TRUE(eventually([&] { return troubles > 0; }));
  std::this_thread::sleep_for(100ms);  // many more failed attempts
  EXPECT_EQ(troubles, 1);
  EXPECT_EQ(first, "Invalid argument");
  ASSERT_EQ(::listen(fd, 16), 0);
  RawSocket a(port), b(port);
  EXPECT_TRUE(eventually([&] { return served == 2; }));
  EXPECT_EQ(troubles, 1);
  pool.stop();
  pool.join();
}

// An answer of more than one segment must not wait for the client's delayed acknowledgement
// of the first: every connection either server takes is served with Nagle's algorithm off.
TEST(AcceptLoop, EveryConnectionItServesSendsWithoutDelay) {
  asio::thread_pool pool(2);
  asio::ip::tcp::acceptor acceptor(asio::make_strand(pool),
                                   {asio::ip::make_address_v4("127.0.0.1"), 0});
  const auto port = acceptor.local_endpoint().port();
  std::atomic<int> served{0}, without_delay{0};
  AcceptLoop::run(std::move(acceptor), pool.get_executor(),
                  [&](AcceptLoop::Socket socket) {
                    asio::ip::tcp::no_delay option;
                    socket.get_option(option);
                    if (option.value()) ++without_delay;
                    ++served;
                  },
                  {});
  RawSocket a(port), b(port);
  ASSERT_TRUE(eventually([&] { return served == 2; }));
  EXPECT_EQ(without_delay, 2);
  pool.stop();
  pool.join();
}

}  // namespace
}  // namespace zek::testing
