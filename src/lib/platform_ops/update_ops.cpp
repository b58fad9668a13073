#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include "lib/context/application_context.hpp"
#include "lib/platform/replace_file.hpp"
#include "lib/platform/services.hpp"
#include "lib/platform_ops/platform_ops.hpp"
#include "lib/update/minisign.hpp"
#include "lib/update/updater.hpp"

namespace zek::host {

namespace {

constexpr long kCheckTimeoutSeconds = 30;
constexpr long kDownloadTimeoutSeconds = 600;
constexpr size_t kMaxManifestBytes = 1 << 20;
constexpr size_t kMaxPackageBytes = size_t(1) << 30;
constexpr const char* kProgressEvent = "updater:progress";

// Runs `work` on the background runtime and hands its answer back on the UI thread.
void inBackground(const AppHandle& app, const Reply& reply, std::function<CommandResult()> work) {
  boost::asio::post(app.runtime(), [app, reply, work = std::move(work)] {
    CommandResult result = work();
    app.postToMain([reply, result = std::move(result)] { reply(result); });
  });
}

CommandResult check(const AppHandle& app) {
  std::string body;
  auto error = httpGet(app.context().updates.endpoint, app.context().updates.caFile,
                       kCheckTimeoutSeconds, nullptr, [&](std::string_view chunk) {
                         body.append(chunk);
                         return body.size() <= kMaxManifestBytes;
                       });
  if (error) return CommandResult::failure("the update service cannot be reached: " + *error);
  nlohmann::json manifest = nlohmann::json::parse(body, nullptr, false);
  auto record = updateRecordOf(manifest, app.context().version);
  if (auto* reason = std::get_if<std::string>(&record)) return CommandResult::failure(*reason);
  auto found = std::get<std::optional<nlohmann::json>>(record);
  return CommandResult::success(found ? *found : nlohmann::json(nullptr));
}

CommandResult downloadAndInstall(const AppHandle& app, const nlohmann::json& args) {
  const nlohmann::json* raw = nullptr;
  if (args.is_object() && args.contains("update") && args["update"].is_object() &&
      args["update"].contains("rawJson")) {
    raw = &args["update"]["rawJson"];
  }
  if (!raw) return CommandResult::failure("no update record to install");
  auto record = updateRecordOf(*raw, app.context().version);
  if (auto* reason = std::get_if<std::string>(&record)) return CommandResult::failure(*reason);
  if (!std::get<std::optional<nlohmann::json>>(record))
    return CommandResult::failure("no newer version");
  const nlohmann::json& package = (*raw)["platforms"][updatePlatformKey()];

  std::string bytes;
  bool started = false;
  auto error = httpGet(
      package["url"].get<std::string>(), app.context().updates.caFile, kDownloadTimeoutSeconds,
      [&](std::int64_t length) {
        started = true;
        app.emitEvent(kProgressEvent,
                      {{"event", "Started"}, {"data", {{"contentLength", length}}}});
      },
      [&](std::string_view chunk) {
        if (!started) {
          started = true;
          app.emitEvent(kProgressEvent, {{"event", "Started"}, {"data", nlohmann::json::object()}});
        }
        bytes.append(chunk);
        app.emitEvent(kProgressEvent,
                      {{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
        return bytes.size() <= kMaxPackageBytes;
      });
  if (error) return CommandResult::failure("the update package cannot be downloaded: " + *error);
  app.emitEvent(kProgressEvent, {{"event", "Finished"}});

  auto key = parseMinisignPublicKey(app.context().updates.publicKey);
  if (!key) return CommandResult::failure("the update public key of this build is unusable");
  if (auto reason = verifyMinisign(*key, bytes, package["signature"].get<std::string>())) {
    return CommandResult::failure("the update package is refused: " + *reason);
  }
  const auto& process = app.platform().process;
  std::string target = process ? process->executablePath() : std::string();
  if (target.empty()) return CommandResult::failure("the program's own file is unknown");
  if (auto failed = replaceFile(target, bytes)) return CommandResult::failure(*failed);
  return CommandResult::success();
}

}  // namespace

std::vector<PlatformOperationEntry> updateOperations() {
  return {
      {"updater", "check",
       [](const AppHandle& app, const nlohmann::json&, const Reply& reply) {
         inBackground(app, reply, [app] { return check(app); });
       }},
      {"updater", "download_and_install",
       [](const AppHandle& app, const nlohmann::json& args, const Reply& reply) {
         inBackground(app, reply, [app, args] { return downloadAndInstall(app, args); });
       }},
  };
}

}  // namespace zek::host
