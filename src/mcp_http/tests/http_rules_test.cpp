// What the MCP endpoint answers at the HTTP level: routes, methods, Host and Origin, the body
// limit and 100-continue.
#include <string>

#include "mcp_fixture.hpp"

namespace zek::testing {
namespace {

const std::string kPing = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
const std::string kPong = R"({"id":1,"jsonrpc":"2.0","result":{}})";

TEST_F(McpServerTest, RoutesAndMethods) {
  struct Case {
    std::string request;
    int status;
    std::string allow;
    std::string body;
    bool head = false;
  };
  const Case cases[] = {
      // 405 comes before any Host check.
      {"GET /mcp HTTP/1.1\r\nHost: evil.example\r\n\r\n", 405, "POST", "POST /mcp only"},
      {"GET /mcp?session=1 HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "POST", "POST /mcp only"},
      {"DELETE /mcp HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "POST", "POST /mcp only"},
      {"HEAD /mcp HTTP/1.1\r\nHost: localhost\r\n\r\n", 405, "POST", "", true},
      {"PUT /mcp HTTP/1.1\r\nHost: localhost\r\nContent-Length: 2\r\n\r\n{}", 405,
       "POST,GET,HEAD,DELETE", ""},
      {"POST /mcp/ HTTP/1.1\r\nHost: localhost\r\nContent-Length: 2\r\n\r\n{}", 404, "", ""},
      {"POST /other HTTP/1.1\r\nHost: localhost\r\nContent-Length: 0\r\n\r\n", 404, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const auto reply = raw(c.request, c.head);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.header("allow"), c.allow);
    EXPECT_EQ(reply.body, c.body);
  }
  const auto get = raw("GET /mcp HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_EQ(get.header("content-type"), "text/plain; charset=utf-8");
}

TEST_F(McpServerTest, HostAndOriginMustNameThisMachine) {
  struct Case {
    std::string headers;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"Host: localhost:20514\r\n", 200, kPong},
      {"Host: LOCALHOST\r\n", 200, kPong},
      {"Host: 127.0.0.1:20514\r\n", 200, kPong},
      {"Host: [::1]:20514\r\n", 200, kPong},
      {"Host: 127.0.0.2\r\n", 403, "host header must be local"},
      {"Host: 192.168.1.5:20514\r\n", 403, "host header must be local"},
      {"Host: ::1\r\n", 403, "host header must be local"},
      {"Host: localhost.evil.example\r\n", 403, "host header must be local"},
      {"Host: localhost\x80\r\n", 403, "host header must be local"},
      {"", 403, "host header must be local"},
      // Only the first Host header counts.
      {"Host: localhost\r\nHost: evil.example\r\n", 200, kPong},
      {"Host: evil.example\r\nHost: localhost\r\n", 403, "host header must be local"},
      {"Host: localhost\r\nOrigin: http://localhost:3000\r\n", 200, kPong},
      {"Host: localhost\r\nOrigin: https://[::1]:8080/app\r\n", 200, kPong},
      {"Host: localhost\r\nOrigin: null\r\n", 403, "origin not allowed"},
      {"Host: localhost\r\nOrigin: http://192.168.1.5\r\n", 403, "origin not allowed"},
      {"Host: localhost\r\nOrigin: \r\n", 403, "origin not allowed"},
      {"Host: 10.0.0.1\r\nOrigin: null\r\n", 403, "host header must be local"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headers);
    const std::string request = "POST /mcp HTTP/1.1\r\n" + c.headers +
                                "Content-Length: " + std::to_string(kPing.size()) + "\r\n\r\n" +
                                kPing;
    const auto reply = raw(request);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body, c.body);
    EXPECT_EQ(reply.header("content-type"),
              c.status == 200 ? "application/json" : "text/plain; charset=utf-8");
  }
}

TEST_F(McpServerTest, BodyLimitComesBeforeEveryOtherCheck) {
  const std::string too_large = "Failed to buffer the request body: length limit exceeded";
  // Announced too long, from a host that is not local: 413, not 403.
  auto reply = raw("POST /mcp HTTP/1.1\r\nHost: evil.example\r\nContent-Length: 33554433\r\n\r\n{");
  EXPECT_EQ(reply.status, 413);
  EXPECT_EQ(reply.body, too_large);
  // A chunk that would pass the limit.
  reply =
      raw("POST /mcp HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n"
          "2000001\r\n{\"id\":1");
  EXPECT_EQ(reply.status, 413);
  EXPECT_EQ(reply.body, too_large);
  // Exactly at the limit is read and handled: the JSON number 5 is no request (202).
  std::string body = "5";
  body.resize(33554432, ' ');
  EXPECT_EQ(post(body).status, 202);
}

TEST_F(McpServerTest, AnswersExpectContinueThenTheRequest) {
  HttpClient client(port);
  client.write("POST /mcp HTTP/1.1\r\nHost: localhost\r\nExpect: 100-continue\r\nContent-Length: " +
               std::to_string(kPing.size()) + "\r\n\r\n");
  EXPECT_EQ(client.read().status, 100);
  client.write(kPing);
  const auto reply = client.read();
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, kPong);
}

TEST_F(McpServerTest, KeepsOneConnectionForManyRequests) {
  HttpClient client(port);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(client.post(kPing).body, kPong);
  EXPECT_EQ(client.post("[]").status, 200);
  EXPECT_EQ(client.post(R"({"method":"ping"})").status, 202);
  EXPECT_EQ(client.post(kPing).body, kPong);
}

}  // namespace
}  // namespace zek::testing
