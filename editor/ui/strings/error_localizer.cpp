#include "ui/strings/error_localizer.hpp"

#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace zek::strings {
namespace {

// Which of the refusal's arguments the key takes, in order, and whether it is a number.
struct ArgPick {
  int index;
  bool number;
};

// A message the interface has a text for: the engine's name of it, the key, its arguments.
struct Localized {
  std::string_view name;
  const char* key;
  std::vector<ArgPick> picks;
};

const std::vector<Localized> kOpErrors = {
    {"layerLocked", "opError.layerLocked", {{0, false}}},
    {"layerLockedByParent", "opError.layerLockedByGroup", {{0, false}}},
    {"tweenDerived", "opError.tweenDerived", {}},
    {"tagTear", "opError.tagTear", {{1, false}}},
    {"tweenSpanChange", "opError.tweenSpanChange", {}},
    {"paletteFull", "opError.paletteFull", {{0, true}}},
    {"paletteFullRemoveFirst", "opError.paletteFull", {{0, true}}},
    {"pasteIntoGroup", "opError.pasteIntoGroup", {{0, false}}},
    {"terrainLayer", "opError.terrainLayer", {{0, false}}},
    {"notTerrainLayer", "opError.notTerrainLayer", {{0, false}}},
    // Terrain ops refuse a layer that is not one with the terrain area's message.
    {"notTerrain", "opError.notTerrainLayer", {{0, false}}},
    {"invalidColor", "opError.invalidColor", {{0, false}}},
    {"paramTooLong", "opError.tooLong", {{2, true}, {3, true}}},
    {"missingParam", "opError.missingParam", {{0, false}}},
    {"integerOutOfRange", "opError.integerOutOfRange", {{0, false}, {2, false}}},
    {"entryUnknownKey", "opError.entryUnknownKey", {{0, false}, {1, false}, {3, false}}},
    {"entryMissingKey", "opError.entryMissingKey", {{0, false}, {1, false}}},
    {"entryWrongType", "opError.entryWrongType", {{0, false}, {3, false}}},
};

const std::vector<Localized> kTerrainErrors = {
    {"tileOdd", "terrainError.oddTile", {{0, true}}},
    {"tileTooSmall", "terrainError.smallTile", {{0, true}}},
    {"unknownBase", "terrainError.unknownBase", {{0, false}}},
    {"selfBase", "terrainError.selfBase", {}},
    {"baseNotImage", "terrainError.baseNotImage", {{0, false}}},
    {"blockOffCanvas", "terrainError.baseOffCanvas", {{0, true}, {1, true}}},
};

const std::vector<Localized> kAutotileErrors = {
    {"unknownBaseSlice", "autotileError.unknownSlice", {{0, false}}},
    {"sliceOffCanvas", "autotileError.sliceOffCanvas", {{0, false}}},
    {"notTwoByThree", "autotileError.ratio", {{0, true}, {1, true}}},
    {"oddTile", "autotileError.oddTile", {{0, true}}},
};

std::string localize(const Failure& refusal, const StringTable& strings,
                     std::span<const Localized> table) {
  if (refusal.id.empty()) return refusal.message;
  for (const Localized& entry : table) {
    if (entry.name != refusal.id) continue;
    std::vector<StringArg> args;
    for (const ArgPick& pick : entry.picks) {
      const auto at = static_cast<std::size_t>(pick.index);
      if (at >= refusal.args.size()) return refusal.message;
      const std::string& value = refusal.args[at];
      // strtod saturates instead of throwing on an absurdly long run of digits.
      args.push_back(pick.number ? StringArg(std::strtod(value.c_str(), nullptr))
                                 : StringArg(value));
    }
    return strings.format(entry.key, args);
  }
  return refusal.message;
}

}  // namespace

std::string localizeOpError(const Failure& refusal, const StringTable& strings) {
  return localize(refusal, strings, kOpErrors);
}

std::string localizeTerrainError(const Failure& refusal, const StringTable& strings) {
  return localize(refusal, strings, kTerrainErrors);
}

std::string localizeAutotileError(const Failure& refusal, const StringTable& strings) {
  return localize(refusal, strings, kAutotileErrors);
}

}  // namespace zek::strings
