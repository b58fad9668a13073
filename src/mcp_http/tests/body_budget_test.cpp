// What the large bodies read and parsed at once may take: past the bound a new one waits its
// turn, small requests never do, and a client that goes away gives its place back.
#include "mcp_http/body_budget.hpp"

#include <future>

#include "mcp_fixture.hpp"
#include "mcp_http/constants.hpp"
#include "support/raw_socket.hpp"

namespace zek::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kLarge = mcp::kLargeBody + mcp::kLargeBody / 2;

// A ping of `size` bytes, its id `id`: the request padded with spaces.
std::string large_ping(int id, std::size_t size) {
  std::string body = R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"ping"})";
  body.resize(size, ' ');
  return body;
}

std::string head(std::size_t length) {
  return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
         "Content-Length: " +
         std::to_string(length) + "\r\n\r\n";
}

std::string chunked(const std::string& body) {
  std::string request =
      "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
      "Transfer-Encoding: chunked\r\n\r\n";
  constexpr std::size_t kChunk = 64 * 1024;
  for (std::size_t at = 0; at < body.size(); at += kChunk) {
    const auto part = body.substr(at, kChunk);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
    request += size + part + "\r\n";
  }
  return request + "0\r\n\r\n";
}

std::string answer_of(int id) {
  return R"({"id":)" + std::to_string(id) + R"(,"jsonrpc":"2.0","result":{}})";
}

class LargeBodies : public McpServerTest {
 protected:
  void SetUp() override {
    mcp_http::Options options{"0.15.0", 0, 0};
    options.large_bodies = budget;
    start_server(std::chrono::milliseconds(2000), options);
  }
  // Room for two large bodies at once.
  std::shared_ptr<mcp_http::BodyBudget> budget = std::make_shared<mcp_http::BodyBudget>(2 * kLarge);
};

TEST_F(LargeBodies, PastTheBoundALargeBodyWaitsAndSmallRequestsDoNot) {
  const std::string one = large_ping(1, kLarge), two = large_ping(2, kLarge);
  RawSocket first(port), second(port);
  // Both begun, neither whole: each holds its length.
  ASSERT_TRUE(first.send(head(kLarge) + one.substr(0, 1000)));
  ASSERT_TRUE(second.send(head(kLarge) + two.substr(0, 1000)));
  ASSERT_TRUE(eventually([&] { return budget->held() == 2 * kLarge; }, 10s));

  // A third, sent whole, and one without a stated length: they wait their turn. (Their bodies
  // may not all fit in the socket buffers while they wait: each is sent by a thread of its own.)
  RawSocket third(port), fourth(port);
  auto sent_third = std::async(std::launch::async,
                               [&] { return third.send(head(kLarge) + large_ping(3, kLarge)); });
  ASSERT_TRUE(eventually([&] { return budget->waiting() == 1; }, 10s));
  auto sent_fourth =
      std::async(std::launch::async, [&] { return fourth.send(chunked(large_ping(4, kLarge))); });
  ASSERT_TRUE(eventually([&] { return budget->waiting() == 2; }, 10s));

  // A small request, and one just under the large size, are answered meanwhile.
  for (const std::size_t size : {std::size_t{50}, mcp::kLargeBody}) {
    SCOPED_TRACE(size);
    const HttpReply small = post(large_ping(9, size));
    EXPECT_EQ(small.status, 200);
    EXPECT_EQ(small.body, answer_of(9));
  }
  EXPECT_EQ(budget->waiting(), 2u);

  // As the first ones end, the ones waiting are read, in turn.
  ASSERT_TRUE(first.send(one.substr(1000)));
  EXPECT_NE(first.read_until(answer_of(1), 10s).find(answer_of(1)), std::string::npos);
  EXPECT_NE(third.read_until(answer_of(3), 10s).find(answer_of(3)), std::string::npos);
  ASSERT_TRUE(second.send(two.substr(1000)));
  EXPECT_NE(second.read_until(answer_of(2), 10s).find(answer_of(2)), std::string::npos);
  EXPECT_NE(fourth.read_until(answer_of(4), 10s).find(answer_of(4)), std::string::npos);
  EXPECT_TRUE(sent_third.get());
  EXPECT_TRUE(sent_fourth.get());
  EXPECT_TRUE(eventually([&] { return budget->held() == 0 && budget->waiting() == 0; }, 10s));
}

TEST_F(LargeBodies, AClientGoneWhileItsBodyWaitsOrIsReadGivesItsRoomBack) {
  RawSocket first(port), second(port), waiting(port);
  ASSERT_TRUE(first.send(head(kLarge) + "{"));
  ASSERT_TRUE(second.send(head(kLarge) + "{"));
  ASSERT_TRUE(eventually([&] { return budget->held() == 2 * kLarge; }, 10s));
  ASSERT_TRUE(waiting.send(head(kLarge) + "{"));
  ASSERT_TRUE(eventually([&] { return budget->waiting() == 1; }, 10s));
  waiting.reset();
  first.reset();
  second.close();
  EXPECT_TRUE(eventually([&] { return budget->held() == 0 && budget->waiting() == 0; }, 10s));
  const HttpReply after = post(large_ping(5, kLarge));
  EXPECT_EQ(after.body, answer_of(5));
}

}  // namespace
}  // namespace zek::testing
