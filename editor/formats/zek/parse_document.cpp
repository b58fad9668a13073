// File text to the parsed file object. One pass over the text checks the nesting before the
// JSON parser sees it and finds the Base64 texts of the top-level `images` list, which the
// parser never has to copy: they stay in the text and the reader decodes them from there.
#include <algorithm>
#include <array>

#include "formats/zek/document_file.hpp"
#include "formats/zek/file_limits.hpp"
#include "formats/zek/file_messages.hpp"

namespace zek {

namespace {

// Images shorter than this are left to the parser: setting them aside saves nothing.
constexpr std::size_t kMinAsideLength = 256;

constexpr std::array<bool, 256> base64Characters() {
  std::array<bool, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = true;
  for (int c = '0'; c <= '9'; ++c) t[c] = true;
  t['+'] = t['/'] = t['='] = true;
  return t;
}
constexpr auto kBase64Character = base64Characters();

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

struct Span {
  std::size_t position;  // in `images`
  std::size_t offset, length;
};

struct TextScan {
  bool tooDeep = false;
  bool tooManyValues = false;
  std::uint64_t layers = 0;  // objects in the longest top-level `layers` list
  // The plain Base64 texts of the last top-level `images` list; none are taken when a
  // top-level key is written with escapes (it might spell "images" another way).
  std::vector<Span> images;
};

// Brackets outside strings, counted against the depth limit, and with the separators against
// the count of values; the objects of each top-level `layers` list, against the layer limit. The
// inside of a string (the bulk of a file: its images) is skipped by a tight search for the closing
// quote.
TextScan scanText(std::string_view text, int limit, bool findImages) {
  TextScan scan;
  int depth = 0;
  std::uint64_t values = 0;
  bool topObject = false, expectKey = false, inImages = false, escapedKey = false;
  bool inLayers = false;
  std::size_t position = 0;  // of the next entry of `images`
  std::uint64_t layers = 0;  // objects so far in the `layers` list being read
  const char* const begin = text.data();
  const char* p = begin;
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      const char* start = p;
      bool escaped = false;
      // Base64 characters first (an image is nothing else), then anything up to the quote.
      while (p < end && kBase64Character[static_cast<unsigned char>(*p)]) ++p;
      const bool base64 = p < end && *p == '"';
      for (;;) {
        while (p < end && *p != '"' && *p != '\\') ++p;
        if (p >= end) return scan;
        if (*p++ == '"') break;
        escaped = true;
        if (p < end) ++p;  // the escaped character
      }
      if (depth != 1 || !topObject || !expectKey) {
        if (!findImages) continue;
      }
      const std::string_view inside(start, static_cast<std::size_t>(p - 1 - start));
      if (depth == 1 && topObject && expectKey) {
        expectKey = false;
        escapedKey = escapedKey || escaped;
        if (inside == "layers") {
          const char* q = p;
          while (q < end && isSpace(*q)) ++q;
          if (q < end && *q == ':') ++q;
          while (q < end && isSpace(*q)) ++q;
          inLayers = q < end && *q == '[';
          layers = 0;
        }
        if (!findImages || inside != "images") continue;
        scan.images.clear();
        const char* q = p;
        while (q < end && isSpace(*q)) ++q;
        if (q < end && *q == ':') ++q;
        while (q < end && isSpace(*q)) ++q;
        if (q < end && *q == '[') {
          inImages = true;
          position = 0;
        }
      } else if (depth == 2 && inImages && base64 && inside.size() >= kMinAsideLength) {
        scan.images.push_back({position, static_cast<std::size_t>(start - begin), inside.size()});
      }
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        scan.tooDeep = true;
        return scan;
      }
      ++values;
      if (depth == 1 && c == '{') topObject = expectKey = true;
      if (depth == 3 && inLayers && c == '{') scan.layers = std::max(scan.layers, ++layers);
    } else if (c == ']' || c == '}') {
      if (depth == 2) inImages = inLayers = false;
      --depth;
    } else if (c == ',') {
      if (depth == 1) expectKey = topObject;
      if (depth == 2 && inImages) ++position;
      ++values;
    } else if (c == ':') {
      ++values;
    } else {
      continue;
    }
    if (values > kMaxFileJsonValues) {
      scan.tooManyValues = true;
      return scan;
    }
  }
  if (escapedKey) scan.images.clear();
  return scan;
}

Result<Json> parseJson(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return fail(file_messages::notJson(e.what()));
  }
}

// Nothing when the scan found the text fit for the parser.
std::optional<Failure> scanRefusal(const TextScan& scan) {
  if (scan.tooDeep) return fail(file_messages::tooDeep());
  if (scan.tooManyValues) return fail(file_messages::tooManyValues());
  if (scan.layers > kMaxDocumentLayers) return file_messages::tooManyLayers(scan.layers);
  return std::nullopt;
}

}  // namespace

Result<Json> parseDocumentFileText(std::string_view text) {
  if (auto refusal = scanRefusal(scanText(text, kMaxFileJsonDepth, false))) return *refusal;
  return parseJson(text);
}

std::string_view ImageTexts::at(std::size_t position) const {
  return position < byPosition.size() ? byPosition[position] : std::string_view();
}

Result<ParsedDocumentFile> parseDocumentFile(std::string text) {
  const TextScan scan = scanText(text, kMaxFileJsonDepth, true);
  if (auto refusal = scanRefusal(scan)) return *refusal;
  if (scan.images.empty()) {
    auto file = parseJson(text);
    if (!file) return file.failure();
    return ParsedDocumentFile{std::move(*file), {}};
  }
  // The text without the images' insides: each reads as "".
  std::string rest;
  std::size_t from = 0, kept = 0;
  for (const Span& span : scan.images) kept += span.length;
  rest.reserve(text.size() - kept);
  for (const Span& span : scan.images) {
    rest.append(text, from, span.offset - from);
    from = span.offset + span.length;
  }
  rest.append(text, from, std::string::npos);
  auto file = parseJson(rest);
  // A text that is not JSON is refused with what the parser says of the text as written.
  if (!file) return parseJson(text).failure();
  rest = std::string();
  ParsedDocumentFile parsed{std::move(*file), {}};
  auto owner = std::make_shared<const std::string>(std::move(text));
  parsed.images.byPosition.resize(scan.images.back().position + 1);
  for (const Span& span : scan.images)
    parsed.images.byPosition[span.position] =
        std::string_view(*owner).substr(span.offset, span.length);
  parsed.images.text = std::move(owner);
  return parsed;
}

}  // namespace zek
