#include "ui/strings/error_localizer.hpp"

// GCC 12 reports a false maybe-uninitialized inside <regex> (GCC bug 105562).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <cstdlib>
#include <regex>
#include <span>
#include <vector>

namespace zek::strings {
namespace {

// One known message: a regular expression searched in the whole text, the key it maps
// to, and which captures become the entry's arguments (numbers converted when asked).
struct Capture {
  int group;
  bool number;
};

struct ErrorPattern {
  const char* pattern;
  const char* key;
  std::vector<Capture> captures;
};

struct CompiledPattern {
  std::regex regex;
  const ErrorPattern* source;
};

const std::vector<ErrorPattern> kOpErrors = {
    {R"re(^layer is locked: (.*)$)re", "opError.layerLocked", {{1, false}}},
    {R"re(^layer is locked by a parent group: (.*)$)re", "opError.layerLockedByGroup", {{1, false}}},
    {R"re(^tween-derived cel)re", "opError.tweenDerived", {}},
    {R"re(would tear tag "(.*)")re", "opError.tagTear", {{1, false}}},
    {R"re(would change tween span)re", "opError.tweenSpanChange", {}},
    {R"re(^palette is full \((\d+) opaque colors\))re", "opError.paletteFull", {{1, true}}},
    {R"re(^cannot paste (?:cels|layers) into a group: (.*)$)re", "opError.pasteIntoGroup", {{1, false}}},
    {R"re(^layer is a terrain layer: (.*) — use paintTerrain$)re", "opError.terrainLayer", {{1, false}}},
    {R"re(^layer is not a terrain layer: (.*?)(?: — .*)?$)re", "opError.notTerrainLayer", {{1, false}}},
};

const std::vector<ErrorPattern> kTerrainErrors = {
    {R"re(^the tile size must be even \(got (\d+)px\))re", "terrainError.oddTile", {{1, true}}},
    {R"re(^the tile size must be an integer >= (\d+)px)re", "terrainError.smallTile", {{1, true}}},
    {R"re(^unknown base layer: (.*)$)re", "terrainError.unknownBase", {{1, false}}},
    {R"re(^a terrain layer cannot use itself as its base$)re", "terrainError.selfBase", {}},
    {R"re(^the base layer must be an image layer: (.*)$)re", "terrainError.baseNotImage", {{1, false}}},
    {R"re(^the (\d+)x(\d+) base block at \((-?\d+), (-?\d+)\) is not fully on the canvas$)re",
     "terrainError.baseOffCanvas",
     {{1, true}, {2, true}}},
};

const std::vector<ErrorPattern> kAutotileErrors = {
    {R"re(^unknown slice: (.*)$)re", "autotileError.unknownSlice", {{1, false}}},
    {R"re(^slice "(.*)" is not fully on the canvas)re", "autotileError.sliceOffCanvas", {{1, false}}},
    {R"re(^the autotile base must be 2:3 \(got (\d+)x(\d+)\)$)re", "autotileError.ratio",
     {{1, true}, {2, true}}},
    {R"re(^the tile size must be even \(got (\d+)px\))re", "autotileError.oddTile", {{1, true}}},
};

std::vector<CompiledPattern> compile(const std::vector<ErrorPattern>& patterns) {
  std::vector<CompiledPattern> compiled;
  for (const ErrorPattern& p : patterns) compiled.push_back({std::regex(p.pattern), &p});
  return compiled;
}

// std::regex matches by recursion, one level per character: a message holding a very
// long name (an agent may name a layer anything) would exhaust the stack. Engine messages
// are short; longer ones are shown as they are.
constexpr size_t kLongestMatchedMessage = 1024;

std::string localize(std::string_view message, const StringTable& strings,
                     std::span<const CompiledPattern> patterns) {
  std::string text(message);
  if (text.size() > kLongestMatchedMessage) return text;
  std::smatch match;
  for (const CompiledPattern& p : patterns) {
    if (!std::regex_search(text, match, p.regex)) continue;
    std::vector<StringArg> args;
    for (const Capture& c : p.source->captures) {
      std::string captured = match[c.group].str();
      // strtod saturates instead of throwing on an absurdly long run of digits.
      args.push_back(c.number ? StringArg(std::strtod(captured.c_str(), nullptr))
                              : StringArg(std::move(captured)));
    }
    return strings.format(p.source->key, args);
  }
  return text;
}

}  // namespace

std::string localizeOpError(std::string_view message, const StringTable& strings) {
  static const std::vector<CompiledPattern> patterns = compile(kOpErrors);
  return localize(message, strings, patterns);
}

std::string localizeTerrainError(std::string_view message, const StringTable& strings) {
  static const std::vector<CompiledPattern> patterns = compile(kTerrainErrors);
  return localize(message, strings, patterns);
}

std::string localizeAutotileError(std::string_view message, const StringTable& strings) {
  static const std::vector<CompiledPattern> patterns = compile(kAutotileErrors);
  return localize(message, strings, patterns);
}

}  // namespace zek::strings
