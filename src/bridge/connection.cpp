// A bridge connection's message loop: one request after another, each relayed to the editor.
#include "bridge/client_peek.hpp"
#include "bridge/connection_impl.hpp"
#include "bridge/request.hpp"
#include "bridge/texts.hpp"

namespace zek::bridge {
namespace {

// A message buffer that grew past this is given back after its message.
constexpr std::size_t kKeptBuffer = 1024 * 1024;

}  // namespace

void Connection::read() {
  buffer_.consume(buffer_.size());
  if (buffer_.capacity() > kKeptBuffer) buffer_.shrink_to_fit();
  enter(ConnectionTable::Phase::Idle);
  read_part();
}

// A message in parts, all within the request time from its first part: a client that sends
// a byte now and then does not keep its connection past it. Before that part comes (pings,
// or nothing at all) the connection is not timed.
void Connection::read_part() {
  ws_.async_read_some(buffer_, 0, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->on_part(ec);
  });
}

void Connection::on_part(beast::error_code ec) {
  if (ec) return on_read(ec);
  if (!reading_) {
    reading_ = true;
    ++messages_;
    enter(ConnectionTable::Phase::Reading);
    deadline_.expires_after(settings_->timeouts.request);
    // The timer never keeps the connection: when it is gone, so is the timer. A wake that was
    // on its way when its message came whole finds another message, or none, and stays put.
    deadline_.async_wait([weak = weak_from_this(), message = messages_](beast::error_code waited) {
      auto self = weak.lock();
      if (waited || !self || !self->reading_ || self->messages_ != message) return;
      self->timed_out_ = true;
      beast::error_code ignored;
      self->socket().close(ignored);
    });
  }
  if (!ws_.is_message_done()) return read_part();
  reading_ = false;
  deadline_.cancel();
  on_read({});
}

void Connection::on_read(beast::error_code ec) {
  if (ec == websocket::error::closed || ec == asio::error::eof) return;  // a normal end
  if (timed_out_) return ended(beast::error_code(beast::error::timeout).message());
  if (ec) return ended(ec.message());
  if (!ws_.got_text()) return read();  // binary messages get no reply
  const auto data = buffer_.cdata();
  auto step = read_request(std::string_view(static_cast<const char*>(data.data()), data.size()),
                           settings_->relay.state().value_budget());
  buffer_.consume(buffer_.size());
  if (buffer_.capacity() > kKeptBuffer) buffer_.shrink_to_fit();  // read into the request now
  if (auto* refused = std::get_if<std::string>(&step)) return send(std::move(*refused));
  auto& call = std::get<BridgeCall>(step);
  auto params = std::move(call.params);
  auto asked = std::make_shared<BridgeCall>(std::move(call));
  waiting_ = true;
  enter(ConnectionTable::Phase::Busy);
  watch();
  settings_->relay.forward(asked->method, std::move(params),
                           [self = shared_from_this(), asked](nlohmann::json envelope) {
                             asio::post(self->ws_.get_executor(),
                                        [self, asked, envelope = std::move(envelope)] {
                                          self->answered(asked->id, envelope);
                                        });
                           });
}

// While the editor works, a client that goes away is noticed, and its answer dropped.
void Connection::watch() {
  socket().async_wait(tcp::socket::wait_read, [self = shared_from_this()](beast::error_code ec) {
    if (!self->waiting_ || ec == asio::error::operation_aborted) return;
    const auto state = ec ? ClientState::Gone : peek_client(self->socket());
    if (state == ClientState::Gone) {
      beast::error_code ignored;
      self->socket().close(ignored);
      return;
    }
    if (state == ClientState::Quiet) self->watch();
  });
}

void Connection::answered(const nlohmann::json& id, const nlohmann::json& envelope) {
  if (!waiting_) return;
  waiting_ = false;
  if (!socket().is_open()) return;  // the client went away meanwhile
  beast::error_code ignored;
  socket().cancel(ignored);
  send(reply_text(id, envelope));
}

void Connection::send(std::string text) {
  auto out = std::make_shared<std::string>(std::move(text));
  ws_.text(true);
  ws_.async_write(asio::buffer(*out),
                  [self = shared_from_this(), out](beast::error_code ec, std::size_t) {
                    if (ec) return self->ended(ec.message());
                    self->read();
                  });
}

void Connection::ended(const std::string& error) {
  const auto held = settings_->ended_log.pass();
  if (!held) return;
  if (*held > 0) log_fmt(kLogTargetBridge, spdlog::level::warn, bridge_text::kLogConnsHeld, *held);
  log_fmt(kLogTargetBridge, spdlog::level::warn, bridge_text::kLogConnEnded, error);
}

}  // namespace zek::bridge
