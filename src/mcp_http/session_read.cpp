// The MCP endpoint's HTTP layer, reading: one request after another on one connection.
#include <limits>
#include <optional>

#include "mcp_http/constants.hpp"
#include "mcp_http/session_impl.hpp"

namespace zek::mcp_http {
namespace {

constexpr const char* kAllowAll = "POST,GET,HEAD,DELETE";
constexpr std::size_t kReadChunk = 16 * 1024;

std::optional<std::string_view> first_header(const http::request<http::string_body>& req,
                                             http::field field) {
  const auto it = req.find(field);
  if (it == req.end()) return std::nullopt;
  return std::string_view(it->value().data(), it->value().size());
}

}  // namespace

void Session::run() {
  asio::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->wait_request(); });
}

void Session::expire_after(std::chrono::milliseconds after) {
  deadline_ = Clock::now() + after;
  if (deadline_ < armed_) arm_timer();
}

void Session::arm_timer() {
  armed_ = deadline_;
  timer_.expires_at(armed_);
  // The timer never keeps the connection: when it is gone, so is the timer.
  timer_.async_wait([weak = weak_from_this()](beast::error_code ec) {
    if (ec) return;  // set again (its new wait is pending) or cancelled
    if (auto self = weak.lock()) self->on_timer();
  });
}

void Session::on_timer() {
  armed_ = Clock::time_point::max();
  if (deadline_ == Clock::time_point::max() || !socket_.is_open()) return;
  if (Clock::now() < deadline_) return arm_timer();
  timed_out_ = true;
  drop();
}

// Between requests: the next one must begin within the idle time.
void Session::wait_request() {
  if (buffer_.size() > 0) return read_header();
  expire_after(settings_->timeouts.idle);
  socket_.async_read_some(buffer_.prepare(kReadChunk),
                          [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                            if (ec) return self->drop();
                            self->buffer_.commit(n);
                            self->read_header();
                          });
}

void Session::read_header() {
  parser_.emplace();
  // The limit is checked once the header is known (a Content-Length over it is 413).
  parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
  expire_after(settings_->timeouts.request);
  http::async_read_header(
      socket_, buffer_, *parser_,
      [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_header(ec); });
}

void Session::on_header(beast::error_code ec) {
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

void Session::read_body() {
  const auto length = parser_->content_length();
  if (length && *length > mcp::kBodyLimit) return too_large();
  parser_->body_limit(mcp::kBodyLimit);
  const auto& req = parser_->get();
  if (beast::iequals(req[http::field::expect], "100-continue") && !parser_->is_done())
    return send_continue();
  read_body_part();
}

// The body in pieces, each within the request time of the one before.
void Session::read_body_part() {
  if (parser_->is_done()) return on_body();
  expire_after(settings_->timeouts.request);
  http::async_read_some(socket_, buffer_, *parser_,
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                          if (ec) return self->body_failed(ec);
                          self->read_body_part();
                        });
}

void Session::body_failed(beast::error_code ec) {
  if (ec == http::error::body_limit) return too_large();
  if (timed_out_ || !socket_.is_open()) return drop();
  close_after_ = true;
  send(mcp::plain_text(400, std::string(mcp::kBodyUnreadable) + ec.message()));
}

void Session::too_large() {
  close_after_ = true;
  send(mcp::plain_text(413, std::string(mcp::kBodyTooLarge)));
}

void Session::on_body() {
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
  expire_never();
  watch();
  settings_->relay.forward(asked->method, std::move(params),
                           [self = shared_from_this(), asked](nlohmann::json envelope) {
                             asio::post(self->socket_.get_executor(),
                                        [self, asked, envelope = std::move(envelope)] {
                                          self->answered(*asked, envelope);
                                        });
                           });
}

}  // namespace zek::mcp_http
