#pragma once
// The bridge connection's WebSocket layer, shared by its parts: connection_upgrade.cpp (the
// upgrade request and the refusal), connection_handshake.cpp (the token check and the
// handshake) and connection.cpp (the message loop). Only those files include this header.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "bridge/connection.hpp"

namespace zek::bridge {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, std::shared_ptr<const ConnectionSettings> settings);
  void run();

 private:
  tcp::socket& socket() { return ws_.next_layer().socket(); }

  // The upgrade (connection_upgrade.cpp, connection_handshake.cpp).
  void wait_upgrade();
  void on_upgrade();
  void refuse();

  // The message loop (connection.cpp).
  void read();
  void on_read(beast::error_code ec);
  void watch();
  void answered(const nlohmann::json& id, const nlohmann::json& envelope);
  void send(std::string text);
  void ended(const std::string& error);

  websocket::stream<beast::tcp_stream> ws_;
  std::shared_ptr<const ConnectionSettings> settings_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> upgrade_;
  bool waiting_ = false;  // a request is with the editor
};

}  // namespace zek::bridge
