// The MCP endpoint's HTTP layer, answering: the editor's answer written back, or the
// connection ended.
#include "bridge/client_peek.hpp"
#include "bridge/linger.hpp"
#include "mcp_http/session_impl.hpp"

namespace zek::mcp_http {

// A client that asked first is told to go on with its body.
void Session::send_continue() {
  auto cont = std::make_shared<http::response<http::empty_body>>(http::status::continue_, version_);
  // Within the request's own time, which began with its first byte.
  http::async_write(socket_, *cont,
                    [self = shared_from_this(), cont](beast::error_code ec, std::size_t) {
                      if (ec) return self->drop();
                      self->read_body_part();
                    });
}

// While the editor works, a client that goes away is noticed, and its answer dropped.
void Session::watch() {
  socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](beast::error_code ec) {
    if (!self->waiting_ || ec == asio::error::operation_aborted) return;
    const auto state = ec ? ClientState::Gone : peek_client(self->socket_);
    if (state == ClientState::Gone) return self->drop();
    if (state == ClientState::Quiet) self->watch();
  });
}

void Session::answered(const mcp::RelayCall& asked, nlohmann::json envelope) {
  if (!waiting_) return;
  waiting_ = false;
  if (!socket_.is_open()) return;  // the client went away meanwhile
  beast::error_code ignored;
  socket_.cancel(ignored);
  send(mcp::finish_relay(asked, std::move(envelope)));
}

void Session::send(mcp::HttpAnswer answer) {
  enter(SessionTable::Phase::Busy);
  auto res = std::make_shared<http::response<http::string_body>>(
      static_cast<http::status>(answer.status), version_);
  if (!answer.content_type.empty()) res->set(http::field::content_type, answer.content_type);
  for (const auto& [name, value] : answer.headers) res->set(name, value);
  res->keep_alive(keep_alive_ && !close_after_);
  res->content_length(answer.body.size());
  if (!head_) res->body() = std::move(answer.body);
  expire_after(settings_->timeouts.request);
  http::async_write(socket_, *res,
                    [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                      self->body_done();
                      self->after_large();
                      if (ec) return self->drop();
                      if (!res->keep_alive()) return self->linger();
                      self->wait_request();
                    });
}

// After an answer that ends the connection: the client reads it even while still sending.
void Session::linger() {
  enter(SessionTable::Phase::Gone);
  expire_never();
  linger_close(std::move(socket_));
}

// What a large request's reading, parsing and answering freed goes back to the system.
void Session::after_large() {
  if (!large_) return;
  large_ = false;
  give_back_free_memory();
}

void Session::drop() {
  enter(SessionTable::Phase::Gone);
  // A read may still be under way into the parser: only the room goes now, the parser with
  // the session.
  room_.reset();
  beast::error_code ignored;
  socket_.shutdown(tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
}

void serve_session(tcp::socket socket, std::shared_ptr<const SessionSettings> settings) {
  std::make_shared<Session>(std::move(socket), std::move(settings))->run();
}

}  // namespace zek::mcp_http
