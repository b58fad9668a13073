// Binding the MCP endpoint and accepting its connections.
#include "mcp_http/server.hpp"

#include <memory>
#include <optional>

#include "bridge/accept_loop.hpp"
#include "bridge/asio.hpp"
#include "bridge/event_loop.hpp"
#include "bridge/log.hpp"
#include "mcp_http/session.hpp"

namespace zek::mcp_http {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Binds 127.0.0.1 on the preferred ports in turn, then on a port the system picks.
std::optional<tcp::acceptor> bind_listener(asio::io_context& loop, const Options& options,
                                           boost::system::error_code& last) {
  const auto loopback = asio::ip::make_address_v4("127.0.0.1");
  for (int i = 0; i <= options.port_count; ++i) {
    const bool fallback = i == options.port_count;
    const auto port = fallback ? 0 : static_cast<std::uint16_t>(options.first_port + i);
    tcp::acceptor acceptor(loop);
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

void start_with(asio::thread_pool& pool, Relay& relay, McpHttpState& state, Options options,
                std::shared_ptr<void> keep) {
  SessionSettings shared{relay, std::move(keep), std::move(options.version), options.timeouts};
  shared.bodies = options.large_bodies;
  auto settings = std::make_shared<const SessionSettings>(std::move(shared));
  // Every connection is served on the one event loop: an answer the server gives itself
  // (ping, initialize, a refusal) is read, decided and written by one thread.
  auto loop = start_event_loop(pool);
  asio::io_context& context = *loop;
  asio::post(
      context, [&context, &state, options = std::move(options), settings = std::move(settings)] {
        boost::system::error_code ec;
        auto acceptor = bind_listener(context, options, ec);
        std::uint16_t port = 0;
        if (acceptor) port = acceptor->local_endpoint(ec).port();
        if (!acceptor || ec) {
          log_fmt(kLogTargetMcpHttp, spdlog::level::err, mcp::kLogStartFailed, ec.message());
          return;
        }
        // Past the descriptor limit a new client takes the place of the connection that has
        // waited longest, so that a flood of idle or trickling clients cannot lock it out.
        AcceptLoop::run(
            std::move(*acceptor), context.get_executor(),
            [settings](tcp::socket socket) { serve_session(std::move(socket), settings); },
            [](const boost::system::error_code& e) {
              log_fmt(kLogTargetMcpHttp, spdlog::level::warn, mcp::kLogAcceptFailed, e.message());
            },
            kAcceptRetryDelay, [table = settings->table] { return table->shed_oldest(); });
        // The port is told once the loop holds its reserve descriptor, so whoever reads it
        // finds the server as it stays.
        state.record_port(port);
        log_fmt(kLogTargetMcpHttp, spdlog::level::info, mcp::kLogListening, port);
      });
}

}  // namespace

void start(asio::thread_pool& pool, Relay& relay, McpHttpState& state, Options options) {
  start_with(pool, relay, state, std::move(options), nullptr);
}

void start(asio::thread_pool& pool, std::shared_ptr<Relay> relay, McpHttpState& state,
           Options options) {
  Relay& r = *relay;
  start_with(pool, r, state, std::move(options), std::move(relay));
}

}  // namespace zek::mcp_http
