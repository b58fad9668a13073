// Requests that would hold the editor's thread or its memory, through the whole road: HTTP,
// the relay, the agent router and the op, in one process.
#include <gtest/gtest.h>

#include "support/agent_rig.hpp"
#include "support/http_client.hpp"
#include "support/server_fixture.hpp"

namespace zek::testing {
namespace {

using nlohmann::json;

std::string applyOp(const std::string& op) {
  return R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"zek_apply_op","arguments":{"op":)" +
         op + "}}}";
}

std::string postText(const std::string& body) {
  return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The text of the tool result, and whether it is an error. An answer with no tool result in it
// (a JSON-RPC error, or no JSON at all) fails the test showing the answer, and counts as an error.
std::pair<std::string, bool> toolText(const HttpReply& reply) {
  const json body = json::parse(reply.body, nullptr, false);
  const auto result = body.find("result");
  const json* content = nullptr;
  if (result != body.end() && result->is_object()) {
    const auto found = result->find("content");
    if (found != result->end()) content = &*found;
  }
  if (!content || !content->is_array() || content->empty() || !content->front().is_object() ||
      !content->front().value("text", json()).is_string()) {
    ADD_FAILURE() << "no tool result in the answer (status " << reply.status
                  << "): " << reply.body.substr(0, 1000);
    return {reply.body.substr(0, 1000), true};
  }
  return {content->front()["text"].get<std::string>(), result->value("isError", false)};
}

TEST(RequestBounds, AHugeStrokeIsRefusedAndAnEightMiBPixelListAnsweredInBoundedMemory) {
  AgentRig rig(200, 200);
  HttpClient client(rig.port());

  // 100,000 points across the canvas with the largest round brush: refused before any drawing.
  // The refusal's own text shows the relay did not give up on the editor (a time-out answers
  // with its own text); the wall clock is no measure of that on a loaded machine.
  std::string points;
  for (int i = 0; i < 100000; ++i) {
    points += (i ? "," : "") + std::string(R"({"x":)") + std::to_string((i * 37) % 200) +
              R"(,"y":)" + (i % 2 ? "0" : "199") + "}";
  }
  const auto stroke =
      client.post(applyOp(R"({"op":"drawStroke","layerId":")" + rig.layerId() + R"(","points":[)" +
                          points + R"(],"brush":{"kind":"round","size":64},"color":"#ff0000"})"));
  ASSERT_EQ(stroke.status, 200);
  const auto [refusal, refused] = toolText(stroke);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(
      refusal.starts_with("Error: parameter 'points' of op 'drawStroke' plans too much drawing"))
      << refusal;

  // Pixels listed one by one, 8 MiB of them: drawn, with the request's peak memory at most
  // ten times its body. Their values take about 70 MB while they are read, more than an agent
  // may send beside a document this small: the host is told of an open document of 40 MiB of
  // pixels, whose budget is 80 MiB.
  rig.bridge.set_largest_pixel_bytes(std::uint64_t{40} << 20);
  std::string pixels;
  for (int i = 0; pixels.size() < 8u * 1024 * 1024; ++i) {
    pixels += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(i % 200) + R"(,"y":)" +
              std::to_string((i / 200) % 200) + R"(,"color":"#ff0000"})";
  }
  const std::string body = applyOp(R"({"op":"drawPixels","layerId":")" + rig.layerId() +
                                   R"(","pixels":[)" + pixels + "]}");
  pixels = {};
  const std::string request = postText(body);
  HeapPeak heap;
  heap.start();
  client.write(request);
  const auto drawn = client.read();
  const std::size_t peak = heap.peak_above_start();
  ASSERT_EQ(drawn.status, 200) << drawn.body;
  const auto [answer, failed] = toolText(drawn);
  EXPECT_FALSE(failed) << answer;
  EXPECT_EQ(answer, R"({"ok":true,"changed":40000})") << "drawn, not timed out by the relay";
  const double ratio = static_cast<double>(peak) / static_cast<double>(body.size());
  RecordProperty("body_bytes", std::to_string(body.size()));
  RecordProperty("peak_heap_bytes", std::to_string(peak));
  std::printf("8 MiB pixel list: body %zu bytes, peak heap %zu bytes (%.1f times the body)\n",
              body.size(), peak, ratio);
  EXPECT_LE(ratio, 10.0);
}

// The peak heap while the request is answered, above what was in use before it was sent.
std::pair<HttpReply, std::size_t> measured(HttpClient& client, const std::string& body) {
  const std::string request = postText(body);
  HeapPeak heap;
  heap.start();
  client.write(request);
  auto reply = client.read();
  return {std::move(reply), heap.peak_above_start()};
}

TEST(RequestBounds, OverLongNamesAndIdsAreRefusedInMemoryNearTheirSize) {
  AgentRig rig(200, 200);
  HttpClient client(rig.port());
  const std::string frameId = rig.editor.doc().frames[0].id;
  const std::string text(4u << 20, 'n');
  struct Case {
    std::string op;
    std::string refusal;
  } cases[] = {
      {R"({"op":"renameLayer","layerId":")" + rig.layerId() + R"(","name":")" + text + R"("})",
       "Error: parameter 'name' of op 'renameLayer' is too long: 4194304 characters"},
      {R"({"op":"addTag","fromFrameId":")" + frameId + R"(","toFrameId":")" + frameId +
           R"(","name":"  )" + text + R"(  "})",
       "Error: parameter 'name' of op 'addTag' is too long: 4194304 characters"},
      {R"({"op":"drawPixels","layerId":")" + text + R"(","pixels":[]})",
       "Error: parameter 'layerId' of op 'drawPixels' is too long: 4194304 characters"},
  };
  for (const auto& c : cases) {
    const std::string body = applyOp(c.op);
    const auto [reply, peak] = measured(client, body);
    ASSERT_EQ(reply.status, 200);
    const auto [answer, refused] = toolText(reply);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(answer.starts_with(c.refusal)) << answer.substr(0, 200);
    std::printf("%.40s: body %zu bytes, peak heap %zu bytes\n", c.refusal.c_str() + 7, body.size(),
                peak);
    EXPECT_LE(peak, 3 * body.size()) << c.refusal;
  }
}

TEST(RequestBounds, TheDescriptionOfTwentyThousandLayersIsAnsweredInMemoryNearItsText) {
  AgentRig rig(16, 16);
  HttpClient client(rig.port());
  for (int round = 0; round < 2; ++round) {
    std::string adds;
    for (int i = 0; i < 10000; ++i) adds += std::string(i ? "," : "") + R"({"op":"addLayer"})";
    const auto added = client.post(
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"zek_apply_ops","arguments":{"ops":[)" +
        adds + "]}}}");
    const auto [text, failed] = toolText(added);
    ASSERT_FALSE(failed) << text.substr(0, 200);
  }
  const auto [reply, peak] = measured(
      client, R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"zek_describe"}})");
  ASSERT_EQ(reply.status, 200);
  const auto [text, failed] = toolText(reply);
  ASSERT_FALSE(failed) << text.substr(0, 200);
  EXPECT_EQ(json::parse(text)["layers"].size(), 20001u);
  std::printf("describe of 20,001 layers: answer %zu bytes, peak heap %zu bytes\n",
              reply.body.size(), peak);
  EXPECT_LE(peak, 3 * reply.body.size());
}

}  // namespace
}  // namespace zek::testing
