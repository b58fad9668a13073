#pragma once
// The bridge connection's WebSocket layer, shared by its parts: connection_upgrade.cpp (the
// upgrade request and the refusal), connection_handshake.cpp (the token check and the
// handshake) and connection.cpp (the message loop). Only those files include this header.
#include <optional>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "bridge/connection.hpp"

namespace boost::beast {

// A WebSocket over a stream that first gives back what was read with the upgrade request ends
// as the stream beneath it ends.
template <class Stream, class Buffer>
void teardown(role_type role, buffered_read_stream<Stream, Buffer>& stream, error_code& ec) {
  using websocket::teardown;
  teardown(role, stream.next_layer(), ec);
}

template <class Stream, class Buffer, class Handler>
void async_teardown(role_type role, buffered_read_stream<Stream, Buffer>& stream,
                    Handler&& handler) {
  using websocket::async_teardown;
  async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

}  // namespace boost::beast

namespace zek::bridge {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class Connection final : public std::enable_shared_from_this<Connection>, public Sheddable {
 public:
  Connection(tcp::socket socket, std::shared_ptr<const ConnectionSettings> settings);
  ~Connection();
  void run();
  void shed() override;

 private:
  beast::tcp_stream& transport() { return ws_.next_layer().next_layer(); }
  tcp::socket& socket() { return transport().socket(); }

  // The upgrade (connection_upgrade.cpp, connection_handshake.cpp).
  void wait_upgrade();
  void on_upgrade();
  void refuse();

  // The message loop (connection.cpp).
  void read();
  void read_part();
  void on_part(beast::error_code ec);
  void on_read(beast::error_code ec);
  void enter(ConnectionTable::Phase phase) {
    if (entry_) settings_->table->set(*entry_, phase);
  }
  void watch();
  void answered(const nlohmann::json& id, const nlohmann::json& envelope);
  void send(std::string text);
  void ended(const std::string& error);

  // The WebSocket reads through a buffer that holds, at the start, what came after the upgrade
  // request in the same read (a client that did not wait for the 101): the first frame, or a
  // part of it. Once that is read, reads go straight to the socket.
  websocket::stream<beast::buffered_read_stream<beast::tcp_stream, beast::flat_buffer>> ws_;
  std::shared_ptr<const ConnectionSettings> settings_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> upgrade_;
  std::optional<ConnectionTable::Handle> entry_;  // in settings_->table from run() on
  // The deadline of the message coming in: when it passes, the socket is closed.
  asio::steady_timer deadline_;
  std::uint64_t messages_ = 0;  // the messages begun so far
  bool reading_ = false;        // a message has begun
  bool timed_out_ = false;      // its deadline passed
  bool waiting_ = false;        // a request is with the editor
};

}  // namespace zek::bridge
