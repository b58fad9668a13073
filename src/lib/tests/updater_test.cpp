#include <gtest/gtest.h>

#include "lib/tests/host_fixture.hpp"
#include "lib/tests/local_http_server.hpp"
#include "lib/tests/test_signer.hpp"
#include "lib/update/updater.hpp"

namespace zek::host::testing {
namespace {

namespace fs = std::filesystem;

TEST(UpdateVersions, OnlyAStrictlyNewerVersionCounts) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"0.16.0", "0.15.0", true},  {"0.15.1", "0.15.0", true}, {"1.0.0", "0.15.0", true},
      {"0.15.0", "0.15.0", false}, {"0.9.9", "0.15.0", false}, {"v0.15.10", "0.15.9", true},
      {"0.16", "0.15.0", false},   {"", "0.15.0", false},      {"0.16.0-beta", "0.15.0", true},
  };
  for (const auto& [candidate, current, newer] : cases) {
    EXPECT_EQ(isNewerVersion(candidate, current), newer) << candidate << " vs " << current;
  }
}

class FakeProcess : public ProcessControl {
 public:
  std::string path;
  void requestRestart() override {}
  bool restartRequested() const override { return false; }
  std::string executablePath() const override { return path; }
};

// The update operations against local servers (one for the manifest, one for the package)
// and a key pair made for the test; the installed program is a file in the temporary home.
class Updater : public HostTest {
 protected:
  static constexpr const char* kPackage = "new program";

  Json manifest(const std::string& version, const std::string& signature) {
    return {{"version", version},
            {"notes", "## English\n- faster"},
            {"pub_date", "2026-12-01T00:00:00Z"},
            {"platforms",
             {{updatePlatformKey(), {{"url", packages.url("/zek.pkg")}, {"signature", signature}}}}}};
  }

  // An application whose update endpoint answers `body`.
  AppHandle appServing(const std::string& body) {
    manifests.push_back(std::make_unique<LocalHttpServer>(
        std::map<std::string, std::string>{{"/updates/latest.json", body}}));
    std::string endpoint = manifests.back()->url("/updates/latest.json");
    return appWith(endpoint);
  }

  AppHandle appWith(const std::string& endpoint) {
    program = home.path / "zek-editor";
    writeText(program, "old program");
    fs::permissions(program, fs::perms::owner_all);
    auto process = std::make_shared<FakeProcess>();
    process->path = program.string();
    PlatformServices services = platform.services();
    services.process = process;
    HostBuilder builder;
    builder.platform(services);
    auto context = builtInContext(nullptr);
    context->updates.endpoint = endpoint;
    context->updates.publicKey = signer.publicKeyFile();
    AppHandle app = *builder.build(std::move(*context), home.path.string(), nullptr);
    apps.push_back(app);
    return app;
  }

  CommandResult await(const AppHandle& app, const std::string& name, const Json& args) {
    std::optional<CommandResult> answer;
    app.invoke(name, args, [&](CommandResult r) { answer = std::move(r); });
    for (int i = 0; i < 3000 && !answer; ++i) {
      platform.mainThread->drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(answer.has_value()) << name;
    return answer.value_or(CommandResult::failure("no answer"));
  }

  TestSigner signer;
  LocalHttpServer packages{{{"/zek.pkg", kPackage}}};
  std::vector<std::unique_ptr<LocalHttpServer>> manifests;
  fs::path program;
};

TEST_F(Updater, ChecksTheManifestAndInstallsOnlyASignedPackage) {
  AppHandle app = appServing(manifest("0.16.0", signer.sign(kPackage, true, "timestamp:1")).dump());
  std::vector<std::string> progress;
  app.listen("updater:progress", [&](const Json& e) { progress.push_back(e.dump()); });

  CommandResult checked = await(app, "updater:check", nullptr);
  ASSERT_TRUE(checked.ok) << checked.error;
  EXPECT_EQ(checked.value["version"], "0.16.0");
  EXPECT_EQ(checked.value["currentVersion"], "0.15.0");
  EXPECT_EQ(checked.value["body"], "## English\n- faster");
  EXPECT_EQ(checked.value["date"], "2026-12-01T00:00:00Z");

  TestSigner stranger;
  Json forged = checked.value;
  forged["rawJson"] = manifest("0.16.0", stranger.sign(kPackage, true, "t"));
  EXPECT_EQ(await(app, "updater:download_and_install", {{"update", forged}}).error,
            "the update package is refused: the signature was made with another key");
  Json altered = checked.value;
  altered["rawJson"] = manifest("0.16.0", signer.sign("other program", true, "t"));
  EXPECT_EQ(await(app, "updater:download_and_install", {{"update", altered}}).error,
            "the update package is refused: the signature does not match the data");
  EXPECT_EQ(readText(program), "old program");

  progress.clear();
  CommandResult installed = await(app, "updater:download_and_install", {{"update", checked.value}});
  ASSERT_TRUE(installed.ok) << installed.error;
  EXPECT_EQ(readText(program), kPackage);
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(), "{\"data\":{\"contentLength\":11},\"event\":\"Started\"}");
  EXPECT_EQ(progress[1], "{\"data\":{\"chunkLength\":11},\"event\":\"Progress\"}");
  EXPECT_EQ(progress.back(), "{\"event\":\"Finished\"}");
}

TEST_F(Updater, UpToDateUnreachableAndUnusableManifests) {
  EXPECT_EQ(await(appServing(Json({{"version", "0.15.0"}}).dump()), "updater:check", nullptr).value,
            nullptr);
  EXPECT_EQ(await(appServing("not json"), "updater:check", nullptr).error,
            "the update manifest names no version");
  Json noPackage = {{"version", "0.16.0"}, {"platforms", Json::object()}};
  EXPECT_EQ(await(appServing(noPackage.dump()), "updater:check", nullptr).error,
            "the update manifest has no package for " + updatePlatformKey());
  CommandResult unreachable =
      await(appWith(packages.url("/updates/missing.json")), "updater:check", nullptr);
  EXPECT_EQ(unreachable.error.rfind("the update service cannot be reached: ", 0), 0u)
      << unreachable.error;
  EXPECT_EQ(await(appWith(""), "updater:download_and_install", Json::object()).error,
            "no update record to install");
}

}  // namespace
}  // namespace zek::host::testing
