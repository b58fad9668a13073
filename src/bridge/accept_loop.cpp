#include "bridge/accept_loop.hpp"

#include <memory>

#include <sys/resource.h>

namespace zek {
namespace asio = boost::asio;

namespace {

// Whether a connection on descriptor `fd` leaves the reserve free.
bool leaves_reserve(int fd) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  return static_cast<rlim_t>(fd) + kDescriptorReserve < limit.rlim_cur;
}

class Loop : public std::enable_shared_from_this<Loop> {
 public:
  Loop(asio::ip::tcp::acceptor a, asio::thread_pool& p, AcceptLoop::Serve s,
       AcceptLoop::Trouble t, std::chrono::milliseconds delay)
      : acceptor_(std::move(a)), pool_(p), retry_(acceptor_.get_executor()), serve_(std::move(s)),
        trouble_(std::move(t)), delay_(delay) {}

  void accept() {
    acceptor_.async_accept(asio::make_strand(pool_),
                           [self = shared_from_this()](const boost::system::error_code& ec,
                                                       AcceptLoop::Socket socket) {
                             self->accepted(ec, std::move(socket));
                           });
  }

 private:
  void accepted(const boost::system::error_code& ec, AcceptLoop::Socket socket) {
    if (!ec && leaves_reserve(socket.native_handle())) {
      failing_ = false;
      serve_(std::move(socket));
      return accept();
    }
    if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
    report(ec ? ec : make_error_code(boost::system::errc::too_many_files_open));
    if (!ec) {
      // Taken and closed at once: the client learns it, and nothing waits for the descriptor.
      boost::system::error_code ignored;
      socket.close(ignored);
      return accept();
    }
    // The connection is still queued; accepting again at once would only fail again.
    retry_.expires_after(delay_);
    retry_.async_wait([self = shared_from_this()](const boost::system::error_code& waited) {
      if (!waited) self->accept();
    });
  }

  void report(const boost::system::error_code& ec) {
    if (!failing_ && trouble_) trouble_(ec);
    failing_ = true;
  }

  asio::ip::tcp::acceptor acceptor_;
  asio::thread_pool& pool_;
  asio::steady_timer retry_;
  AcceptLoop::Serve serve_;
  AcceptLoop::Trouble trouble_;
  std::chrono::milliseconds delay_;
  bool failing_ = false;  // only touched by the loop's one chain of handlers
};

}  // namespace

void AcceptLoop::run(asio::ip::tcp::acceptor acceptor, asio::thread_pool& pool, Serve serve,
                     Trouble trouble, std::chrono::milliseconds retry_delay) {
  std::make_shared<Loop>(std::move(acceptor), pool, std::move(serve), std::move(trouble),
                         retry_delay)
      ->accept();
}

}  // namespace zek
