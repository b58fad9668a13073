/*
 * Tests two palette commands: fetching a palette over HTTPS and sampling a colour from the screen.
 * The fetch tests call fetchLospecPalette directly against a local TLS server whose self-signed
 * certificate is handed over as the trusted file. The sampling tests go through the application
 * handle: start invokes the command, FakeSampler holds the handlers, and waitFor drains the fake
 * main thread until the answers have arrived. answerText flattens results to one string, so
 * success and failure can be compared in the same table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "host_fixture.hpp"
#include "lib/commands/lospec_fetch.hpp"
#include "lib/commands/screen_color.hpp"
#include "local_https_server.hpp"

namespace zek::host::testing {
namespace {

// Strings come back unquoted and other values as JSON text, so a null value reads "null"; failures
// get an "error: " prefix that keeps them apart from bodies.
std::string answerText(const CommandResult& r) {
  if (!r.ok) return "error: " + r.error;
  return r.value.is_string() ? r.value.get<std::string>() : r.value.dump();
}

class LospecFetch : public ::testing::Test {
 protected:
  // Must stay declared before the server, which writes its key and certificate into this folder
  // while it is constructed. Destruction runs in reverse, so the server stops before the folder is
  // removed.
  TempHome folder;
  LocalHttpsServer server{
      folder.path,
      {{"/palette-list/pico-8.json", {"200 OK", R"({"name":"PICO-8","colors":["000000"]})"}},
       {"/palette-list/odd.json", {"200 OK", "caf\xC3\xA9 \xFF!"}},
       {"/palette-list/busy.json", {"503 Service Unavailable", "busy"}},
       {"/palette-list/teapot.json", {"599 Whatever", ""}},
       {"/palette-list/big.json", {"200 OK", std::string(4096, 'x')}},
       {"/palette-list/gone.json", {"404 Not Found", std::string(4096, 'x')}}}};
  LospecService service() const { return {.origin = server.origin(), .caFile = server.certFile}; }
};

TEST_F(LospecFetch, AnswersTheBodyOrTheStatusAsText) {
  ASSERT_TRUE(server.made) << "openssl could not make the test certificate";
  // In "odd" the valid two-byte character survives, while the lone 0xFF byte becomes the
  // replacement character EF BF BD. Status 599 has no registered reason phrase, so the server's
  // own "Whatever" is not passed on. The refused slugs are empty, start with a hyphen, hold a
  // capital or an underscore, or are 101 characters long.
  const std::pair<std::string, std::string> cases[] = {
      {"pico-8", R"({"name":"PICO-8","colors":["000000"]})"},
      {"odd", "caf\xC3\xA9 \xEF\xBF\xBD!"},
      {"missing", "error: not_found"},
      {"busy", "error: HTTP 503 Service Unavailable"},
      {"teapot", "error: HTTP 599 <unknown status code>"},
      {"", "error: invalid slug: "},
      {"-abc", "error: invalid slug: -abc"},
      {"Pico-8", "error: invalid slug: Pico-8"},
      {"a_b", "error: invalid slug: a_b"},
      {std::string(101, 'a'), "error: invalid slug: " + std::string(101, 'a')},
  };
  for (const auto& [slug, expected] : cases)
    EXPECT_EQ(answerText(fetchLospecPalette(slug, service())), expected) << slug;
  // One character shorter than the refused slug: 100 is the longest accepted length, so this one
  // is requested and gets the server's 404.
  EXPECT_EQ(answerText(fetchLospecPalette(std::string(100, 'a'), service())), "error: not_found");
}

TEST_F(LospecFetch, RefusesAnUntrustedCertificatePlainHttpAndOversizedBodies) {
  ASSERT_TRUE(server.made);
  // Without caFile nothing vouches for the self-signed certificate, so the connection fails
  // although the path exists.
  CommandResult untrusted = fetchLospecPalette("pico-8", {.origin = server.origin()});
  EXPECT_FALSE(untrusted.ok);
  EXPECT_THAT(untrusted.error, ::testing::HasSubstr("certificate"));
  // Same port with the http scheme; just the failure is checked here, not its wording.
  CommandResult plain =
      fetchLospecPalette("pico-8", {.origin = server.plainOrigin(), .caFile = server.certFile});
  EXPECT_FALSE(plain.ok);
  // The bodies of "big" and "gone" are both 4096 bytes, four times this cap, so only the status
  // decides which error is answered.
  LospecService capped = service();
  capped.bodyCap = 1024;
  EXPECT_EQ(answerText(fetchLospecPalette("big", capped)),
            "error: the answer is larger than 1024 bytes");
  // The cap is for palettes: a large page of a refusal still answers the refusal.
  EXPECT_EQ(answerText(fetchLospecPalette("gone", capped)), "error: not_found");
}

TEST(LospecFetchTimeout, AStalledAnswerEndsAtTheOverallTimeOut) {
  TempHome folder;
  // The stalling answer announces 101 bytes and sends one, which leaves the client waiting for the
  // other 100 until its own time-out.
  LocalHttpsServer server{folder.path, {{"/palette-list/slow.json", {"200 OK", "{", true}}}};
  ASSERT_TRUE(server.made);
  const auto start = std::chrono::steady_clock::now();
  CommandResult r = fetchLospecPalette(
      "slow", {.origin = server.origin(), .caFile = server.certFile, .timeoutMs = 300});
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.error, ::testing::HasSubstr("Timeout"));
  // Far above the 300 ms time-out, to leave room for a slow machine, yet low enough to catch a
  // fetch that ignores it.
  EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST(ScreenColor, ComponentsBecomeLowerCaseBytesRoundedHalfAwayFromZero) {
  // A component is scaled by 255 and limited to 0 to 255: 0.5 gives 127.5 and rounds up to 128,
  // 0.498 gives 126.99 and rounds to 127, and 1.7 stops at 255.
  const std::pair<double, int> bytes[] = {{0.5, 128}, {0.498, 127}, {1.0, 255},
                                          {-0.2, 0},  {1.7, 255},   {0.0, 0}};
  for (auto [c, b] : bytes) EXPECT_EQ(sampledByte(c), b) << c;
  EXPECT_EQ(sampledHex({1.0, 1.0, 1.0}), "#ffffff");
  EXPECT_EQ(sampledHex({0.5, 0.498, 0.0}), "#807f00");
}

// Hands every sampling to the test, which answers or drops it.
class FakeSampler : public ColorSampler {
 public:
  std::vector<std::function<void(Picked)>> open;
  void sample(std::function<void(Picked)> done) override { open.push_back(std::move(done)); }
};

class SampleCommand : public HostTest {
 protected:
  std::shared_ptr<FakeSampler> sampler = std::make_shared<FakeSampler>();
  std::vector<std::string> answers;
  // Builds the application itself rather than through makeApp, because the sampler has to be in
  // the services before the build. Returns once all the calls have reached the sampler, so a test
  // can index open directly.
  AppHandle start(int calls) {
    HostBuilder builder;
    PlatformServices services = platform.services();
    services.colorSampler = sampler;
    builder.platform(services);
    auto context = builtInContext(nullptr);
    std::string error;
    AppHandle app = *builder.build(std::move(*context), home.path.string(), &error);
    apps.push_back(app);
    for (int i = 0; i < calls; ++i)
      app.invoke("sample_screen_color", nlohmann::json::object(),
                 [&](CommandResult r) { answers.push_back(answerText(r)); });
    waitFor([&] { return sampler->open.size() == static_cast<size_t>(calls); });
    return app;
  }
  template <class F>
  void waitFor(F done) {
    // After the condition holds, one more drain runs whatever is still queued, so a surplus answer
    // would show up in the test's final comparison.
    EXPECT_TRUE(platform.mainThread->drainUntil(done));
    platform.mainThread->drain();
  }
};

TEST_F(SampleCommand, EachSamplingAnswersOnceAPickACancelOrAClosedChannel) {
  start(3);
  // A copy, so that the same handler can be run twice. It is cleared further down, because a
  // handler counts as released only when its last copy is gone.
  auto pick = sampler->open[0];
  pick(std::array<double, 3>{0.5, 0.0, 1.0});
  pick(std::array<double, 3>{0.0, 0.0, 0.0});  // a second run of the same handler is dropped
  sampler->open[1](std::nullopt);
  sampler->open.clear();  // the third handler is released without running
  pick = nullptr;
  waitFor([&] { return answers.size() >= 3; });
  // The exact list also proves that the second pick added no fourth answer; 0.5, 0 and 1 become
  // 80, 00 and ff.
  EXPECT_THAT(answers, ::testing::ElementsAre("#8000ff", "null", "error: channel closed"));
}

}  // namespace
}  // namespace zek::host::testing
