#pragma once
#include "bridge/asio.hpp"

namespace zek {

// What a socket that was reported readable holds while its client waits for an answer.
enum class ClientState {
  Gone,     // the client closed or reset the connection
  Sending,  // it sent more (its next request): it is still there
  Quiet,    // nothing after all
};

// Looks without reading, so that what the client sent stays for the next request.
ClientState peek_client(boost::asio::ip::tcp::socket& socket);

}  // namespace zek
