// JSON-RPC answers of the MCP endpoint, end to end through the real server and the fake
// editor.
#include <string>

#include "mcp_fixture.hpp"
#include "mcp_http/rpc.hpp"

namespace zek::testing {
namespace {

using nlohmann::json;

std::string init_result(const std::string& version) {
  return R"({"capabilities":{"tools":{}},"instructions":"Drives the pixel-art document open in the running Zek Editor app. Call zek_describe first to aim; every change lands live in the user's editor and is undoable (Cmd+Z).","protocolVersion":")" +
         version + R"(","serverInfo":{"name":"zekeditor","version":"0.15.0"}})";
}

const std::string kPingBody = R"({"id":1,"method":"ping"})";
const std::string kPongBody = R"({"id":1,"jsonrpc":"2.0","result":{}})";

std::string error_body(const std::string& id, int code, const std::string& message) {
  return R"({"error":{"code":)" + std::to_string(code) + R"(,"message":")" + message +
         R"("},"id":)" + id + R"(,"jsonrpc":"2.0"})";
}

TEST_F(McpServerTest, AnswersEachKindOfRequest) {
  struct Case {
    std::string body;
    int status;
    std::string answer;
    bool reaches_editor = false;
  };
  const std::string tools =
      R"([{"description":"Describe the open documents","inputSchema":{"type":"object"},"name":"zek_describe"},{"description":"Undo the last edit","inputSchema":{"type":"object"},"name":"zek_undo"}])";
  const Case cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-03-26"}})",
       200, R"({"id":1,"jsonrpc":"2.0","result":)" + init_result("2025-03-26") + "}"},
      {R"({"id":2,"method":"initialize","params":{"protocolVersion":"2024-11-05"}})", 200,
       R"({"id":2,"jsonrpc":"2.0","result":)" + init_result("2024-11-05") + "}"},
      {R"({"id":3,"method":"initialize","params":{"protocolVersion":"2099-01-01"}})", 200,
       R"({"id":3,"jsonrpc":"2.0","result":)" + init_result("2025-06-18") + "}"},
      {R"({"id":4,"method":"initialize","params":{"protocolVersion":20250326}})", 200,
       R"({"id":4,"jsonrpc":"2.0","result":)" + init_result("2025-06-18") + "}"},
      {R"({"id":5,"method":"initialize"})", 200,
       R"({"id":5,"jsonrpc":"2.0","result":)" + init_result("2025-06-18") + "}"},
      {R"({"id":"abc","method":"ping"})", 200, R"({"id":"abc","jsonrpc":"2.0","result":{}})"},
      {R"({"id":{"z":1,"a":[2]},"method":"ping"})", 200,
       R"({"id":{"a":[2],"z":1},"jsonrpc":"2.0","result":{}})"},
      // Notifications: no id, whatever the method.
      {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", 202, ""},
      {R"({"method":"no/such"})", 202, ""},
      {R"({"method":"initialize"})", 202, ""},
      // JSON that is no JSON-RPC message is refused, not taken for a notification.
      {"5", 400,
       error_body("null", -32600,
                  "invalid request: the body must be a JSON-RPC object, got number")},
      {R"("text")", 400,
       error_body("null", -32600,
                  "invalid request: the body must be a JSON-RPC object, got string")},
      {"true", 400,
       error_body("null", -32600,
                  "invalid request: the body must be a JSON-RPC object, got boolean")},
      {"null", 400,
       error_body("null", -32600, "invalid request: the body must be a JSON-RPC object, got null")},
      // Without `jsonrpc` a request still counts (see the ping above); another version does not.
      {R"({"jsonrpc":"1.0","id":20,"method":"ping"})", 400,
       error_body("20", -32600, R"(invalid request: jsonrpc must be \"2.0\", got \"1.0\")")},
      {R"({"jsonrpc":2,"method":"notifications/initialized"})", 400,
       error_body("null", -32600, R"(invalid request: jsonrpc must be \"2.0\", got 2)")},
      {R"({"jsonrpc":null,"id":21,"method":"tools/call","params":{"name":"zek_describe"}})", 400,
       error_body("21", -32600, R"(invalid request: jsonrpc must be \"2.0\", got null)")},
      // A null id is an id.
      {R"({"id":null,"method":"notifications/initialized"})", 200,
       error_body("null", -32601, "method not found: notifications/initialized")},
      {"[]", 200, error_body("null", -32600, "batching is not supported")},
      {R"([{"id":1,"method":"ping"}])", 200,
       error_body("null", -32600, "batching is not supported")},
      {R"({"id":6,"method":5})", 200, error_body("6", -32600, "missing method")},
      {R"({"id":7,"method":""})", 200, error_body("7", -32600, "missing method")},
      {R"({"id":8})", 200, error_body("8", -32600, "missing method")},
      {R"({"id":9,"method":"Ping"})", 200, error_body("9", -32601, "method not found: Ping")},
      {R"({"id":10,"method":"tools/call","params":{"name":5}})", 200,
       error_body("10", -32602, "params.name (tool name) is required")},
      {R"({"id":11,"method":"tools/call","params":["zek_describe"]})", 200,
       error_body("11", -32602, "params.name (tool name) is required")},
      {R"({"id":12,"method":"tools/call"})", 200,
       error_body("12", -32602, "params.name (tool name) is required")},
      // Arguments that are no object are refused, not run as if none were given.
      {R"({"id":17,"method":"tools/call","params":{"name":"zek_describe","arguments":[1]}})", 200,
       error_body("17", -32602, "params.arguments must be an object, got array")},
      {R"({"id":18,"method":"tools/call","params":{"name":"zek_describe","arguments":"{}"}})", 200,
       error_body("18", -32602, "params.arguments must be an object, got string")},
      {R"({"id":19,"method":"tools/call","params":{"name":"zek_describe","arguments":7}})", 200,
       error_body("19", -32602, "params.arguments must be an object, got number")},
      {R"({"id":13,"method":"tools/call","params":{"name":"nope"}})", 200,
       error_body("13", -32602, "unknown tool: nope"), true},
      {R"({"id":14,"method":"tools/call","params":{"name":"zek_describe"}})", 200,
       R"({"id":14,"jsonrpc":"2.0","result":{"content":[{"text":"{}","type":"text"}]}})", true},
      {R"({"id":15,"method":"tools/call","params":{"name":"zek_describe","arguments":null}})", 200,
       R"({"id":15,"jsonrpc":"2.0","result":{"content":[{"text":"null","type":"text"}]}})", true},
      {R"({"id":16,"method":"tools/list","params":{"cursor":"x"}})", 200,
       R"({"id":16,"jsonrpc":"2.0","result":{"tools":)" + tools + "}}", true},
  };
  HttpClient client(port);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const std::size_t before = rig->editor->received().size();
    const auto reply = client.post(c.body);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body, c.answer);
    EXPECT_EQ(reply.header("content-type"), c.status == 202 ? "" : "application/json");
    EXPECT_EQ(rig->editor->received().size(), before + (c.reaches_editor ? 1 : 0));
  }
  const auto seen = rig->editor->received();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1]["params"].dump(), R"({"args":{},"name":"zek_describe"})");
  EXPECT_EQ(seen[3]["method"], "listTools");
  EXPECT_EQ(seen[3]["params"], json::object());  // the request's own params are not passed on
}

// After "initialize" a client names the version it speaks in every request; one this server
// does not speak is refused before anything runs.
TEST_F(McpServerTest, AProtocolVersionHeaderMustNameASupportedVersion) {
  const std::string refused =
      error_body("1", -32600,
                 "unsupported MCP-Protocol-Version: 2099-01-01 (supported: 2024-11-05, 2025-03-26, "
                 "2025-06-18)");
  const std::string call = R"({"id":1,"method":"tools/call","params":{"name":"zek_describe"}})";
  struct Case {
    std::string headers;
    std::string body;
    int status;
    std::string answer;
  };
  const Case cases[] = {
      {"MCP-Protocol-Version: 2025-06-18\r\n", kPingBody, 200, kPongBody},
      {"mcp-protocol-version: 2024-11-05\r\n", kPingBody, 200, kPongBody},
      {"MCP-Protocol-Version: 2099-01-01\r\n", kPingBody, 400, refused},
      {"MCP-Protocol-Version: 2099-01-01\r\n", call, 400, refused},
      {"MCP-Protocol-Version: 2025-06-18\r\nMCP-Protocol-Version: 2099-01-01\r\n", kPingBody, 400,
       refused},
      {"MCP-Protocol-Version: \r\n", kPingBody, 400,
       error_body("1", -32600,
                  "unsupported MCP-Protocol-Version:  (supported: 2024-11-05, 2025-03-26, "
                  "2025-06-18)")},
      {"MCP-Protocol-Version: 2099-01-01\r\n", R"({"method":"notifications/initialized"})", 400,
       error_body("null", -32600,
                  "unsupported MCP-Protocol-Version: 2099-01-01 (supported: 2024-11-05, "
                  "2025-03-26, 2025-06-18)")},
      // "initialize" is where the version is agreed: a header there does not refuse it.
      {"MCP-Protocol-Version: 2099-01-01\r\n", R"({"id":1,"method":"initialize"})", 200,
       R"({"id":1,"jsonrpc":"2.0","result":)" + init_result("2025-06-18") + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headers + c.body);
    const auto reply = post(c.body, c.headers);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body, c.answer);
  }
  EXPECT_TRUE(rig->editor->received().empty());
}

TEST_F(McpServerTest, BodiesThatAreNotJsonAreParseErrors) {
  // Nesting deep enough to exhaust the stack of whoever copies the value is refused unread.
  const std::string deep =
      R"({"id":1,"method":"tools/call","params":{"name":"zek_describe","arguments":)" +
      std::string(100000, '[') + std::string(100000, ']') + "}}";
  for (std::string body :
       {std::string(""), std::string("{"), std::string("{\"id\":1,"), std::string("\xff\xfe"),
        std::string("{\"id\":1,\"method\":\"\xc3\"}"), deep}) {
    SCOPED_TRACE(body);
    const auto reply = json::parse(post(body).body);
    EXPECT_EQ(reply["error"]["code"], -32700);
    EXPECT_TRUE(reply["error"]["message"].get<std::string>().starts_with("parse error: "));
    EXPECT_TRUE(reply["id"].is_null());
  }
  EXPECT_TRUE(rig->editor->received().empty());
  // 500 levels are still an ordinary request.
  const std::string nested =
      R"({"id":2,"method":"tools/call","params":{"name":"zek_describe","arguments":{"a":)" +
      std::string(500, '[') + std::string(500, ']') + "}}}";
  EXPECT_EQ(json::parse(post(nested).body)["id"], 2);
  EXPECT_EQ(rig->editor->received().size(), 1u);
}

TEST(McpRelayAnswers, EditorEnvelopesBecomeResultsOrErrors) {
  // The editor's envelope for tools/call (c) or tools/list (l), and the body that follows.
  struct Case {
    const char* method;
    json envelope;
    std::string body;
  };
  const std::string timeout = "the Zek Editor window did not answer (is it open?)";
  const Case cases[] = {
      {"callTool",
       {{"ok", true}, {"result", {{"z", 1}, {"a", 2}}}},
       R"({"id":1,"jsonrpc":"2.0","result":{"a":2,"z":1}})"},
      {"callTool", {{"ok", true}}, R"({"id":1,"jsonrpc":"2.0","result":null})"},
      // Numbers from the editor are written in their shortest form: whole ones without a fraction,
      // -0 as 0, small ones with an exponent.
      {"callTool",
       {{"ok", true}, {"result", {{"y", 100.0}, {"x", 1e-7}, {"z", -0.0}}}},
       R"({"id":1,"jsonrpc":"2.0","result":{"x":1e-7,"y":100,"z":0}})"},
      {"listTools", {{"ok", true}}, R"({"id":1,"jsonrpc":"2.0","result":{"tools":null}})"},
      {"callTool",
       {{"ok", false}, {"error", "unknown tool: x"}},
       error_body("1", -32602, "unknown tool: x")},
      {"listTools",
       {{"ok", false}, {"error", "unknown tool: x"}},
       error_body("1", -32603, "unknown tool: x")},
      {"callTool",
       {{"ok", false}, {"error", "layer is locked"}},
       error_body("1", -32603, "layer is locked")},
      {"callTool", {{"ok", false}, {"error", timeout}}, error_body("1", -32603, timeout)},
      {"callTool",
       {{"ok", false}, {"error", "emit failed: gone"}},
       error_body("1", -32603, "emit failed: gone")},
      {"callTool", 5, error_body("1", -32603, "malformed response from the app")},
      {"callTool",
       {{"ok", "true"}, {"result", 1}},
       error_body("1", -32603, "malformed response from the app")},
      {"callTool", {{"ok", 1}, {"error", "odd"}}, error_body("1", -32603, "odd")},
      {"callTool",
       {{"ok", false}, {"error", 7}},
       error_body("1", -32603, "malformed response from the app")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.envelope.dump());
    const auto answer = mcp::finish_relay(mcp::RelayCall{1, c.method, json::object()}, c.envelope);
    EXPECT_EQ(answer.status, 200u);
    EXPECT_EQ(answer.body, c.body);
  }
}

}  // namespace
}  // namespace zek::testing
