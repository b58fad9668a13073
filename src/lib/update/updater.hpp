#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <variant>

#include "lib/commands/command_result.hpp"

namespace zek::host {

// The platform key of this build in update manifests ("linux-x86_64", "darwin-aarch64" …).
std::string updatePlatformKey();

// Whether `candidate` is a newer semantic version than `current` (major.minor.patch compared
// as numbers; anything after them is ignored).
bool isNewerVersion(const std::string& candidate, const std::string& current);

// The update record of a manifest {version, notes, pub_date, platforms: {key: {url,
// signature}}} when it offers a newer version for this platform: {body, currentVersion, date,
// rawJson, version}. Nothing when it offers none; a text when the manifest is unusable.
std::variant<std::optional<nlohmann::json>, std::string> updateRecordOf(
    const nlohmann::json& manifest, const std::string& currentVersion);

// Fetches `url` over HTTPS only (redirects too), the server's certificate checked against
// `caFile` or, when it is empty, the system's store, with an overall time-out. `onChunk`
// receives the body as it arrives (return false to stop); `onLength` the announced total
// size, when there is one. Nothing on success, else the reason.
std::optional<std::string> httpGet(const std::string& url, const std::string& caFile,
                                   long timeoutSeconds,
                                   const std::function<void(std::int64_t)>& onLength,
                                   const std::function<bool(std::string_view)>& onChunk);

}  // namespace zek::host
