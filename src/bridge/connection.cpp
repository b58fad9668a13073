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
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->on_read(ec);
  });
}

void Connection::on_read(beast::error_code ec) {
  if (ec == websocket::error::closed || ec == asio::error::eof) return;  // a normal end
  if (ec) return ended(ec.message());
  if (!ws_.got_text()) return read();  // binary messages get no reply
  const auto data = buffer_.cdata();
  auto step = read_request(std::string_view(static_cast<const char*>(data.data()), data.size()));
  buffer_.consume(buffer_.size());
  if (buffer_.capacity() > kKeptBuffer) buffer_.shrink_to_fit();  // read into the request now
  if (auto* refused = std::get_if<std::string>(&step)) return send(std::move(*refused));
  auto& call = std::get<BridgeCall>(step);
  auto params = std::move(call.params);
  auto asked = std::make_shared<BridgeCall>(std::move(call));
  waiting_ = true;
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
