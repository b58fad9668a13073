#include "bridge/client_peek.hpp"

#include <cerrno>

#include <sys/socket.h>

namespace zek {

ClientState peek_client(boost::asio::ip::tcp::socket& socket) {
  char byte = 0;
  const ssize_t n = ::recv(socket.native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) return ClientState::Sending;
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
    return ClientState::Quiet;
  }
  return ClientState::Gone;
}

}  // namespace zek
