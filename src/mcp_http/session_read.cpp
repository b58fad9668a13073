// The MCP endpoint's HTTP layer, reading: one request after another on one connection.
#include <limits>
#include <optional>
#include <vector>

#include "mcp_http/constants.hpp"
#include "mcp_http/session_impl.hpp"

namespace zek::mcp_http {
namespace {

// Only POST is served: GET, HEAD and DELETE answer 405 too.
constexpr const char* kAllowed = "POST";
constexpr std::size_t kReadChunk = 16 * 1024;

using Request = http::request<Session::Body>;

template <typename Name>
std::vector<std::string_view> all_headers(const Request& req, Name name) {
  std::vector<std::string_view> values;
  for (auto [it, end] = req.equal_range(name); it != end; ++it) {
    values.emplace_back(it->value().data(), it->value().size());
  }
  return values;
}

std::optional<std::string_view> first_header(const Request& req, http::field field) {
  const auto it = req.find(field);
  if (it == req.end()) return std::nullopt;
  return std::string_view(it->value().data(), it->value().size());
}

// Exactly one Content-Length of decimal digits, when there is one: a repeated length
// ("2, 2" or two headers) is refused, though the parser takes repeats that agree.
bool plain_length(const Request& req) {
  const auto lengths = all_headers(req, http::field::content_length);
  if (lengths.empty()) return true;
  return lengths.size() == 1 && !lengths[0].empty() &&
         lengths[0].find_first_not_of("0123456789") == std::string_view::npos;
}

// A head the parser refused, as the answer it gets; nullopt for a connection that failed.
std::optional<mcp::HttpAnswer> header_refusal(beast::error_code ec) {
  if (ec == http::error::header_limit) {
    return mcp::plain_text(431, std::string(mcp::kHeadersTooLarge));
  }
  // The client ended or broke the connection: there is nobody to answer.
  if (ec.category() != make_error_code(http::error::bad_method).category() ||
      ec == http::error::end_of_stream || ec == http::error::partial_message) {
    return std::nullopt;
  }
  return mcp::plain_text(400, std::string(mcp::kMalformedRequest) + ec.message());
}

}  // namespace

void Session::run() {
  entry_ = settings_->table->add(weak_from_this());
  asio::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->wait_request(); });
}

Session::~Session() {
  if (entry_) settings_->table->remove(*entry_);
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
  enter(SessionTable::Phase::Idle);
  expire_after(settings_->timeouts.idle);
  socket_.async_read_some(buffer_.prepare(kReadChunk),
                          [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                            if (ec) return self->drop();
                            self->buffer_.commit(n);
                            self->read_header();
                          });
}

void Session::read_header() {
  enter(SessionTable::Phase::Reading);
  parser_.emplace();
  // The limit is checked once the header is known (a Content-Length over it is 413).
  parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
  expire_after(settings_->timeouts.request);
  http::async_read_header(
      socket_, buffer_, *parser_,
      [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_header(ec); });
}

void Session::on_header(beast::error_code ec) {
  if (ec) {
    auto refusal = timed_out_ ? std::nullopt : header_refusal(ec);
    if (!refusal || !socket_.is_open()) return drop();
    head_ = false;
    close_after_ = true;  // where the next request begins is unknown
    return send(std::move(*refusal));
  }
  const auto& req = parser_->get();
  if (!plain_length(req)) return on_header(http::error::bad_content_length);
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
      answer.headers.emplace_back("allow", kAllowed);
      return send(std::move(answer));
    }
    default:
      return send(mcp::HttpAnswer{405, "", "", {{"allow", kAllowed}}});
  }
}

void Session::read_body() {
  const auto length = parser_->content_length();
  if (length && *length > mcp::kBodyLimit) return too_large();
  if (length && *length > mcp::kLargeBody && !room_) return wait_for_room(*length);
  parser_->body_limit(mcp::kBodyLimit);
  const auto& req = parser_->get();
  if (beast::iequals(req[http::field::expect], "100-continue") && !parser_->is_done())
    return send_continue();
  read_body_part();
}

// A large body is read once the ones read and parsed before it leave room for it (its length,
// or for chunks of no stated length, the most a body may be), and then within the request's
// own time.
void Session::wait_for_room(std::size_t bytes) {
  large_ = true;
  // The wait is not the client's slowness: its time to send the body begins with the room.
  expire_never();
  // The wait keeps the connection; its deadline still ends it, and the room then goes unused.
  settings_->bodies->take(bytes, [self = shared_from_this()](BodyBudget::Ticket room) {
    asio::post(self->socket_.get_executor(), [self, room = std::move(room)]() mutable {
      if (!self->socket_.is_open() || !self->parser_) return;  // ended meanwhile
      self->room_ = std::move(room);
      self->expire_after(self->settings_->timeouts.request);
      if (self->parser_->get().chunked()) return self->read_body_part();
      self->read_body();
    });
  });
}

// The body in pieces, all within the request time from the request's first byte: a client
// that sends a byte now and then does not keep its connection past it.
void Session::read_body_part() {
  if (parser_->is_done()) return on_body();
  if (!room_ && parser_->get().body().size() > mcp::kLargeBody) {
    return wait_for_room(mcp::kBodyLimit);
  }
  http::async_read_some(socket_, buffer_, *parser_,
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                          if (ec) return self->body_failed(ec);
                          self->read_body_part();
                        });
}

// The body is parsed, or refused: its storage and its share of the bound go.
void Session::body_done() {
  parser_.reset();
  room_.reset();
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
    return mcp::handle_post(
        {all_headers(req, http::field::host), all_headers(req, http::field::origin),
         first_header(req, http::field::content_type), all_headers(req, "mcp-protocol-version"),
         std::string_view(req.body().data(), req.body().size()), settings_->version,
         settings_->relay.state().value_budget()});
  }();
  body_done();  // the body is read into the request now: let it go before the editor works
  if (auto* answer = std::get_if<mcp::HttpAnswer>(&step)) return send(std::move(*answer));
  auto& call = std::get<mcp::RelayCall>(step);
  auto params = std::move(call.params);
  auto asked = std::make_shared<mcp::RelayCall>(std::move(call));
  waiting_ = true;
  enter(SessionTable::Phase::Busy);
  expire_never();
  watch();
  settings_->relay.forward(asked->method, std::move(params),
                           [self = shared_from_this(), asked](nlohmann::json envelope) {
                             asio::post(self->socket_.get_executor(),
                                        [self, asked, envelope = std::move(envelope)]() mutable {
                                          self->answered(*asked, std::move(envelope));
                                        });
                           });
}

}  // namespace zek::mcp_http
