#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace zek::testing {

// A plain loopback TCP connection for the fault tests: bytes out, bytes in, and every way a
// client can end.
class RawSocket {
 public:
  RawSocket();                             // a socket not yet connected
  explicit RawSocket(std::uint16_t port);  // not ok() when the connection cannot be made
  ~RawSocket();
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool ok() const { return fd_ >= 0; }
  bool connect(std::uint16_t port);
  // Writes all of `bytes`; false when the connection refused them.
  bool send(std::string_view bytes);
  // What arrives until the server closes the connection or `limit` passes.
  std::string read_until_closed(std::chrono::milliseconds limit);
  // What arrives until it holds `marker`, the server closes or `limit` passes.
  std::string read_until(std::string_view marker, std::chrono::milliseconds limit);
  // Says that nothing more will be sent.
  void shutdown_send();
  // Whether the server closes the connection within `limit` (what it sends is dropped).
  bool closed_within(std::chrono::milliseconds limit);
  // Ends the connection with a reset, as a killed client may.
  void reset();
  void close();

 private:
  int fd_ = -1;
};

// The upgrade request of a bridge client, and one text message as a client sends it.
std::string ws_upgrade_request(const std::string& token);
std::string ws_text_frame(std::string_view text);

// The number of descriptors this process has open.
std::size_t open_descriptors();

}  // namespace zek::testing
