#pragma once
#include <functional>
#include <memory>

#include "bridge/asio.hpp"

namespace zek {

// Accepts connections on `acceptor` until an accept fails, handing each socket, on a strand
// of its own, to `serve`; `failed` receives the error that ended the loop.
class AcceptLoop : public std::enable_shared_from_this<AcceptLoop> {
 public:
  using Socket = boost::asio::ip::tcp::socket;
  using Serve = std::function<void(Socket)>;
  using Failed = std::function<void(const boost::system::error_code&)>;

  static void run(boost::asio::ip::tcp::acceptor acceptor, boost::asio::thread_pool& pool,
                  Serve serve, Failed failed) {
    std::shared_ptr<AcceptLoop> loop(
        new AcceptLoop(std::move(acceptor), pool, std::move(serve), std::move(failed)));
    loop->accept();
  }

 private:
  AcceptLoop(boost::asio::ip::tcp::acceptor a, boost::asio::thread_pool& p, Serve s, Failed f)
      : acceptor_(std::move(a)), pool_(p), serve_(std::move(s)), failed_(std::move(f)) {}

  void accept() {
    acceptor_.async_accept(boost::asio::make_strand(pool_),
                           [self = shared_from_this()](const boost::system::error_code& ec,
                                                       Socket socket) {
                             if (ec) return self->failed_(ec);
                             self->serve_(std::move(socket));
                             self->accept();
                           });
  }

  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::thread_pool& pool_;
  Serve serve_;
  Failed failed_;
};

}  // namespace zek
