// Both agent servers with their descriptors running out, in a process of its own (the limit
// is lowered for the whole process): a new client still gets its answer.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "bridge/accept_loop.hpp"
#include "bridge_fixture.hpp"
#include "mcp_fixture.hpp"
#include "support/raw_socket.hpp"

namespace zek::testing {
namespace {

using namespace std::chrono_literals;

// One server under test as its clients see it.
struct Server {
  std::uint16_t port = 0;
  std::string opening;  // what a connection sends, and has answered, before its first request
  std::string request;
  std::string answer;  // what the answer to `request` ends with
  std::string begun;   // the start of a request that never ends
};

// Starts the server named `which` on `rig`; its port 0 when it did not start.
Server start_server(const std::string& which, RelayRig& rig, McpHttpState& state, TempHome& home) {
  Server server;
  if (which == "mcp") {
    // The request time is far longer than the run: only taking their places frees descriptors.
    mcp_http::start(rig.pool, *rig.relay, state, {"0.15.0", 0, 0});
    if (!eventually([&] { return state.bound_port().has_value(); }, 10s)) return server;
    server.port = *state.bound_port();
    server.request =
        "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 24\r\n\r\n{\"id\":1,\"method\":\"ping\"}";
    server.answer = R"("result":{}})";
    server.begun =
        "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 1000\r\n\r\n{";
    return server;
  }
  bridge::start(rig.pool, *rig.relay, {home.path.string()});
  if (!eventually([&] { return std::filesystem::exists(home.file()); }, 10s)) return server;
  const auto info = nlohmann::json::parse(home.text());
  server.port = info["port"];
  server.opening = ws_upgrade_request(info["token"]);
  server.request = ws_text_frame(R"({"id":1,"method":"undo"})");
  server.answer = R"("result":{"undone":true}})";
  // The frame's head and the first byte of its thousand.
  server.begun = ws_text_frame(std::string(1000, ' ')).substr(0, 9);
  return server;
}

// Sends the opening of a new connection and reads its answer.
bool opened(const Server& server, RawSocket& client) {
  if (server.opening.empty()) return true;
  return client.send(server.opening) &&
         client.read_until("\r\n\r\n", 10s).find("\r\n\r\n") != std::string::npos;
}

bool answered(const Server& server, RawSocket& client, bool first) {
  if (first && !opened(server, client)) return false;
  if (!client.send(server.request)) return false;
  const auto reply = client.read_until(server.answer, 10s);
  return reply.find(server.answer) != std::string::npos;
}

// Whether one of `sockets` is closed by the server within `limit`.
bool one_closes(const std::vector<RawSocket*>& sockets, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    for (RawSocket* s : sockets) {
      if (s->closed_within(1ms)) return true;
    }
  }
  return false;
}

// 0 when every check held; the first that failed is told on standard error.
int serve_past_the_limit(const std::string& which) {
  const auto fail = [](const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
  };
  TempHome home;
  RelayRig rig;
  McpHttpState state;
  const Server server = start_server(which, rig, state, home);
  if (server.port == 0) return fail("not bound");
  const auto port = server.port;
  constexpr int kTricklers = 40;
  std::vector<std::unique_ptr<RawSocket>> tricklers;
  for (int i = 0; i < kTricklers; ++i) tricklers.push_back(std::make_unique<RawSocket>());
  RawSocket first, second;
  // Room for some ten connections beyond the reserve, no more.
  rlimit low{};
  ::getrlimit(RLIMIT_NOFILE, &low);
  low.rlim_cur = open_descriptors() + kDescriptorReserve + 10;
  if (::setrlimit(RLIMIT_NOFILE, &low) != 0) return fail("limit not lowered");
  // Clients that begin a request and send no more: each connection is still reading it.
  for (auto& t : tricklers) {
    if (!t->connect(port)) return fail("a trickler could not connect");
    // One shed while it opens only sends into a closed connection.
    if (opened(server, *t)) t->send(server.begun);
  }
  // Twice: what answering takes is all done once before the descriptors run out below.
  if (!first.connect(port) || !answered(server, first, true) || !answered(server, first, false)) {
    return fail("no answer with the connections full");
  }
  std::vector<RawSocket*> open = {&first};
  for (auto& t : tricklers) {
    if (!t->closed_within(1ms)) open.push_back(t.get());
  }
  // No descriptor left at all: the accept itself fails until the loop's reserve stands in, and
  // the new connection takes the place of an open one.
  std::vector<int> taken;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
  const bool accepted = second.connect(port) && one_closes(open, 5s);
  // The request is sent with descriptors to spare again: without any, the sanitizers cannot
  // check the type of an object they have not met yet (they read its vtable through a pipe).
  for (int fd : taken) ::close(fd);
  if (!accepted) return fail("no connection accepted with no descriptor left");
  if (!answered(server, second, true)) {
    return fail("no answer on the connection accepted on the reserve");
  }
  return 0;
}

TEST(DescriptorLimit, ANewClientIsAnsweredWhenTricklingClientsHoldEveryDescriptor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const std::string which : {"mcp", "bridge"}) {
    SCOPED_TRACE(which);
    // _exit: the servers' threads are still running, nothing of the process is wound down.
    EXPECT_EXIT(::_exit(serve_past_the_limit(which)), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace zek::testing
