#include "bridge/relay.hpp"

#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <boost/asio/thread_pool.hpp>
#include "bridge/texts.hpp"
#include "core/util/json.hpp"
#include "support/fake_editor.hpp"
#include "support/server_fixture.hpp"

namespace zek {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using testing::eventually;
using testing::FakeEditor;

class RelayTest : public ::testing::Test {
 protected:
  std::future<json> forward(Relay& relay, std::string method, json params) {
    auto promise = std::make_shared<std::promise<json>>();
    auto future = promise->get_future();
    relay.forward(std::move(method), std::move(params),
                  [promise](json value) { promise->set_value(std::move(value)); });
    return future;
  }

  static json get(std::future<json>& f, std::chrono::milliseconds limit = 60s) {
    if (f.wait_for(limit) != std::future_status::ready) return "still waiting";
    return f.get();
  }

  BridgeState state;
  boost::asio::thread_pool pool{2};
};

TEST_F(RelayTest, RequestsCarryIdsFromOneAndTheEditorAnswerUnchanged) {
  // Whatever the editor answers reaches the server as it is; the servers judge its shape.
  const std::vector<json> answers = {
      {{"ok", true}, {"result", {{"b", 1}, {"a", 2}}}},
      {{"ok", true}},
      5,
      {{"error", "locked layer"}, {"ok", false}},
  };
  std::size_t next = 0;
  FakeEditor editor(state, [&](const json&) { return FakeEditor::Reply{answers[next++]}; });
  Relay relay(state, editor.sink(), pool);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    auto f = forward(relay, "callTool", {{"name", "zek_describe"}, {"args", json::object()}});
    EXPECT_EQ(get(f), answers[i]);
  }
  const auto seen = editor.received();
  ASSERT_EQ(seen.size(), answers.size());
  EXPECT_EQ(seen[0].dump(),
            R"({"id":1,"method":"callTool","params":{"args":{},"name":"zek_describe"}})");
  EXPECT_EQ(seen[1]["id"], 2);
  EXPECT_EQ(state.pending_count(), 0u);
}

TEST_F(RelayTest, AnswersInReverseOrderReachTheirOwnRequests) {
  FakeEditor editor(state, [](const json&) { return std::nullopt; });
  Relay relay(state, editor.sink(), pool);
  auto first = forward(relay, "echo", "first");
  auto second = forward(relay, "echo", "second");
  auto seen = editor.wait_for(2);
  ASSERT_EQ(seen.size(), 2u);
  // The two requests travel on strands of their own, so the editor may see them in
  // either order: answer each by what it asked.
  auto idOf = [&](const char* params) {
    return seen[0]["params"] == params ? seen[0]["id"] : seen[1]["id"];
  };
  editor.respond(idOf("second"), {{"ok", true}, {"result", "answer 2"}});
  EXPECT_EQ(get(second), (json{{"ok", true}, {"result", "answer 2"}}));
  editor.respond(idOf("first"), {{"ok", true}, {"result", "answer 1"}});
  EXPECT_EQ(get(first), (json{{"ok", true}, {"result", "answer 1"}}));
  EXPECT_EQ(state.pending_count(), 0u);
}

TEST_F(RelayTest, NoAnswerTimesOutLeavesNothingAndDropsTheLateAnswer) {
  FakeEditor editor(state, [](const json&) { return std::nullopt; });
  Relay relay(state, editor.sink(), pool, 100ms);
  auto f = forward(relay, "listTools", json::object());
  EXPECT_EQ(get(f).dump(),
            R"j({"error":"the Zek Editor window did not answer (is it open?)","ok":false})j");
  EXPECT_EQ(state.pending_count(), 0u);
  mcp_respond(state, 1, {{"ok", true}});  // too late: nobody waits, nothing changes
  EXPECT_EQ(state.pending_count(), 0u);
}

TEST_F(RelayTest, EachUnansweredRequestTimesOutBesideAnsweredOnesAndLaterOnes) {
  // The time-outs share one timer, set for the first request still waiting: answered requests
  // before and between unanswered ones, and a request sent later, each end as they should.
  FakeEditor editor(state, [](const json&) { return std::nullopt; });
  Relay relay(state, editor.sink(), pool, 150ms);
  auto first = forward(relay, "a", nullptr);
  auto second = forward(relay, "b", nullptr);
  auto third = forward(relay, "c", nullptr);
  ASSERT_EQ(editor.wait_for(3).size(), 3u);
  mcp_respond(state, 1, {{"ok", true}, {"result", 1}});
  mcp_respond(state, 3, {{"ok", true}, {"result", 3}});
  std::this_thread::sleep_for(50ms);
  auto fourth = forward(relay, "d", nullptr);
  EXPECT_EQ(get(first)["result"], 1);
  EXPECT_EQ(get(third)["result"], 3);
  const std::string noAnswer = "the Zek Editor window did not answer (is it open?)";
  EXPECT_EQ(get(second)["error"], noAnswer);
  EXPECT_EQ(get(fourth)["error"], noAnswer);
  EXPECT_EQ(state.pending_count(), 0u);
  mcp_respond(state, 2, {{"ok", true}});  // too late for either: nothing changes
  mcp_respond(state, 4, {{"ok", true}});
  EXPECT_EQ(state.pending_count(), 0u);
}

// A time-out tells what the window did with the request: took it and is still at it; never
// came to it while it ran or held others (and will not run it now); or gave no sign at all.
TEST_F(RelayTest, ATimeOutSaysWhetherTheWindowIsBusyOrSilent) {
  // The UI thread takes an "applyOps" as it arrives and runs on with it; it takes nothing else.
  Relay relay(
      state,
      [&](Json request, RelayDeadline) {
        if (request["method"] == "applyOps") {
          EXPECT_TRUE(state.begin_run(request["id"].get<std::uint64_t>()));
        }
        return std::optional<std::string>();
      },
      pool, 100ms);
  auto silent = forward(relay, "describe", nullptr);
  EXPECT_EQ(get(silent)["error"], bridge_text::kNoAnswer);
  EXPECT_FALSE(state.begin_run(1)) << "a request given up on is never run";
  auto taken = forward(relay, "applyOps", nullptr);
  auto behind = forward(relay, "describe", nullptr);
  EXPECT_EQ(get(taken)["error"], bridge_text::kStillRunning);
  EXPECT_EQ(get(behind)["error"], bridge_text::kBusy);
  EXPECT_FALSE(state.begin_run(3));
  state.end_run(2);
  // Done with it, and nothing else taken: no sign of the window again.
  auto after = forward(relay, "describe", nullptr);
  EXPECT_EQ(get(after)["error"], bridge_text::kNoAnswer);
  EXPECT_EQ(state.pending_count(), 0u);
}

TEST_F(RelayTest, LateAnswerAfterTheDeadlineIsDropped) {
  FakeEditor editor(state, [](const json&) {
    return FakeEditor::Reply{{{"ok", true}, {"result", "late"}}, 400ms};
  });
  Relay relay(state, editor.sink(), pool, 100ms);
  auto f = forward(relay, "undo", nullptr);
  EXPECT_EQ(get(f)["error"], "the Zek Editor window did not answer (is it open?)");
  ASSERT_TRUE(eventually([&] { return editor.answered() == 1; }))
      << "the late answer was never sent";
  EXPECT_EQ(state.pending_count(), 0u);
}

TEST_F(RelayTest, RefusedEmitIsReportedAndForgotten) {
  Relay relay(
      state, [](Json, RelayDeadline) { return std::optional<std::string>("window closed"); }, pool);
  auto f = forward(relay, "describe", nullptr);
  EXPECT_EQ(get(f).dump(), R"({"error":"emit failed: window closed","ok":false})");
  EXPECT_EQ(state.pending_count(), 0u);
}

TEST_F(RelayTest, RespondForUnknownOrAnsweredIdsChangesNothing) {
  FakeEditor editor(state, [](const json&) { return std::nullopt; });
  Relay relay(state, editor.sink(), pool);
  auto f = forward(relay, "undo", nullptr);
  editor.wait_for(1);
  mcp_respond(state, 999, {{"ok", true}, {"result", "wrong"}});
  EXPECT_EQ(state.pending_count(), 1u);
  mcp_respond(state, 1, {{"ok", true}, {"result", "right"}});
  mcp_respond(state, 1, {{"ok", true}, {"result", "again"}});
  EXPECT_EQ(get(f)["result"], "right");
  EXPECT_EQ(state.pending_count(), 0u);
}

TEST_F(RelayTest, RelayDestroyedWhileRequestsAreInFlightLeavesItsRequestsWhole) {
  // Each round forwards requests and destroys the relay at once: whatever forward left on the
  // pool (the time-out) must not reach the relay. Half are answered, half time out.
  constexpr int kRounds = 200, kPerRound = 4;
  std::mutex mutex;
  std::vector<json> outcomes;
  auto record = [&](json value) {
    std::lock_guard lock(mutex);
    outcomes.push_back(std::move(value));
  };
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::uint64_t> ids;
    auto relay = std::make_unique<Relay>(
        state,
        [&ids](Json request, RelayDeadline) -> std::optional<std::string> {
          ids.push_back(request["id"].get<std::uint64_t>());
          return std::nullopt;
        },
        pool, std::chrono::milliseconds(round % 3));
    for (int i = 0; i < kPerRound; ++i) relay->forward("undo", nullptr, record);
    relay.reset();
    for (std::size_t i = 0; i < ids.size(); i += 2) mcp_respond(state, ids[i], {{"ok", true}});
  }
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    {
      std::lock_guard lock(mutex);
      if (outcomes.size() >= std::size_t{kRounds * kPerRound}) break;
    }
    std::this_thread::sleep_for(1ms);
  }
  std::lock_guard lock(mutex);
  ASSERT_EQ(outcomes.size(), std::size_t{kRounds * kPerRound});
  for (const json& outcome : outcomes) {
    const bool answered = outcome == json{{"ok", true}};
    EXPECT_TRUE(answered || outcome == failure_envelope(bridge_text::kNoAnswer)) << outcome;
  }
  EXPECT_EQ(state.pending_count(), 0u);
}

}  // namespace
}  // namespace zek
