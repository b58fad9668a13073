// What the MCP endpoint answers at the HTTP level: routes, methods, Host and Origin, the
// content type, malformed heads, the body limit and 100-continue.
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
      // Only what is served is advertised.
      {"PUT /mcp HTTP/1.1\r\nHost: localhost\r\nContent-Length: 2\r\n\r\n{}", 405, "POST", ""},
      // A browser's preflight gets no leave to send: no CORS header at all.
      {"OPTIONS /mcp HTTP/1.1\r\nHost: localhost\r\nOrigin: http://localhost:5173\r\n"
       "Access-Control-Request-Method: POST\r\nAccess-Control-Request-Headers: "
       "content-type\r\n\r\n",
       405, "POST", ""},
      {"POST /mcp/ HTTP/1.1\r\nHost: localhost\r\nContent-Length: 2\r\n\r\n{}", 404, "", ""},
      {"POST /other HTTP/1.1\r\nHost: localhost\r\nContent-Length: 0\r\n\r\n", 404, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const auto reply = raw(c.request, c.head);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.header("allow"), c.allow);
    EXPECT_EQ(reply.body, c.body);
    for (const auto& [name, value] : reply.headers)
      EXPECT_FALSE(name.starts_with("access-control-"));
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
      {"Host: localhost@evil.example\r\n", 403, "host header must be local"},
      // Two of either header are refused, whichever of them is local.
      {"Host: localhost\r\nHost: evil.example\r\n", 400, "more than one host header"},
      {"Host: evil.example\r\nHost: localhost\r\n", 400, "more than one host header"},
      {"Host: localhost\r\nOrigin: http://localhost\r\nOrigin: http://evil.example\r\n", 400,
       "more than one origin header"},
      // User information names no machine: the host is what follows it.
      {"Host: localhost\r\nOrigin: http://localhost:1@evil.example\r\n", 403, "origin not allowed"},
      {"Host: localhost\r\nOrigin: http://localhost@127.0.0.1\r\n", 403, "origin not allowed"},
      {"Host: localhost\r\nOrigin: http://localhost:3000\r\n", 200, kPong},
      {"Host: localhost\r\nOrigin: https://[::1]:8080/app\r\n", 200, kPong},
      {"Host: localhost\r\nOrigin: null\r\n", 403, "origin not allowed"},
      {"Host: localhost\r\nOrigin: http://192.168.1.5\r\n", 403, "origin not allowed"},
      {"Host: localhost\r\nOrigin: \r\n", 403, "origin not allowed"},
      {"Host: 10.0.0.1\r\nOrigin: null\r\n", 403, "host header must be local"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headers);
    const std::string request =
        "POST /mcp HTTP/1.1\r\n" + c.headers +
        "Content-Type: application/json\r\nContent-Length: " + std::to_string(kPing.size()) +
        "\r\n\r\n" + kPing;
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
  // Exactly at the limit is read and handled: the JSON number 5 is no request (400).
  std::string body = "5";
  body.resize(33554432, ' ');
  EXPECT_EQ(post(body).status, 400);
}

// A page may send a "simple" cross-origin POST (text/plain, a form) without asking first; only
// a JSON body makes the browser ask, and that preflight is refused.
TEST_F(McpServerTest, APostThatIsNotJsonIsRefusedBeforeItIsRead) {
  const std::string call =
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"zek_describe"}})";
  struct Case {
    std::string content_type;  // empty: no Content-Type header
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"text/plain", 415, "content type must be application/json, got text/plain"},
      {"text/plain;charset=UTF-8", 415,
       "content type must be application/json, got text/plain;charset=UTF-8"},
      {"application/x-www-form-urlencoded", 415,
       "content type must be application/json, got application/x-www-form-urlencoded"},
      {"multipart/form-data; boundary=x", 415,
       "content type must be application/json, got multipart/form-data; boundary=x"},
      {"application/json-seq", 415,
       "content type must be application/json, got application/json-seq"},
      {"application/jsonp", 415, "content type must be application/json, got application/jsonp"},
      {"", 415, "content type must be application/json, got none"},
      {std::string(100, 'x'), 415,
       "content type must be application/json, got " + std::string(64, 'x') + "\xE2\x80\xA6"},
      {"application/json", 200, ""},
      {"Application/JSON; charset=utf-8", 200, ""},
      {" application/json ;charset=UTF-8", 200, ""},
  };
  std::size_t relayed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content_type);
    std::string request =
        "POST /mcp HTTP/1.1\r\nHost: localhost\r\nOrigin: http://localhost:5173\r\n";
    if (!c.content_type.empty()) request += "Content-Type: " + c.content_type + "\r\n";
    request += "Content-Length: " + std::to_string(call.size()) + "\r\n\r\n" + call;
    const auto reply = raw(request);
    EXPECT_EQ(reply.status, c.status);
    if (c.status == 415) {
      EXPECT_EQ(reply.body, c.body);
      EXPECT_EQ(reply.header("content-type"), "text/plain; charset=utf-8");
    } else {
      ++relayed;
    }
    EXPECT_EQ(rig->editor->received().size(), relayed);
  }
}

// A head the parser refuses is answered with a status and the connection closed.
TEST_F(McpServerTest, AMalformedHeadIsAnsweredWithAStatus) {
  const std::string big(9000, 'a');
  struct Case {
    std::string head;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"Content-Length: -1\r\n", 400, "malformed request: bad Content-Length"},
      {"Content-Length: 2\r\nContent-Length: 2\r\n", 400, "malformed request: bad Content-Length"},
      {"Content-Length: 2, 2\r\n", 400, "malformed request: bad Content-Length"},
      {"Content-Length: 2x\r\n", 400, "malformed request: bad Content-Length"},
      {"Content-Length: 2\r\nContent-Length: 3\r\n", 400, "malformed request: bad Content-Length"},
      {"X-Big: " + big + "\r\nContent-Length: 2\r\n", 431, "request header fields too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head.substr(0, 40));
    HttpClient client(port);
    const auto reply = client.exchange(
        "POST /mcp HTTP/1.1\r\nHost: localhost\r\nContent-Type: "
        "application/json\r\n" +
        c.head + "\r\n{}");
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body, c.body);
    EXPECT_EQ(reply.header("connection"), "close");
  }
  EXPECT_EQ(raw("NOT A REQUEST\r\n\r\n").status, 400);
  EXPECT_TRUE(rig->editor->received().empty());
}

TEST_F(McpServerTest, AnswersExpectContinueThenTheRequest) {
  HttpClient client(port);
  client.write(
      "POST /mcp HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n"
      "Expect: 100-continue\r\nContent-Length: " +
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
