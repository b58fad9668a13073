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
// kDescriptorReserve descriptors free counts as a failed accept ("Too many open files"): it is
// closed at once and the next one accepted. `trouble` hears the first failure of every run of
// failures (the next one after an accept that worked), so a lasting fault is logged once. The loop
// ends only when the acceptor is closed or its pool stops.
struct AcceptLoop {
  using Socket = boost::asio::ip::tcp::socket;
  using Serve = std::function<void(Socket)>;
  using Trouble = std::function<void(const boost::system::error_code&)>;

  static void run(boost::asio::ip::tcp::acceptor acceptor, boost::asio::any_io_executor sessions,
                  Serve serve, Trouble trouble,
                  std::chrono::milliseconds retry_delay = kAcceptRetryDelay);
};

}  // namespace zek
