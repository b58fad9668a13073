#include <gtest/gtest.h>

#include "lib/tests/host_fixture.hpp"
#include "lib/tests/local_https_server.hpp"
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

// The update operations against a local HTTPS server (the manifest and the package) whose
// certificate the update settings trust, and a key pair made for the test; the installed
// program is a file in the temporary home.
class Updater : public HostTest {
 protected:
  static constexpr const char* kPackage = "new program";

  nlohmann::json manifest(const std::string& version, const std::string& signature,
                          const std::string& origin = "") {
    return {{"version", version},
            {"notes", "## English\n- faster"},
            {"pub_date", "2026-12-01T00:00:00Z"},
            {"platforms",
             {{updatePlatformKey(),
               {{"url", (origin.empty() ? server.origin() : origin) + "/zek.pkg"},
                {"signature", signature}}}}}};
  }

  // An application whose update endpoint answers `body`.
  AppHandle appServing(const std::string& body) {
    server.set("/updates/latest.json", {"200 OK", body});
    return appWith(server.origin() + "/updates/latest.json");
  }

  AppHandle appWith(const std::string& endpoint) {
    program = home.path / "zek-editor";
    writeText(program, "old program");
    fs::permissions(program, fs::perms::owner_all);
    platform.process->path = program.string();
    adjustContext = [this, endpoint](ApplicationContext& context) {
      context.updates.endpoint = endpoint;
      context.updates.publicKey = signer.publicKeyFile();
      context.updates.caFile = server.certFile;
    };
    return makeApp();
  }

  CommandResult await(const AppHandle& app, const std::string& name, const nlohmann::json& args) {
    std::optional<CommandResult> answer;
    app.invoke(name, args, [&](CommandResult r) { answer = std::move(r); });
    platform.mainThread->drainUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(answer.has_value()) << name;
    return answer.value_or(CommandResult::failure("no answer"));
  }

  TestSigner signer;
  LocalHttpsServer server{home.path, {{"/zek.pkg", {"200 OK", kPackage}}}};
  fs::path program;
};

TEST_F(Updater, ChecksTheManifestAndInstallsOnlyASignedPackage) {
  AppHandle app = appServing(manifest("0.16.0", signer.sign(kPackage, true, "timestamp:1")).dump());
  std::vector<std::string> progress;
  app.listen("updater:progress", [&](const nlohmann::json& e) { progress.push_back(e.dump()); });

  CommandResult checked = await(app, "updater:check", nullptr);
  ASSERT_TRUE(checked.ok) << checked.error;
  EXPECT_EQ(checked.value["version"], "0.16.0");
  EXPECT_EQ(checked.value["currentVersion"], "0.15.0");
  EXPECT_EQ(checked.value["body"], "## English\n- faster");
  EXPECT_EQ(checked.value["date"], "2026-12-01T00:00:00Z");

  TestSigner stranger;
  nlohmann::json forged = checked.value;
  forged["rawJson"] = manifest("0.16.0", stranger.sign(kPackage, true, "t"));
  EXPECT_EQ(await(app, "updater:download_and_install", {{"update", forged}}).error,
            "the update package is refused: the signature was made with another key");
  nlohmann::json altered = checked.value;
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
  ASSERT_TRUE(server.made);
  EXPECT_EQ(
      await(appServing(nlohmann::json({{"version", "0.15.0"}}).dump()), "updater:check", nullptr)
          .value,
      nullptr);
  EXPECT_EQ(await(appServing("not json"), "updater:check", nullptr).error,
            "the update manifest names no version");
  nlohmann::json noPackage = {{"version", "0.16.0"}, {"platforms", nlohmann::json::object()}};
  EXPECT_EQ(await(appServing(noPackage.dump()), "updater:check", nullptr).error,
            "the update manifest has no package for " + updatePlatformKey());
  const std::string unreachable[] = {
      server.origin() + "/updates/missing.json",
      server.plainOrigin() + "/updates/latest.json",  // plain HTTP is never asked
  };
  for (const std::string& endpoint : unreachable) {
    CommandResult r = await(appWith(endpoint), "updater:check", nullptr);
    EXPECT_EQ(r.error.rfind("the update service cannot be reached: ", 0), 0u)
        << endpoint << ": " << r.error;
  }
  EXPECT_EQ(await(appWith(""), "updater:download_and_install", nlohmann::json::object()).error,
            "no update record to install");
}

TEST_F(Updater, AnUntrustedServerAPlainPackageAddressOrNoNewerVersionInstallsNothing) {
  ASSERT_TRUE(server.made);
  const std::string signature = signer.sign(kPackage, true, "t");
  AppHandle app = appServing(manifest("0.16.0", signature).dump());
  CommandResult checked = await(app, "updater:check", nullptr);
  ASSERT_TRUE(checked.ok) << checked.error;

  nlohmann::json plain = checked.value;
  plain["rawJson"] = manifest("0.16.0", signature, server.plainOrigin());
  EXPECT_EQ(await(app, "updater:download_and_install", {{"update", plain}})
                .error.rfind("the update package cannot be downloaded: ", 0),
            0u);
  for (const char* version : {"0.15.0", "0.14.9"}) {
    nlohmann::json older = checked.value;
    older["rawJson"] = manifest(version, signature);
    EXPECT_EQ(await(app, "updater:download_and_install", {{"update", older}}).error,
              "no newer version")
        << version;
  }
  adjustContext = [this](ApplicationContext& context) {
    context.updates.endpoint = server.origin() + "/updates/latest.json";
    context.updates.publicKey = signer.publicKeyFile();  // the system's store knows no such server
  };
  EXPECT_EQ(await(makeApp(), "updater:check", nullptr)
                .error.rfind("the update service cannot be reached: ", 0),
            0u);
  EXPECT_EQ(readText(program), "old program");
}

}  // namespace
}  // namespace zek::host::testing
