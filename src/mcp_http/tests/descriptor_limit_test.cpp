// The MCP endpoint with its descriptors running out, in a process of its own (the limit is
// lowered for the whole process): a new client still gets its answer.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "bridge/accept_loop.hpp"
#include "mcp_fixture.hpp"
#include "support/raw_socket.hpp"

namespace zek::testing {
namespace {

using namespace std::chrono_literals;

const std::string kPing =
    "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
    "Content-Length: 24\r\n\r\n{\"id\":1,\"method\":\"ping\"}";

bool answered(RawSocket& client) {
  if (!client.send(kPing)) return false;
  return client.read_until(R"("result":{}})", 10s).starts_with("HTTP/1.1 200 OK");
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
int serve_past_the_limit() {
  const auto fail = [](const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
  };
  RelayRig rig;
  McpHttpState state;
  // The request time is far longer than the run: only taking their places frees descriptors.
  mcp_http::start(rig.pool, *rig.relay, state, {"0.15.0", 0, 0});
  if (!eventually([&] { return state.bound_port().has_value(); }, 10s)) return fail("not bound");
  const auto port = *state.bound_port();
  constexpr int kTricklers = 40;
  std::vector<std::unique_ptr<RawSocket>> tricklers;
  for (int i = 0; i < kTricklers; ++i) tricklers.push_back(std::make_unique<RawSocket>());
  RawSocket first, second;
  // Room for some ten connections beyond the reserve, no more.
  rlimit low{};
  ::getrlimit(RLIMIT_NOFILE, &low);
  low.rlim_cur = open_descriptors() + kDescriptorReserve + 10;
  if (::setrlimit(RLIMIT_NOFILE, &low) != 0) return fail("limit not lowered");
  // Clients that begin a body and send no more: each connection is still reading its request.
  for (auto& t : tricklers) {
    if (!t->connect(port)) return fail("a trickler could not connect");
    t->send(
        "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 1000\r\n\r\n{");
  }
  // Twice: what answering takes is all done once before the descriptors run out below.
  if (!first.connect(port) || !answered(first) || !answered(first)) {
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
  if (!answered(second)) return fail("no answer on the connection accepted on the reserve");
  return 0;
}

TEST(McpDescriptorLimit, ANewClientIsAnsweredWhenTricklingClientsHoldEveryDescriptor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // _exit: the servers' threads are still running, nothing of the process is wound down.
  EXPECT_EXIT(::_exit(serve_past_the_limit()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zek::testing
