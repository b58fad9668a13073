// The MCP server's HTTP layer. All of Beast's HTTP code lives in this file.
#include "mcp_http/server.hpp"

#include <limits>
#include <memory>
#include <optional>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "bridge/accept_loop.hpp"
#include "bridge/asio.hpp"
#include "bridge/log.hpp"
#include "mcp_http/rpc.hpp"

namespace zek::mcp_http {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Parser = http::request_parser<http::string_body>;

constexpr const char* kAllowAll = "POST,GET,HEAD,DELETE";

std::optional<std::string_view> first_header(const http::request<http::string_body>& req,
                                             http::field field) {
  const auto it = req.find(field);
  if (it == req.end()) return std::nullopt;
  return std::string_view(it->value().data(), it->value().size());
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, Relay& relay, std::shared_ptr<void> keep, std::string version)
      : stream_(std::move(socket)), relay_(relay), keep_(std::move(keep)),
        version_(std::move(version)) {}

  void run() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read_header(); });
  }

 private:
  void read_header() {
    parser_.emplace();
    // The limit is checked once the header is known (a Content-Length over it is 413).
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->on_header(ec);
                            });
  }

  void on_header(beast::error_code ec) {
    if (ec) return close();
    auto& req = parser_->get();
    const std::string_view target(req.target().data(), req.target().size());
    const auto path = target.substr(0, target.find('?'));
    close_after_ = !parser_->is_done();  // an unread body cannot be skipped
    if (path != mcp::kPath) return send(mcp::HttpAnswer{404, "", "", {}});
    switch (req.method()) {
      case http::verb::post:
        return read_body();
      case http::verb::get:
      case http::verb::head:
      case http::verb::delete_: {
        auto answer = mcp::plain_text(405, std::string(mcp::kPostOnly));
        answer.headers.emplace_back("allow", "POST");
        return send(std::move(answer));
      }
      default:
        return send(mcp::HttpAnswer{405, "", "", {{"allow", kAllowAll}}});
    }
  }

  void read_body() {
    auto& req = parser_->get();
    const auto length = parser_->content_length();
    if (length && *length > mcp::kBodyLimit) return too_large();
    parser_->body_limit(mcp::kBodyLimit);
    if (beast::iequals(req[http::field::expect], "100-continue") && !parser_->is_done()) {
      auto cont = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                     req.version());
      return http::async_write(stream_, *cont,
                               [self = shared_from_this(), cont](beast::error_code ec,
                                                                 std::size_t) {
                                 if (ec) return self->close();
                                 self->read_rest();
                               });
    }
    read_rest();
  }

  void read_rest() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       self->on_body(ec);
                     });
  }

  void too_large() {
    close_after_ = true;
    send(mcp::plain_text(413, std::string(mcp::kBodyTooLarge)));
  }

  void on_body(beast::error_code ec) {
    close_after_ = false;
    if (ec == http::error::body_limit) return too_large();
    if (ec) {
      close_after_ = true;
      return send(mcp::plain_text(400, std::string(mcp::kBodyUnreadable) + ec.message()));
    }
    const auto& req = parser_->get();
    mcp::PostRequest post{first_header(req, http::field::host),
                          first_header(req, http::field::origin), req.body(), version_};
    auto step = mcp::handle_post(post);
    if (auto* answer = std::get_if<mcp::HttpAnswer>(&step)) return send(std::move(*answer));
    auto call = std::make_shared<mcp::RelayCall>(std::move(std::get<mcp::RelayCall>(step)));
    relay_.forward(call->method, call->params,
                   [self = shared_from_this(), call](nlohmann::json envelope) {
                     asio::post(self->stream_.get_executor(),
                                [self, call, envelope = std::move(envelope)] {
                                  self->send(mcp::finish_relay(*call, envelope));
                                });
                   });
  }

  void send(mcp::HttpAnswer answer) {
    const auto& req = parser_->get();
    const bool head = req.method() == http::verb::head;
    auto res = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(answer.status), req.version());
    if (!answer.content_type.empty()) res->set(http::field::content_type, answer.content_type);
    for (const auto& [name, value] : answer.headers) res->set(name, value);
    res->keep_alive(req.keep_alive() && !close_after_);
    res->content_length(answer.body.size());
    if (!head) res->body() = std::move(answer.body);
    http::async_write(stream_, *res,
                      [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                        if (ec || !res->keep_alive()) return self->close();
                        self->read_header();
                      });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  Relay& relay_;
  std::shared_ptr<void> keep_;  // keeps the relay alive when the server owns it
  std::string version_;
  bool close_after_ = false;
};

// Binds 127.0.0.1 on the preferred ports in turn, then on a port the system picks.
std::optional<tcp::acceptor> bind_listener(asio::thread_pool& pool, const Options& options,
                                           beast::error_code& last) {
  const auto loopback = asio::ip::make_address_v4("127.0.0.1");
  for (int i = 0; i <= options.port_count; ++i) {
    const bool fallback = i == options.port_count;
    const auto port = fallback ? 0 : static_cast<std::uint16_t>(options.first_port + i);
    tcp::acceptor acceptor(asio::make_strand(pool));
    tcp::endpoint endpoint(loopback, port);
    last = {};
    acceptor.open(endpoint.protocol(), last);
    if (!last) acceptor.set_option(asio::socket_base::reuse_address(true), last);
    if (!last) acceptor.bind(endpoint, last);
    if (!last) acceptor.listen(asio::socket_base::max_listen_connections, last);
    if (!last) return acceptor;
  }
  return std::nullopt;
}

}  // namespace

static void start_with(asio::thread_pool& pool, Relay& relay, McpHttpState& state,
                       Options options, std::shared_ptr<void> keep) {
  asio::post(pool, [&pool, &relay, &state, options = std::move(options), keep = std::move(keep)] {
    beast::error_code ec;
    auto acceptor = bind_listener(pool, options, ec);
    std::uint16_t port = 0;
    if (acceptor) port = acceptor->local_endpoint(ec).port();
    if (!acceptor || ec) {
      log_fmt(kLogTargetMcpHttp, spdlog::level::err, mcp::kLogStartFailed, ec.message());
      return;
    }
    state.record_port(port);
    log_fmt(kLogTargetMcpHttp, spdlog::level::info, mcp::kLogListening, port);
    AcceptLoop::run(
        std::move(*acceptor), pool,
        [&relay, keep, version = options.version](tcp::socket socket) {
          std::make_shared<Session>(std::move(socket), relay, keep, version)->run();
        },
        [](const beast::error_code& e) {
          log_fmt(kLogTargetMcpHttp, spdlog::level::err, mcp::kLogStartFailed, e.message());
        });
  });
}

void start(asio::thread_pool& pool, Relay& relay, McpHttpState& state, Options options) {
  start_with(pool, relay, state, std::move(options), nullptr);
}

void start(asio::thread_pool& pool, std::shared_ptr<Relay> relay, McpHttpState& state,
           Options options) {
  Relay& r = *relay;
  start_with(pool, r, state, std::move(options), std::move(relay));
}

}  // namespace zek::mcp_http
