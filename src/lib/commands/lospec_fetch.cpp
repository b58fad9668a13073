/*
 * Downloads a palette as JSON text with libcurl, blocking the calling thread until the transfer
 * ends. The slug is checked before a client exists; onBody then gathers the answer up to a cap,
 * and the result is judged in a fixed order: cap, transfer error, HTTP status.
 * fetch_lospec_palette runs this on the background runtime with the settings of the application
 * context.
 */
#include "lib/commands/lospec_fetch.hpp"

#include <curl/curl.h>

#include <mutex>

#include "core/util/utf16.hpp"
#include "lib/commands/bodies.hpp"
#include "lib/context/application_context.hpp"

namespace zek::host {

namespace {

// What onBody needs through curl's single user pointer; the handle is there so that it can ask for
// the status.
struct Body {
  CURL* curl = nullptr;
  std::string text;
  std::size_t cap = 0;
  bool overCap = false;
};

// Returning n tells curl that the chunk was consumed; returning less makes it abort the transfer
// with a write error.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  // Only a palette is kept: the page of a refusal (404, 503 …) is read past, whatever its size.
  long status = 0;
  curl_easy_getinfo(body->curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return n;
  // An answer of exactly the cap is kept. With a cap of 1048576 and 1048000 bytes held, a chunk of
  // 1000 ends the transfer.
  if (body->text.size() + n > body->cap) {
    body->overCap = true;
    return 0;
  }
  body->text.append(data, n);
  return n;
}

// The text with every invalid UTF-8 byte read as U+FFFD.
std::string lossyUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) appendCodePoint(out, nextCodePoint(bytes, i));
  return out;
}

}  // namespace

std::optional<std::string> lospecSlugFault(const std::string& slug) {
  // The slug enters the URL unescaped, and this alphabet has no '/', '?', '#' or '%' that could
  // change the path. The empty test must come first, as front() needs a character.
  bool ok = !slug.empty() && slug.size() <= 100 && slug.front() != '-';
  for (char c : slug) ok = ok && (c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'));
  if (ok) return std::nullopt;
  return "invalid slug: " + slug;
}

CommandResult fetchLospecPalette(const std::string& slug, const LospecService& service) {
  if (auto fault = lospecSlugFault(slug)) return CommandResult::failure(*fault);
  static std::once_flag init;
  // Fetches can run on several pool threads at once, so the global set-up is done exactly once,
  // before the first handle.
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return CommandResult::failure("the HTTP client cannot start");
  const std::string url = service.origin + "/palette-list/" + slug + ".json";
  Body body{curl, {}, service.bodyCap, false};
  // curl writes here during the transfer, so the buffer must live until the handle is cleaned up;
  // it stays empty if curl has no detail to add.
  char detail[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are held to https as well; a redirect to plain http fails the transfer.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, service.timeoutMs);
  // Keeps curl from using signals for its timeouts, which would not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  if (!service.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, service.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  // Has to be read before the cleanup frees the handle. After redirects it is the status of the
  // last response.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Tested before the code: hitting the cap also shows up as a write error, whose text would hide
  // the reason.
  if (body.overCap) {
    return CommandResult::failure("the answer is larger than " + std::to_string(service.bodyCap) +
                                  " bytes");
  }
  if (code != CURLE_OK) {
    std::string text = curl_easy_strerror(code);
    if (detail[0]) text += ": " + std::string(detail);
    return CommandResult::failure(text);
  }
  if (status == 404) return CommandResult::failure("not_found");
  if (status < 200 || status > 299) {
    return CommandResult::failure("HTTP " + std::to_string(status) + " " +
                                  httpReasonPhrase(status));
  }
  return CommandResult::success(lossyUtf8(body.text));
}

void fetch_lospec_palette(const AppHandle& app, const DecodedArgs& args, Reply reply) {
  const LospecSettings& settings = app.context().lospec;
  // bodyCap is not set here, so the default of 1 MiB applies.
  reply(fetchLospecPalette(args.text("slug"), LospecService{.origin = settings.origin,
                                                            .caFile = settings.caFile,
                                                            .timeoutMs = settings.timeoutMs}));
}

}  // namespace zek::host
