#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bridge/server.hpp"
#include "support/server_fixture.hpp"
#include "support/ws_client.hpp"

namespace zek::testing {

// A private home folder for one test.
struct TempHome {
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zek-bridge-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path file() const { return path / ".zekeditor" / "bridge.json"; }
  std::string text() const {
    std::ifstream in(file());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path path;
};

// A running bridge in a temporary home folder, answered by the fake editor.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { start_bridge(); }

  void start_bridge(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000),
                    ConnectionTimeouts timeouts = {}) {
    rig.reset();
    std::filesystem::remove(home.file());
    rig = std::make_unique<RelayRig>(timeout);
    bridge::Options options{home.path.string()};
    options.timeouts = timeouts;
    bridge::start(rig->pool, *rig->relay, options);
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(home.file()); }));
    const auto info = nlohmann::json::parse(home.text());
    port = info["port"];
    token = info["token"];
  }

  std::unique_ptr<WsClient> connect(const std::string& query_tail = "") {
    return std::make_unique<WsClient>(port, "/?token=" + token + query_tail);
  }

  TempHome home;
  std::unique_ptr<RelayRig> rig;
  std::uint16_t port = 0;
  std::string token;
};

}  // namespace zek::testing
