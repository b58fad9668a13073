// A bridge connection's handshake: a request with the token becomes a WebSocket.
#include "bridge/connection_impl.hpp"
#include "bridge/token.hpp"

namespace zek::bridge {
namespace {

constexpr std::size_t kMessageLimit = 64 * 1024 * 1024;

}  // namespace

void Connection::on_upgrade() {
  const std::string_view target(upgrade_.target().data(), upgrade_.target().size());
  if (websocket::is_upgrade(upgrade_) && !check_token(target, settings_->token)) return refuse();
  transport().expires_never();  // the WebSocket layer keeps its own time from here
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.read_message_max(kMessageLimit);
  // Bytes sent after the request, before the answer, are the start of the first message.
  auto& early = ws_.next_layer().buffer();
  early.commit(asio::buffer_copy(early.prepare(buffer_.size()), buffer_.data()));
  buffer_.consume(buffer_.size());
  ws_.async_accept(upgrade_, [self = shared_from_this()](beast::error_code ec) {
    if (ec) return self->ended(ec.message());
    self->upgrade_ = {};
    self->read();
  });
}

}  // namespace zek::bridge
