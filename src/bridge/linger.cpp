/*
 * Closes a socket gently: it ends the sending side, then reads and drops what the peer still sends
 * until the peer closes, the byte limit is reached or the time is up. Closing with unread input
 * can make TCP reset the connection, and the peer may then lose the answer just sent.
 */
#include "bridge/linger.hpp"

#include <memory>
#include <vector>

namespace zek {
namespace asio = boost::asio;

namespace {

constexpr std::size_t kChunk = 16 * 1024;

class Linger : public std::enable_shared_from_this<Linger> {
 public:
  Linger(asio::ip::tcp::socket socket, std::size_t bytes)
      : socket_(std::move(socket)), timer_(socket_.get_executor()), left_(bytes), chunk_(kChunk) {}

  asio::any_io_executor executor() { return socket_.get_executor(); }

  void start(std::chrono::milliseconds time) {
    boost::system::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    timer_.expires_after(time);
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
      // A cancelled timer arrives with an error and has nothing left to do.
      if (!ec) self->finish();
    });
    read();
  }

 private:
  void read() {
    socket_.async_read_some(
        asio::buffer(chunk_),
        [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
          // With 20000 bytes allowed, a read of 16384 leaves 3616, and a next read of 3616 or more
          // ends it.
          if (ec || n >= self->left_) return self->finish();
          self->left_ -= n;
          self->read();
        });
  }

  // May run twice: after a timeout, the close aborts the pending read, whose handler comes here
  // again.
  void finish() {
    boost::system::error_code ignored;
    timer_.cancel();
    socket_.close(ignored);
  }

  asio::ip::tcp::socket socket_;
  asio::steady_timer timer_;
  std::size_t left_;
  std::vector<char> chunk_;
};

}  // namespace

void linger_close(asio::ip::tcp::socket socket, std::chrono::milliseconds time, std::size_t bytes) {
  if (!socket.is_open()) return;
  auto linger = std::make_shared<Linger>(std::move(socket), bytes);
  asio::dispatch(linger->executor(), [linger, time] { linger->start(time); });
}

}  // namespace zek
