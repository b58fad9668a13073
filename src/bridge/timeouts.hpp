#pragma once
#include <chrono>

namespace zek {

// How long a connection to either agent server may stay silent.
struct ConnectionTimeouts {
  // Before the first byte of a request: a new connection, or one between two requests.
  std::chrono::milliseconds idle{60000};
  // The headers of a request once it has begun, each silence within its body, and each
  // stall while its answer is sent.
  std::chrono::milliseconds request{30000};
};

}  // namespace zek
