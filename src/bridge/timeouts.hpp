#pragma once
#include <chrono>

namespace zek {

// How long a connection to either agent server may stay silent.
struct ConnectionTimeouts {
  // Before the first byte of a request: a new connection, or one between two requests.
  std::chrono::milliseconds idle{60000};
  // A request from its first byte to its last, headers and body together (a client that
  // trickles its body is cut at the end of it all the same), and each stall while its answer
  // is sent.
  std::chrono::milliseconds request{30000};
};

}  // namespace zek
