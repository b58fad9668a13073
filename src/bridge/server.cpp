// Starting the bridge: binding, the token, the discovery file and the accept loop.
#include "bridge/server.hpp"

#include <memory>

#include <unistd.h>

#include "bridge/accept_loop.hpp"
#include "bridge/asio.hpp"
#include "bridge/connection.hpp"
#include "bridge/discovery.hpp"
#include "bridge/log.hpp"
#include "bridge/texts.hpp"
#include "bridge/token.hpp"

namespace zek::bridge {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Binds, makes the token and writes the discovery file; the error text on failure.
std::optional<std::string> open_bridge(asio::thread_pool& pool, Relay& relay,
                                       const Options& options, std::shared_ptr<void> keep) {
  tcp::acceptor acceptor(asio::make_strand(pool));
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), 0);
  boost::system::error_code ec;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  const std::uint16_t port = ec ? 0 : acceptor.local_endpoint(ec).port();
  if (ec) return ec.message();
  std::string token = make_token();
  if (token.empty()) return "no random source";
  const auto file = options.home ? bridge_file_in(*options.home) : bridge_file();
  if (!file) return bridge_text::kNoHome;
  auto settings =
      std::make_shared<const ConnectionSettings>(relay, std::move(keep), token, options.timeouts);
  AcceptLoop::run(
      std::move(acceptor), pool.get_executor(),
      [settings](tcp::socket socket) { serve_connection(std::move(socket), settings); },
      [](const boost::system::error_code& e) {
        log_fmt(kLogTargetBridge, spdlog::level::warn, bridge_text::kLogAcceptFailed, e.message());
      },
      kAcceptRetryDelay, [table = settings->table] { return table->shed_oldest(); });
  // The discovery file is written once the loop holds its reserve descriptor, so an agent (or
  // a test counting descriptors) that reads it finds the server as it stays. A client without
  // the file's token is refused, so a file that cannot be written leaves no way in.
  if (auto failure =
          write_discovery_file(*file, static_cast<std::uint32_t>(::getpid()), port, token)) {
    return failure;
  }
  log_fmt(kLogTargetBridge, spdlog::level::info, bridge_text::kLogListening, port, file->string());
  return std::nullopt;
}

void start_with(asio::thread_pool& pool, Relay& relay, Options options,
                std::shared_ptr<void> keep) {
  asio::post(pool, [&pool, &relay, options = std::move(options), keep = std::move(keep)] {
    if (auto failure = open_bridge(pool, relay, options, keep)) {
      log_fmt(kLogTargetBridge, spdlog::level::err, bridge_text::kLogStartFailed, *failure);
    }
  });
}

}  // namespace

void start(asio::thread_pool& pool, Relay& relay, Options options) {
  start_with(pool, relay, std::move(options), nullptr);
}

void start(asio::thread_pool& pool, std::shared_ptr<Relay> relay, Options options) {
  Relay& r = *relay;
  start_with(pool, r, std::move(options), std::move(relay));
}

}  // namespace zek::bridge
