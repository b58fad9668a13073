// Who may connect to the bridge, and what the discovery file says.
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "bridge/discovery.hpp"
#include "bridge_fixture.hpp"
#include "support/http_client.hpp"

namespace zek::testing {
namespace {

std::string upgrade(const std::string& target) {
  return "GET " + target +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

TEST_F(BridgeTest, DiscoveryFileIsPrivateAndNamesPidPortAndToken) {
  // A version-4 UUID in its simple form: 32 lower-case hex digits, version and variant set.
  ASSERT_EQ(token.size(), 32u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
  EXPECT_EQ(token[12], '4');
  EXPECT_NE(std::string("89ab").find(token[16]), std::string::npos) << token;
  EXPECT_EQ(home.text(), "{\n  \"pid\": " + std::to_string(::getpid()) + ",\n  \"port\": " +
                             std::to_string(port) + ",\n  \"token\": \"" + token + "\"\n}");
  struct stat info {};
  ASSERT_EQ(::stat(home.file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(home.file().string() + ".tmp" + std::to_string(::getpid())));

  // A second start replaces the file with a new token (and whatever port the system gives).
  const auto old_token = token;
  start_bridge();
  EXPECT_NE(token, old_token);
  EXPECT_NO_THROW(connect());
}

TEST_F(BridgeTest, OnlyTheExactTokenPieceOpensTheBridge) {
  struct Case {
    std::string target;
    bool accepted;
  };
  const Case cases[] = {
      {"/?token=" + token, true},
      {"/?token=" + token + "&v=1", true},
      {"/?v=1&token=" + token, true},
      {"/any/path/at/all?token=" + token, true},
      {"/?token=" + upper(token), false},
      {"/?token%3D" + token, false},
      {"/?token=" + token.substr(0, 8) + "%2D" + token.substr(8), false},
      {"/?key=" + token, false},
      {"/?token=" + token + "0", false},
      {"/?token=", false},
      {"/", false},
      {"/token=" + token, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    HttpClient client(port);
    const auto reply = client.exchange(upgrade(c.target), c.accepted);
    EXPECT_EQ(reply.status, c.accepted ? 101 : 401);
    if (!c.accepted) {
      EXPECT_EQ(reply.body, "invalid token");
    }
  }
}

TEST(BridgeStart, FailuresAreLoggedAndTheTokenNeverIs) {
  std::ostringstream out;
  auto logger = std::make_shared<spdlog::logger>(
      "bridge", std::make_shared<spdlog::sinks::ostream_sink_mt>(out));
  logger->set_pattern("%l %v");
  spdlog::register_logger(logger);
  {
    TempHome home;
    RelayRig rig;
    bridge::start(rig.pool, *rig.relay, {home.path.string()});
    ASSERT_TRUE(eventually([&] { return out.str().find('\n') != std::string::npos; }));
    const auto info = nlohmann::json::parse(home.text());
    EXPECT_EQ(out.str(), "info mcp bridge: ws://127.0.0.1:" + info["port"].dump() +
                             " (discovery: " + home.file().string() + ")\n");
    { HttpClient(info["port"]).exchange(upgrade("/?token=wrong")); }
    ASSERT_TRUE(eventually([&] { return out.str().find("warning") != std::string::npos; }));
    EXPECT_EQ(out.str().find(info["token"].get<std::string>()), std::string::npos);
    EXPECT_NE(out.str().find("warning mcp bridge connection ended: invalid token\n"),
              std::string::npos);
  }
  out.str("");
  {
    RelayRig rig;
    bridge::start(rig.pool, *rig.relay, {""});
    ASSERT_TRUE(eventually([&] { return !out.str().empty(); }));
    EXPECT_EQ(out.str(), "error mcp bridge failed to start: cannot resolve home dir\n");
  }
  out.str("");
  {
    TempHome home;
    std::ofstream(home.path / ".zekeditor") << "a file where the folder should be";
    RelayRig rig;
    bridge::start(rig.pool, *rig.relay, {home.path.string()});
    ASSERT_TRUE(eventually([&] { return !out.str().empty(); }));
    EXPECT_TRUE(out.str().starts_with("error mcp bridge failed to start: ")) << out.str();
    EXPECT_NE(out.str().find("(os error "), std::string::npos) << out.str();
  }
  spdlog::drop("bridge");
}

TEST(DiscoveryFile, PathComesFromHome) {
  const char* old = std::getenv("HOME");
  const std::string saved = old ? old : "";
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(bridge::bridge_file(), std::filesystem::path("/home/someone/.zekeditor/bridge.json"));
  ::setenv("HOME", "", 1);
  EXPECT_FALSE(bridge::bridge_file());
  ::setenv("HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace zek::testing
