// A bridge connection's start: the upgrade request, read within its times, or the refusal
// of a request without the token. The handshake itself is in connection_handshake.cpp.
#include "bridge/connection_impl.hpp"
#include "bridge/linger.hpp"
#include "bridge/texts.hpp"

namespace zek::bridge {
namespace {

// The most the first read of a connection takes at once.
constexpr std::size_t kReadChunk = 16 * 1024;

}  // namespace

// The deadline timer takes its executor from ws_, which is declared before it and so is built
// first.
Connection::Connection(tcp::socket socket, std::shared_ptr<const ConnectionSettings> settings)
    : ws_(std::move(socket)), settings_(std::move(settings)), deadline_(ws_.get_executor()) {}

Connection::~Connection() {
  // The entry is empty if run() was never called.
  if (entry_) settings_->table->remove(*entry_);
}

void Connection::run() {
  // weak_from_this() works only once a shared_ptr owns the connection, so this cannot move into
  // the constructor.
  entry_ = settings_->table->add(weak_from_this());
  asio::dispatch(ws_.get_executor(), [self = shared_from_this()] { self->wait_upgrade(); });
}

void Connection::shed() {
  // The caller may be on another executor, so the socket is touched only in a handler on the
  // connection's own. Closing it makes a pending read or write finish with an error, and the
  // handlers then let go of the connection.
  asio::post(ws_.get_executor(), [self = shared_from_this()] {
    beast::error_code ignored;
    self->socket().shutdown(tcp::socket::shutdown_both, ignored);
    self->socket().close(ignored);
  });
}

// A new connection must begin its upgrade request within the idle time, and send it whole
// within the request time.
void Connection::wait_upgrade() {
  transport().expires_after(settings_->timeouts.idle);
  // This read returns with the first bytes, whatever their number, which marks the moment the idle
  // time ends and the request time starts. The bytes stay in buffer_, where the HTTP read below
  // finds them.
  transport().async_read_some(buffer_.prepare(kReadChunk),
                              [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                if (ec) return self->ended(ec.message());
                                self->buffer_.commit(n);
                                self->enter(ConnectionTable::Phase::Reading);
                                self->transport().expires_after(self->settings_->timeouts.request);
                                http::async_read(self->transport(), self->buffer_, self->upgrade_,
                                                 [self](beast::error_code ec, std::size_t) {
                                                   if (ec) return self->ended(ec.message());
                                                   // From here take_oldest() passes over this
                                                   // connection.
                                                   self->enter(ConnectionTable::Phase::Busy);
                                                   self->on_upgrade();
                                                 });
                              });
}

void Connection::refuse() {
  // Gone is final in the table, so the connection is not picked for shedding while its refusal
  // goes out.
  enter(ConnectionTable::Phase::Gone);
  // async_write keeps only a reference to the response, so the handler holds it until the write is
  // done.
  auto res = std::make_shared<http::response<http::string_body>>(http::status::unauthorized,
                                                                 upgrade_.version());
  res->body() = bridge_text::kInvalidToken;
  res->content_length(res->body().size());
  res->keep_alive(false);
  http::async_write(transport(), *res,
                    [self = shared_from_this(), res](beast::error_code, std::size_t) {
                      // Ends the request time still running from wait_upgrade(), before the socket
                      // leaves the stream for linger_close().
                      self->transport().expires_never();
                      linger_close(self->transport().release_socket());
                      self->ended(bridge_text::kInvalidToken);
                    });
}

void serve_connection(tcp::socket socket, std::shared_ptr<const ConnectionSettings> settings) {
  std::make_shared<Connection>(std::move(socket), std::move(settings))->run();
}

}  // namespace zek::bridge
