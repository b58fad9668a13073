// The bridge's WebSocket layer. All of Beast's WebSocket code lives in this file.
#include "bridge/server.hpp"

#include <cstdlib>
#include <memory>

#include <unistd.h>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "bridge/accept_loop.hpp"
#include "bridge/asio.hpp"
#include "bridge/discovery.hpp"
#include "bridge/log.hpp"
#include "bridge/request.hpp"
#include "bridge/texts.hpp"
#include "bridge/token.hpp"

namespace zek::bridge {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr std::size_t kMessageLimit = 64 * 1024 * 1024;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, Relay& relay, std::shared_ptr<void> keep, std::string token)
      : ws_(std::move(socket)), relay_(relay), keep_(std::move(keep)), token_(std::move(token)) {}

  void run() {
    asio::dispatch(ws_.get_executor(), [self = shared_from_this()] { self->read_upgrade(); });
  }

 private:
  void read_upgrade() {
    http::async_read(ws_.next_layer(), buffer_, upgrade_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       if (ec) return self->ended(ec.message());
                       self->on_upgrade();
                     });
  }

  void on_upgrade() {
    const std::string_view target(upgrade_.target().data(), upgrade_.target().size());
    if (websocket::is_upgrade(upgrade_) && !check_token(target, token_)) return refuse();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kMessageLimit);
    ws_.async_accept(upgrade_, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->ended(ec.message());
      self->read();
    });
  }

  void refuse() {
    auto res = std::make_shared<http::response<http::string_body>>(http::status::unauthorized,
                                                                   upgrade_.version());
    res->body() = bridge_text::kInvalidToken;
    res->content_length(res->body().size());
    res->keep_alive(false);
    http::async_write(ws_.next_layer(), *res,
                      [self = shared_from_this(), res](beast::error_code, std::size_t) {
                        beast::error_code ignored;
                        self->ws_.next_layer().socket().shutdown(tcp::socket::shutdown_both,
                                                                 ignored);
                        self->ended(bridge_text::kInvalidToken);
                      });
  }

  void read() {
    buffer_.consume(buffer_.size());
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_read(ec);
    });
  }

  void on_read(beast::error_code ec) {
    if (ec == websocket::error::closed || ec == asio::error::eof) return;  // a normal end
    if (ec) return ended(ec.message());
    if (!ws_.got_text()) return read();  // binary messages get no reply
    auto step = read_request(beast::buffers_to_string(buffer_.data()));
    if (auto* refused = std::get_if<std::string>(&step)) return send(std::move(*refused));
    auto call = std::make_shared<BridgeCall>(std::move(std::get<BridgeCall>(step)));
    relay_.forward(call->method, std::move(call->params),
                   [self = shared_from_this(), call](nlohmann::json envelope) {
                     asio::post(self->ws_.get_executor(),
                                [self, call, envelope = std::move(envelope)] {
                                  self->send(reply_text(call->id, envelope));
                                });
                   });
  }

  void send(std::string text) {
    auto out = std::make_shared<std::string>(std::move(text));
    ws_.text(true);
    ws_.async_write(asio::buffer(*out),
                    [self = shared_from_this(), out](beast::error_code ec, std::size_t) {
                      if (ec) return self->ended(ec.message());
                      self->read();
                    });
  }

  void ended(const std::string& error) {
    log_fmt(kLogTargetBridge, spdlog::level::warn, bridge_text::kLogConnEnded, error);
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> upgrade_;
  Relay& relay_;
  std::shared_ptr<void> keep_;  // keeps the relay alive when the bridge owns it
  std::string token_;
};

// Binds, makes the token and writes the discovery file; the error text on failure.
std::optional<std::string> open_bridge(asio::thread_pool& pool, Relay& relay,
                                       const Options& options, std::shared_ptr<void> keep) {
  tcp::acceptor acceptor(asio::make_strand(pool));
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), 0);
  beast::error_code ec;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  const std::uint16_t port = ec ? 0 : acceptor.local_endpoint(ec).port();
  if (ec) return ec.message();
  std::string token = make_token();
  if (token.empty()) return "no random source";
  const auto file = options.home ? bridge_file_in(*options.home) : bridge_file();
  if (!file) return bridge_text::kNoHome;
  if (auto failure = write_discovery_file(*file, static_cast<std::uint32_t>(::getpid()), port,
                                          token)) {
    return failure;
  }
  log_fmt(kLogTargetBridge, spdlog::level::info, bridge_text::kLogListening, port, file->string());
  AcceptLoop::run(
      std::move(acceptor), pool,
      [&relay, keep, token = std::move(token)](tcp::socket socket) {
        std::make_shared<Connection>(std::move(socket), relay, keep, token)->run();
      },
      [](const beast::error_code& e) {
        log_fmt(kLogTargetBridge, spdlog::level::err, bridge_text::kLogStartFailed, e.message());
      });
  return std::nullopt;
}

}  // namespace

static void start_with(asio::thread_pool& pool, Relay& relay, Options options,
                       std::shared_ptr<void> keep) {
  asio::post(pool, [&pool, &relay, options = std::move(options), keep = std::move(keep)] {
    if (auto failure = open_bridge(pool, relay, options, keep)) {
      log_fmt(kLogTargetBridge, spdlog::level::err, bridge_text::kLogStartFailed, *failure);
    }
  });
}

void start(asio::thread_pool& pool, Relay& relay, Options options) {
  start_with(pool, relay, std::move(options), nullptr);
}

void start(asio::thread_pool& pool, std::shared_ptr<Relay> relay, Options options) {
  Relay& r = *relay;
  start_with(pool, r, std::move(options), std::move(relay));
}

}  // namespace zek::bridge
