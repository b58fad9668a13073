/*
 * Decides whether an update manifest offers something newer for this platform, and downloads over
 * HTTPS with libcurl. updateRecordOf compares versions first and looks for the platform's package
 * only when the manifest's version is newer, then builds the record from what it found. httpGet
 * blocks until the transfer ends and hands the body to the caller's callbacks piece by piece
 * through onBody, so it does not hold the whole body itself.
 */
#include "lib/update/updater.hpp"

#include <curl/curl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace zek::host {

namespace {

// Reads three numbers separated by dots after an optional "v" and leaves the rest unread:
// "v1.4.2-beta" gives 1, 4, 2. "1.4" fails, because a dot must follow the second number.
std::array<long, 3> versionParts(const std::string& text, bool* ok) {
  std::array<long, 3> parts{0, 0, 0};
  const char* p = text.c_str();
  if (*p == 'v') ++p;
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    parts[i] = std::strtol(p, &end, 10);
    // strtol leaves the end at the start when it finds no digits, which tells a missing number
    // from a real 0.
    if (end == p) {
      *ok = false;
      return parts;
    }
    p = end;
    if (i < 2) {
      if (*p != '.') {
        *ok = false;
        return parts;
      }
      ++p;
    }
  }
  *ok = true;
  return parts;
}

struct Transfer {
  const std::function<void(std::int64_t)>* onLength;
  const std::function<bool(std::string_view)>* onChunk;
  bool lengthTold = false;
  CURL* curl = nullptr;
};

// libcurl calls this for each piece of the body. Returning fewer bytes than it was given makes
// libcurl abort the transfer, which is how a false from onChunk stops the download.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->lengthTold) {
    t->lengthTold = true;
    curl_off_t length = -1;
    curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // The length stays -1 when the server announces none, and then onLength is not called. An
    // empty onLength is allowed; onChunk has to be set.
    if (length >= 0 && *t->onLength) (*t->onLength)(length);
  }
  return (*t->onChunk)(std::string_view(data, size * count)) ? size * count : 0;
}

}  // namespace

std::string updatePlatformKey() {
#if defined(__APPLE__)
  std::string os = "darwin";
#elif defined(_WIN32)
  std::string os = "windows";
#else
  std::string os = "linux";
#endif
#if defined(__aarch64__)
  return os + "-aarch64";
#else
  return os + "-x86_64";
#endif
}

bool isNewerVersion(const std::string& candidate, const std::string& current) {
  bool okCandidate = false, okCurrent = false;
  auto a = versionParts(candidate, &okCandidate);
  auto b = versionParts(current, &okCurrent);
  // Arrays compare element by element from the left, so 1.10.0 is newer than 1.9.5. If either text
  // cannot be parsed the answer is false, and equal versions are not newer.
  return okCandidate && okCurrent && a > b;
}

std::variant<std::optional<nlohmann::json>, std::string> updateRecordOf(
    const nlohmann::json& manifest, const std::string& currentVersion) {
  if (!manifest.is_object() || !manifest.contains("version") || !manifest["version"].is_string()) {
    return std::string("the update manifest names no version");
  }
  std::string version = manifest["version"].get<std::string>();
  // An empty optional means no update. It comes before the platform lookup, so a manifest that
  // lacks this platform is an error only when its version is newer.
  if (!isNewerVersion(version, currentVersion)) return std::optional<nlohmann::json>();
  const nlohmann::json* platform = nullptr;
  if (manifest.contains("platforms") && manifest["platforms"].is_object()) {
    auto it = manifest["platforms"].find(updatePlatformKey());
    if (it != manifest["platforms"].end()) platform = &*it;
  }
  if (!platform || !platform->is_object() || !platform->contains("url") ||
      !(*platform)["url"].is_string() || !platform->contains("signature") ||
      !(*platform)["signature"].is_string()) {
    return std::string("the update manifest has no package for " + updatePlatformKey());
  }
  nlohmann::json record = {
      {"currentVersion", currentVersion}, {"rawJson", manifest}, {"version", version}};
  // Notes and date are optional: a missing or non-string value leaves its key out of the record
  // and does not fail the update.
  if (manifest.contains("notes") && manifest["notes"].is_string())
    record["body"] = manifest["notes"];
  if (manifest.contains("pub_date") && manifest["pub_date"].is_string()) {
    record["date"] = manifest["pub_date"];
  }
  return std::optional<nlohmann::json>(record);
}

std::optional<std::string> httpGet(const std::string& url, const std::string& caFile,
                                   long timeoutSeconds,
                                   const std::function<void(std::int64_t)>& onLength,
                                   const std::function<bool(std::string_view)>& onChunk) {
  // curl_global_init must run once before other libcurl use, and call_once keeps that true when
  // several threads make their first request together.
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return std::string("the HTTP client cannot start");
  // Holds pointers to the caller's functions, which stay valid because the transfer runs entirely
  // within this call.
  Transfer transfer{&onLength, &onChunk, false, curl};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  // Keeps libcurl from using signals for its time-outs, which matters in a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Turns a status of 400 or above into a failure, so that an error page is not delivered to
  // onChunk as if it were the package.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // A stop asked for by onChunk also ends here, as libcurl's write error.
  if (code != CURLE_OK) return std::string(curl_easy_strerror(code));
  return std::nullopt;
}

}  // namespace zek::host
