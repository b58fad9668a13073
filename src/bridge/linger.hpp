#pragma once
#include <chrono>
#include <cstddef>

#include "bridge/asio.hpp"

namespace zek {

// What a lingering close reads and drops at the most.
inline constexpr std::chrono::milliseconds kLingerTime{5000};
inline constexpr std::size_t kLingerBytes = 64 * 1024 * 1024;

// Ends a connection after an answer that closes it, so that the client reads the answer even
// when it is still sending: the sending side is shut down at once, and what still arrives is
// read and dropped until the client closes its side, `time` has passed or `bytes` have come.
// Closing with unread data would reset the connection and lose the answer on the way.
void linger_close(boost::asio::ip::tcp::socket socket, std::chrono::milliseconds time = kLingerTime,
                  std::size_t bytes = kLingerBytes);

}  // namespace zek
