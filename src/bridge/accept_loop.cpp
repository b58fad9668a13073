#include "bridge/accept_loop.hpp"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace zek {
namespace asio = boost::asio;

namespace {

// Whether the descriptors left free hold the reserve, counted from the ones the process has
// open (the listing's own among them); none when the system lists no open descriptors.
std::optional<bool> reserve_free(rlim_t limit) {
  std::error_code ec;
  rlim_t open = 0;
  for (std::filesystem::directory_iterator it("/dev/fd", ec), end; !ec && it != end;
       it.increment(ec))
    ++open;
  // No descriptor was free even for the listing.
  if (ec == std::errc::too_many_files_open) return false;
  if (ec) return std::nullopt;
  return open + kDescriptorReserve <= limit;
}

// Whether a connection on descriptor `fd` leaves the reserve free. A new descriptor is the
// lowest one free, so every one below `fd` is open and a number within the reserve is refused
// at once. A lower number proves little: a descriptor closed earlier leaves a gap that the
// next connection takes however many are open above it, so the open ones are counted.
bool leaves_reserve(int fd) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  if (static_cast<rlim_t>(fd) + kDescriptorReserve >= limit.rlim_cur) return false;
  return reserve_free(limit.rlim_cur).value_or(true);
}

// Compared by number: with no descriptor left, nothing on the way may need one, and a
// comparison with an error condition asks the category (under the sanitizers, that check of
// its type opens a pipe).
bool out_of_descriptors(const boost::system::error_code& ec) {
  return ec.category() == boost::system::system_category() &&
         (ec.value() == EMFILE || ec.value() == ENFILE);
}

// The descriptor kept in reserve; -1 when none could be had.
int open_reserve() {
  return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

class Loop : public std::enable_shared_from_this<Loop> {
 public:
  Loop(asio::ip::tcp::acceptor a, asio::any_io_executor sessions, AcceptLoop::Serve s,
       AcceptLoop::Trouble t, std::chrono::milliseconds delay, AcceptLoop::Shed shed)
      : acceptor_(std::move(a)),
        sessions_(std::move(sessions)),
        retry_(acceptor_.get_executor()),
        serve_(std::move(s)),
        trouble_(std::move(t)),
        shed_(std::move(shed)),
        delay_(delay),
        reserve_(open_reserve()) {
    // The accept that takes the reserve's place must not wait for a connection that is gone.
    boost::system::error_code ignored;
    acceptor_.non_blocking(true, ignored);
  }
  ~Loop() {
    if (reserve_ >= 0) ::close(reserve_);
  }
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  void accept() {
    acceptor_.async_accept(asio::make_strand(sessions_),
                           [self = shared_from_this()](const boost::system::error_code& ec,
                                                       AcceptLoop::Socket socket) {
                             self->accepted(ec, std::move(socket));
                           });
  }

 private:
  void accepted(const boost::system::error_code& ec, AcceptLoop::Socket socket) {
    if (!ec && leaves_reserve(socket.native_handle())) {
      failing_ = false;
      serve(std::move(socket));
      return accept();
    }
    if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
    report(ec ? ec : make_error_code(boost::system::errc::too_many_files_open));
    if (!ec) {
      over_limit(std::move(socket));
      return accept();
    }
    if (out_of_descriptors(ec) && accept_on_reserve()) return accept();
    // The connection is still queued; accepting again at once would only fail again.
    retry_.expires_after(delay_);
    retry_.async_wait([self = shared_from_this()](const boost::system::error_code& waited) {
      if (!waited) self->accept();
    });
  }

  // A connection past the limit takes the place of one that is shed, or is closed at once: the
  // client learns it, and nothing waits for the descriptor.
  void over_limit(AcceptLoop::Socket socket) {
    if (shed_ && shed_()) return serve(std::move(socket));
    boost::system::error_code ignored;
    socket.close(ignored);
  }

  // Every answer is written whole at once: it goes out now, not held back until the client
  // acknowledges the last segment (Nagle's algorithm beside a delayed ack stalls each answer
  // that takes more than one segment by some 40 ms).
  void serve(AcceptLoop::Socket socket) {
    boost::system::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    serve_(std::move(socket));
  }

  // With no descriptor left for the queued connection: the reserve's, for this one accept.
  bool accept_on_reserve() {
    if (reserve_ < 0) reserve_ = open_reserve();
    if (reserve_ < 0) return false;
    ::close(reserve_);
    boost::system::error_code ec;
    AcceptLoop::Socket socket(acceptor_.accept(asio::make_strand(sessions_), ec));
    if (!ec) over_limit(std::move(socket));
    reserve_ = open_reserve();
    return !ec;
  }

  void report(const boost::system::error_code& ec) {
    if (!failing_ && trouble_) trouble_(ec);
    failing_ = true;
  }

  asio::ip::tcp::acceptor acceptor_;
  asio::any_io_executor sessions_;
  asio::steady_timer retry_;
  AcceptLoop::Serve serve_;
  AcceptLoop::Trouble trouble_;
  AcceptLoop::Shed shed_;
  std::chrono::milliseconds delay_;
  int reserve_;           // a descriptor on /dev/null, or -1
  bool failing_ = false;  // only touched by the loop's one chain of handlers
};

}  // namespace

void AcceptLoop::run(asio::ip::tcp::acceptor acceptor, asio::any_io_executor sessions, Serve serve,
                     Trouble trouble, std::chrono::milliseconds retry_delay, Shed shed) {
  std::make_shared<Loop>(std::move(acceptor), std::move(sessions), std::move(serve),
                         std::move(trouble), retry_delay, std::move(shed))
      ->accept();
}

}  // namespace zek
