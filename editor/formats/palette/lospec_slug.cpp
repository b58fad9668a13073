/*
 * Finds a palette slug in typed text, either as the bare slug or inside a page address. Text
 * without "/" or "." is taken as a slug; anything else goes through splitUrl, and its host and
 * path must match before the last segment is decoded. Both routes end in isLospecSlug, so a
 * returned slug has passed the same test. Each refusal is an empty optional with no reason given.
 */
#include "formats/palette/lospec_slug.hpp"

#include <vector>

#include "core/util/hex.hpp"
#include "core/util/utf16.hpp"
#include "formats/palette/palette_text.hpp"

namespace zek {

namespace {

bool isSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return first ? alpha : alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Expects the scheme in lower case; splitUrl lowers it before asking.
bool isSpecialScheme(std::string_view scheme) {
  for (std::string_view s : {"http", "https", "ws", "wss", "ftp", "file"}) {
    if (scheme == s) return true;
  }
  return false;
}

struct UrlParts {
  std::string host;  // lower case
  std::string path;  // dot segments folded
};

// The path with "." and ".." segments folded, as an address parser leaves it.
std::string foldDots(std::string_view path) {
  std::vector<std::string_view> segments;
  // Starts past the leading slash, so the path must begin with one.
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view seg = path.substr(start, slash - start);
    const bool last = slash == path.size();
    if (seg == "..") {
      if (!segments.empty()) segments.pop_back();
      // A final ".." or "." leaves an empty segment, which keeps the closing slash: "/a/b/.."
      // becomes "/a/".
      if (last) segments.emplace_back();
    } else if (seg == ".") {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(seg);
    }
    start = slash + 1;
  }
  std::string out;
  for (auto seg : segments) {
    out += '/';
    out += seg;
  }
  return out.empty() ? "/" : out;
}

// The host and path of "scheme://authority/path?query#fragment", or nothing when the text is
// no address.
std::optional<UrlParts> splitUrl(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!isSchemeChar(url[i], i == 0)) return std::nullopt;
  }
  const bool special = isSpecialScheme(asciiLower(url.substr(0, colon)));
  std::string rest(url.substr(colon + 3));
  if (special) {
    for (char& c : rest) {
      // Under these schemes a backslash separates like a slash, so it must be turned before the
      // authority's end is searched.
      if (c == '\\') c = '/';
    }
  }
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = std::string_view(rest).substr(0, end);
  std::string_view tail =
      end == std::string::npos ? std::string_view() : std::string_view(rest).substr(end);
  // Drops any user name and password. The last "@" counts, so the host is what follows it.
  if (auto at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  // A "]" marks a bracketed IPv6 host, whose own colons must not be taken for a port. An empty
  // port, as in "host:", is accepted and dropped.
  if (auto port = authority.rfind(':');
      port != std::string_view::npos && authority.find(']') == authority.npos) {
    for (char c : authority.substr(port + 1)) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    authority = authority.substr(0, port);
  }
  if (special && authority.empty()) return std::nullopt;
  for (char c : authority) {
    if (c == ' ' || c == '<' || c == '>' || c == '^' || c == '|' || c == '%') return std::nullopt;
  }
  std::string_view path = tail.substr(0, tail.find_first_of("?#"));
  return UrlParts{asciiLower(authority), foldDots(path.empty() ? "/" : path)};
}

// decodeURIComponent: nothing when an escape is malformed or decodes to invalid UTF-8.
std::optional<std::string> percentDecode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must exist before they are read. "%41" gives 4 · 16 + 1 = 65, the letter "A".
    if (i + 2 >= s.size() || hexDigit(s[i + 1]) < 0 || hexDigit(s[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
    i += 2;
  }
  for (std::size_t i = 0; i < out.size();) {
    const std::size_t at = i;
    // nextCodePoint moves i forward and answers U+FFFD for bad bytes. The same character may be in
    // the text legitimately, so its three bytes are compared to tell the two apart.
    if (nextCodePoint(out, i) == U'\uFFFD' && out.compare(at, 3, "\xEF\xBF\xBD") != 0)
      return std::nullopt;
  }
  return out;
}

}  // namespace

bool isLospecSlug(std::string_view text) {
  if (text.empty() || text.front() == '-') return false;
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

std::optional<std::string> parseLospecSlug(std::string_view text, std::string_view host) {
  const std::string trimmed = trimSpaces(text);
  if (trimmed.empty()) return std::nullopt;
  // A slug has neither character, while an address needs at least one of them.
  if (trimmed.find_first_of("/.") == std::string::npos) {
    std::string slug = asciiLower(trimmed);
    return isLospecSlug(slug) ? std::optional(slug) : std::nullopt;
  }
  const std::string url = trimmed.find("://") != std::string::npos ? trimmed : "https://" + trimmed;
  auto parts = splitUrl(url);
  if (!parts) return std::nullopt;
  // The parsed host is in lower case, so `host` must be given that way. Matching it whole keeps
  // out names that merely contain it.
  if (parts->host != host && parts->host != "www." + std::string(host)) return std::nullopt;
  constexpr std::string_view kPrefix = "/palette-list/";
  std::string_view path = parts->path;
  if (!path.starts_with(kPrefix)) return std::nullopt;
  std::string_view segment = path.substr(kPrefix.size());
  // One segment only: even a closing slash after the slug is refused.
  if (segment.find('/') != std::string_view::npos) return std::nullopt;
  for (std::string_view ending : {".hex", ".json"}) {
    // At most one ending is removed, and only if something is left before it. In "x.hex.json" the
    // remaining dot fails the slug test.
    if (segment.size() > ending.size() && segment.ends_with(ending)) {
      segment.remove_suffix(ending.size());
      break;
    }
  }
  if (segment.empty()) return std::nullopt;
  auto decoded = percentDecode(segment);
  if (!decoded) return std::nullopt;
  // The slug test comes after decoding, so a "/" or "." written as an escape is caught as well.
  std::string slug = asciiLower(*decoded);
  return isLospecSlug(slug) ? std::optional(slug) : std::nullopt;
}

}  // namespace zek
