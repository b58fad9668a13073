// The MCP endpoint's HTTP layer: one connection, one request after another.
#include "mcp_http/session.hpp"

#include <limits>
#include <optional>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "bridge/client_peek.hpp"
#include "bridge/linger.hpp"
#include "mcp_http/constants.hpp"
#include "mcp_http/rpc.hpp"

namespace zek::mcp_http {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Parser = http::request_parser<http::string_body>;

constexpr const char* kAllowAll = "POST,GET,HEAD,DELETE";
constexpr std::size_t kReadChunk = 16 * 1024;

std::optional<std::string_view> first_header(const http::request<http::string_body>& req,
                                             http::field field) {
  const auto it = req.find(field);
  if (it == req.end()) return std::nullopt;
  return std::string_view(it->value().data(), it->value().size());
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::shared_ptr<const SessionSettings> settings)
      : stream_(std::move(socket)), settings_(std::move(settings)) {}

  void run() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->wait_request(); });
  }

 private:
  // Between requests: the next one must begin within the idle time.
  void wait_request() {
    if (buffer_.size() > 0) return read_header();
    stream_.expires_after(settings_->timeouts.idle);
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                              if (ec) return self->drop();
                              self->buffer_.commit(n);
                              self->read_header();
                            });
  }

  void read_header() {
    parser_.emplace();
    // The limit is checked once the header is known (a Content-Length over it is 413).
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    stream_.expires_after(settings_->timeouts.request);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->on_header(ec);
                            });
  }

  void on_header(beast::error_code ec) {
    if (ec) return drop();
    const auto& req = parser_->get();
    version_ = req.version();
    keep_alive_ = req.keep_alive();
    head_ = req.method() == http::verb::head;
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
    const auto length = parser_->content_length();
    if (length && *length > mcp::kBodyLimit) return too_large();
    parser_->body_limit(mcp::kBodyLimit);
    const auto& req = parser_->get();
    if (beast::iequals(req[http::field::expect], "100-continue") && !parser_->is_done()) {
      auto cont = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                     version_);
      stream_.expires_after(settings_->timeouts.request);
      return http::async_write(stream_, *cont,
                               [self = shared_from_this(), cont](beast::error_code ec,
                                                                 std::size_t) {
                                 if (ec) return self->drop();
                                 self->read_body_part();
                               });
    }
    read_body_part();
  }

  // The body in pieces, each within the request time of the one before.
  void read_body_part() {
    if (parser_->is_done()) return on_body();
    stream_.expires_after(settings_->timeouts.request);
    http::async_read_some(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec) return self->body_failed(ec);
                            self->read_body_part();
                          });
  }

  void body_failed(beast::error_code ec) {
    if (ec == http::error::body_limit) return too_large();
    if (ec == beast::error::timeout) return drop();
    close_after_ = true;
    send(mcp::plain_text(400, std::string(mcp::kBodyUnreadable) + ec.message()));
  }

  void too_large() {
    close_after_ = true;
    send(mcp::plain_text(413, std::string(mcp::kBodyTooLarge)));
  }

  void on_body() {
    close_after_ = false;
    auto step = [&] {
      const auto& req = parser_->get();
      return mcp::handle_post({first_header(req, http::field::host),
                               first_header(req, http::field::origin), req.body(),
                               settings_->version});
    }();
    parser_.reset();  // the body is read into the request now: let it go before the editor works
    if (auto* answer = std::get_if<mcp::HttpAnswer>(&step)) return send(std::move(*answer));
    auto& call = std::get<mcp::RelayCall>(step);
    auto params = std::move(call.params);
    auto asked = std::make_shared<mcp::RelayCall>(std::move(call));
    waiting_ = true;
    stream_.expires_never();
    watch();
    settings_->relay.forward(asked->method, std::move(params),
                             [self = shared_from_this(), asked](nlohmann::json envelope) {
                               asio::post(self->stream_.get_executor(),
                                          [self, asked, envelope = std::move(envelope)] {
                                            self->answered(*asked, envelope);
                                          });
                             });
  }

  // While the editor works, a client that goes away is noticed, and its answer dropped.
  void watch() {
    stream_.socket().async_wait(tcp::socket::wait_read,
                                [self = shared_from_this()](beast::error_code ec) {
                                  if (!self->waiting_ || ec == asio::error::operation_aborted)
                                    return;
                                  const auto state =
                                      ec ? ClientState::Gone : peek_client(self->stream_.socket());
                                  if (state == ClientState::Gone) return self->drop();
                                  if (state == ClientState::Quiet) self->watch();
                                });
  }

  void answered(const mcp::RelayCall& asked, const nlohmann::json& envelope) {
    if (!waiting_) return;
    waiting_ = false;
    if (!stream_.socket().is_open()) return;  // the client went away meanwhile
    beast::error_code ignored;
    stream_.socket().cancel(ignored);
    send(mcp::finish_relay(asked, envelope));
  }

  void send(mcp::HttpAnswer answer) {
    auto res = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(answer.status), version_);
    if (!answer.content_type.empty()) res->set(http::field::content_type, answer.content_type);
    for (const auto& [name, value] : answer.headers) res->set(name, value);
    res->keep_alive(keep_alive_ && !close_after_);
    res->content_length(answer.body.size());
    if (!head_) res->body() = std::move(answer.body);
    stream_.expires_after(settings_->timeouts.request);
    http::async_write(stream_, *res,
                      [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                        if (ec) return self->drop();
                        if (!res->keep_alive()) return self->linger();
                        self->wait_request();
                      });
  }

  // After an answer that ends the connection: the client reads it even while still sending.
  void linger() {
    parser_.reset();
    stream_.expires_never();
    linger_close(stream_.release_socket());
  }

  void drop() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  beast::tcp_stream stream_;
  std::shared_ptr<const SessionSettings> settings_;
  beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  unsigned version_ = 11;
  bool keep_alive_ = true;
  bool head_ = false;
  bool close_after_ = false;
  bool waiting_ = false;  // a request is with the editor
};

}  // namespace

void serve_session(tcp::socket socket, std::shared_ptr<const SessionSettings> settings) {
  std::make_shared<Session>(std::move(socket), std::move(settings))->run();
}

}  // namespace zek::mcp_http
