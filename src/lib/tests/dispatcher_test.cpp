/*
 * Checks how a command name and its JSON arguments become a call to a command body and how the
 * result comes back. A name is first looked up in the command table, then the arguments are
 * decoded in the table's order, and a body runs once decoding has succeeded. Bodies are attached
 * through HostBuilder before the application is built, either as SyncBody, which returns its
 * result, or as AsyncBody, which gets a Reply to call. Error texts are compared in full, so they
 * are part of the contract with the callers. Tests of background commands must drain the UI
 * thread's queue to see an answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lib/tests/host_fixture.hpp"

namespace zek::host::testing {
namespace {

class Dispatcher : public HostTest {};

TEST_F(Dispatcher, NamesOutsideTheTableAreNotFound) {
  AppHandle app = makeApp();
  // Near misses of real names: an extra character, other letter case, nothing at all and a
  // trailing space. Matching is exact, with no trimming.
  for (std::string name : {"write_beside2", "Write_beside", "", "mcp_respond "}) {
    bool answered = false;
    // An unknown name is reported by the return value alone and the reply is never called. The
    // "not found" text below is what the fixture's call gives for that case.
    EXPECT_FALSE(app.dispatch_command(name, nlohmann::json::object(),
                                      [&](CommandResult) { answered = true; }));
    EXPECT_FALSE(answered) << name;
    CommandResult r = call(app, name, nlohmann::json::object());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Command " + name + " not found");
  }
}

struct DecodeCase {
  const char* command;
  nlohmann::json args;
  const char* message;
};

TEST_F(Dispatcher, DecodingFailsOnTheFirstBadArgumentBeforeAnyCheck) {
  // In the first row the anchor is relative and the name holds a slash, but the missing text is
  // what gets reported. Null arguments behave like an object without keys, so the second row fails
  // on the first argument, anchor. For bytes, a number that does not fit (256, 2.5 or -1) is an
  // "invalid value", while something that is not a number is an "invalid type".
  const DecodeCase cases[] = {
      // Decoding comes before the body's own checks (the anchor is relative here).
      {"write_beside",
       {{"anchor", "rel"}, {"name", "a/b"}},
       "invalid args `text` for command `write_beside`: command write_beside missing required key "
       "text"},
      {"write_beside", nullptr,
       "invalid args `anchor` for command `write_beside`: command write_beside missing required "
       "key anchor"},
      {"write_beside",
       {{"anchor", 5}, {"name", "x"}, {"text", ""}},
       "invalid args `anchor` for command `write_beside`: invalid type: integer `5`, expected a "
       "string"},
      {"write_beside",
       {{"anchor", "/a"}, {"name", nullptr}, {"text", ""}},
       "invalid args `name` for command `write_beside`: invalid type: null, expected a string"},
      // Arguments are read in the table's order, not the object's.
      {"agent_write_file",
       {{"bytes", "x"}, {"rel", 1}},
       "invalid args `docPath` for command `agent_write_file`: command agent_write_file missing "
       "required key docPath"},
      {"agent_write_file",
       {{"docPath", "/d.zek"}, {"rel", "a.png"}, {"bytes", {1, 256}}},
       "invalid args `bytes` for command `agent_write_file`: invalid value: integer `256`, "
       "expected a byte (an integer 0 to 255)"},
      {"agent_write_file",
       {{"docPath", "/d.zek"}, {"rel", "a.png"}, {"bytes", {1, 2.5}}},
       "invalid args `bytes` for command `agent_write_file`: invalid value: floating point `2.5`, "
       "expected a byte (an integer 0 to 255)"},
      {"agent_write_file",
       {{"docPath", "/d.zek"}, {"rel", "a.png"}, {"bytes", {-1}}},
       "invalid args `bytes` for command `agent_write_file`: invalid value: integer `-1`, expected "
       "a byte (an integer 0 to 255)"},
      {"agent_write_file",
       {{"docPath", "/d.zek"}, {"rel", "a.png"}, {"bytes", {"1"}}},
       "invalid args `bytes` for command `agent_write_file`: invalid type: string \"1\", expected "
       "a byte (an integer 0 to 255)"},
      {"agent_write_file",
       {{"docPath", "/d.zek"}, {"rel", "a.png"}, {"bytes", "AAE="}},
       "invalid args `bytes` for command `agent_write_file`: invalid type: string \"AAE=\", "
       "expected a sequence of bytes (integers 0 to 255)"},
      {"mcp_respond",
       {{"id", -1}, {"response", nullptr}},
       "invalid args `id` for command `mcp_respond`: invalid value: integer `-1`, expected an "
       "unsigned 64-bit integer"},
      {"mcp_respond",
       {{"id", 1.5}, {"response", nullptr}},
       "invalid args `id` for command `mcp_respond`: invalid value: floating point `1.5`, expected "
       "an unsigned 64-bit integer"},
      {"mcp_respond",
       {{"id", "1"}, {"response", nullptr}},
       "invalid args `id` for command `mcp_respond`: invalid type: string \"1\", expected an "
       "unsigned 64-bit integer"},
      {"mcp_respond",
       {{"id", 1}},
       "invalid args `response` for command `mcp_respond`: command mcp_respond missing required "
       "key response"},
      {"find_style_files",
       {{"anchor", {{"path", "/x"}}}},
       "invalid args `anchor` for command `find_style_files`: invalid type: map, expected a "
       "string"},
      {"open_deeplink",
       {{"url", {"vscode:"}}},
       "invalid args `url` for command `open_deeplink`: invalid type: sequence, expected a string"},
      {"agent_read_zek",
       {{"path", true}},
       "invalid args `path` for command `agent_read_zek`: invalid type: boolean `true`, expected a "
       "string"},
  };
  AppHandle app = makeApp();
  for (const auto& c : cases) {
    CommandResult r = call(app, c.command, c.args);
    EXPECT_FALSE(r.ok) << c.command << " " << c.args.dump();
    EXPECT_EQ(r.error, c.message) << c.args.dump();
  }
}

TEST_F(Dispatcher, WellTypedArgumentsReachTheBody) {
  // Integral numbers are integers whatever their JSON form; null is a value for `any`.
  std::optional<std::uint64_t> id;
  // The optional tells two cases apart: empty means the body never ran, while a JSON null inside
  // it means that null was passed on as a value.
  std::optional<nlohmann::json> response;
  std::vector<std::uint8_t> bytes;
  HostBuilder builder;
  // The bodies write to the locals above by reference, so those must outlive the application;
  // declared before it, they are destroyed after it.
  builder.commandBody("mcp_respond", SyncBody([&](const AppHandle&, const DecodedArgs& a) {
                        id = a.id("id");
                        response = a.any("response");
                        return CommandResult::success();
                      }));
  builder.commandBody("agent_write_file", SyncBody([&](const AppHandle&, const DecodedArgs& a) {
                        bytes = a.bytes("bytes");
                        return CommandResult::success("/written");
                      }));
  AppHandle app = makeApp(std::move(builder));
  // The largest unsigned 64-bit number, 2^64 - 1. It would not survive a detour through a signed
  // integer or a double, so this shows that the id keeps its full range.
  EXPECT_TRUE(
      call(app, "mcp_respond", {{"id", 18446744073709551615ull}, {"response", nullptr}}).ok);
  EXPECT_EQ(id, 18446744073709551615ull);
  EXPECT_EQ(response, nlohmann::json(nullptr));
  // 7.0 is stored as a floating point number but has no fraction, so it is accepted as the id 7,
  // unlike the 1.5 refused above.
  EXPECT_TRUE(call(app, "mcp_respond", {{"id", 7.0}, {"response", {{"ok", true}}}}).ok);
  EXPECT_EQ(id, 7u);
  // 2.0 passes as the byte 2 for the same reason, and the unknown key "extra" is ignored rather
  // than refused.
  auto r = call(app, "agent_write_file",
                {{"docPath", "/d.zek"}, {"rel", "a"}, {"bytes", {0, 255, 2.0}}, {"extra", 1}});
  EXPECT_EQ(r.value, "/written");
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 255, 2}));
}

TEST_F(Dispatcher, CommandsAwaitingTheirBodiesAnswerAClearFailure) {
  AppHandle app = makeApp();
  // These names are in the table and their arguments decode, but no body was attached. The failure
  // is worded differently from "not found", so a caller can tell the two apart.
  const std::pair<const char*, nlohmann::json> cases[] = {
      {"mcp_respond", {{"id", 1}, {"response", nullptr}}},
      {"mcp_endpoint", nullptr},
  };
  for (const auto& [name, args] : cases) {
    CommandResult r = call(app, name, args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, std::string("command ") + name + " is not available in this build");
  }
}

TEST_F(Dispatcher, BackgroundCommandsAnswerLaterOnTheUiThread) {
  // Atomic because the body sets it on a worker thread while the test reads it on its own.
  std::atomic<bool> ranOffMain{false};
  std::thread::id uiThread = std::this_thread::get_id();
  HostBuilder builder;
  builder.commandBody("fetch_lospec_palette",
                      AsyncBody([&](const AppHandle&, const DecodedArgs& a, Reply reply) {
                        ranOffMain = std::this_thread::get_id() != uiThread;
                        reply(CommandResult::success("palette " + a.text("slug")));
                      }));
  AppHandle app = makeApp(std::move(builder));

  std::vector<CommandResult> answers;
  auto collect = [&](CommandResult r) { answers.push_back(std::move(r)); };
  EXPECT_TRUE(app.dispatch_command("fetch_lospec_palette", {{"slug", "pico-8"}}, collect));
  // Dispatch still returns true here: the name is known, and the bad slug is reported through the
  // reply. Even this early failure waits for the UI thread, so callers of a background command get
  // their answer the same way whether it works or not.
  EXPECT_TRUE(app.dispatch_command("fetch_lospec_palette", {{"slug", 8}}, collect));
  EXPECT_TRUE(app.dispatch_command("sample_screen_color", nlohmann::json::object(), collect));
  EXPECT_TRUE(answers.empty());

  // The worker may not have replied yet, so one drain could find too little in the queue; this
  // keeps draining until the three answers are in.
  platform.mainThread->drainUntil([&] { return answers.size() >= 3; });
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(ranOffMain);
  std::vector<std::string> texts;
  for (const auto& a : answers) texts.push_back(a.ok ? a.value.get<std::string>() : a.error);
  // Compared without regard to order, since the palette answer comes by way of another thread and
  // may arrive before or after the two failures.
  EXPECT_THAT(texts, ::testing::UnorderedElementsAre(
                         "palette pico-8",
                         "invalid args `slug` for command `fetch_lospec_palette`: invalid type: "
                         "integer `8`, expected a string",
                         "command sample_screen_color is not available in this build"));
}

TEST_F(Dispatcher, BodiesMustFitACommandOfTheTable) {
  // A synchronous body that does nothing; the test is about where it is attached, not what it
  // returns.
  const auto noop = SyncBody([](const AppHandle&, const DecodedArgs&) { return CommandResult{}; });
  HostBuilder unknown;
  unknown.commandBody("mcp_status", noop);
  HostBuilder wrongKind;
  wrongKind.commandBody("sample_screen_color", noop);
  // One builder names a command the table does not have, the other gives a synchronous body to a
  // background command. Both are refused when the application is built, not when the command is
  // first called.
  for (HostBuilder* builder : {&unknown, &wrongKind}) {
    // Made anew for each builder because build takes the context by move.
    auto context = builtInContext(nullptr);
    std::string error;
    EXPECT_FALSE(builder->build(std::move(*context), home.path.string(), &error).has_value());
    EXPECT_NE(error.find("fit no command"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace zek::host::testing
