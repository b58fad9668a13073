#pragma once
#include <chrono>
#include <functional>

#include "bridge/asio.hpp"

namespace zek {

// How long an accept loop waits after a failed accept (descriptors exhausted, a connection
// aborted before it was taken) before it accepts again.
inline constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

// Descriptors that connections never take: the rest of the program (the user's saves, the
// window, the sanitizers of the test build) keeps them however many clients connect.
inline constexpr int kDescriptorReserve = 64;

// Accepts connections on `acceptor` for as long as it is open, handing each socket, on a
// strand of its own over `sessions`, to `serve`. A failed accept never ends the loop: it waits
// kAcceptRetryDelay and accepts again. A connection that would leave fewer than
// kDescriptorReserve descriptors free counts as a failed accept ("Too many open files"): it
// takes the place of a connection that `shed` closes, or, when `shed` closes none, it is
// closed at once; then the next one is accepted. The loop holds one descriptor of its own in
// reserve: when the process has none left and an accept fails for it, the reserve is given up
// for that accept, the connection is handled as one over the limit, and the reserve is taken
// again, so that a new client is answered, not left waiting in the queue. `trouble` hears the
// first failure of every run of failures (the next one after an accept that worked), so a
// lasting fault is logged once. The loop ends only when the acceptor is closed or its pool
// stops.
struct AcceptLoop {
  using Socket = boost::asio::ip::tcp::socket;
  using Serve = std::function<void(Socket)>;
  using Trouble = std::function<void(const boost::system::error_code&)>;
  // Closes one connection of the server to make room; false when none may go. Runs on the
  // acceptor's executor.
  using Shed = std::function<bool()>;

  static void run(boost::asio::ip::tcp::acceptor acceptor, boost::asio::any_io_executor sessions,
                  Serve serve, Trouble trouble,
                  std::chrono::milliseconds retry_delay = kAcceptRetryDelay, Shed shed = {});
};

}  // namespace zek
