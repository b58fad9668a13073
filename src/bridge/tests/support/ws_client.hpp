#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zek::testing {

// A blocking WebSocket client on one loopback connection.
class WsClient {
 public:
  // Connects and completes the handshake for `target` ("/?token=..."); throws on failure.
  WsClient(std::uint16_t port, const std::string& target);
  ~WsClient();
  void send_text(std::string_view text);
  void send_binary(std::string_view bytes);
  // The next message's text; empty when the connection ended.
  std::string read();
  void close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zek::testing
