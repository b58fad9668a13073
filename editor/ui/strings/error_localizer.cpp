#include "ui/strings/error_localizer.hpp"

#include <cstdlib>
#include <initializer_list>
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
    // The rest of the op language's messages, each with its values as the engine wrote them.
    {"unknownOp", "opError.unknownOp", {{0, false}}},
    {"unknownParamHint", "opError.unknownParamHint", {{0, false}, {1, false}, {2, false}}},
    {"unknownParam", "opError.unknownParam", {{0, false}, {1, false}, {2, false}}},
    {"acceptedBy", "opError.acceptedBy", {{0, false}, {1, false}}},
    {"badParams", "opError.badParams", {{0, false}, {1, false}, {2, false}}},
    {"unknownLayer", "opError.unknownLayer", {{0, false}}},
    {"unknownFrame", "opError.unknownFrame", {{0, false}}},
    {"maskSelection", "opError.maskSelection", {}},
    {"maskSavedNeedsDocument", "opError.maskSavedNeedsDocument", {}},
    {"unknownSavedSelection", "opError.unknownSavedSelection", {{0, false}}},
    {"savedSelectionMisfit", "opError.savedSelectionMisfit", {{0, false}}},
    {"maskRleNotArray", "opError.maskRleNotArray", {}},
    {"maskRunInvalid", "opError.maskRunInvalid", {{0, false}}},
    {"maskRleTooLong", "opError.maskRleTooLong", {}},
    {"maskRectInvalid", "opError.maskRectInvalid", {}},
    {"maskRectOutside", "opError.maskRectOutside", {}},
    {"maskPointsEmpty", "opError.maskPointsEmpty", {}},
    {"maskPointInvalid", "opError.maskPointInvalid", {}},
    {"maskPointOutOfBounds", "opError.maskPointOutOfBounds", {{0, false}, {1, false}}},
    {"maskTooManyPoints",
     "opError.maskTooManyPoints",
     {{0, false}, {1, false}, {2, false}, {3, false}}},
    {"maskInvalid", "opError.maskInvalid", {}},
    {"maskNotObject", "opError.maskNotObject", {}},
    {"sliceNameEmpty", "opError.sliceNameEmpty", {}},
    {"sliceNameDuplicate", "opError.sliceNameDuplicate", {{0, false}}},
    {"selectionNameEmpty", "opError.selectionNameEmpty", {}},
    {"selectionNameDuplicate", "opError.selectionNameDuplicate", {{0, false}}},
    {"sliceCoordinate", "opError.sliceCoordinate", {{0, false}, {1, false}}},
    {"sliceSize", "opError.sliceSize", {{0, false}, {1, false}}},
    {"exportBoolean", "opError.exportBoolean", {{0, false}}},
    {"unknownSlice", "opError.unknownSlice", {{0, false}}},
    {"selectionEmpty", "opError.selectionEmpty", {}},
    {"unknownSelection", "opError.unknownSelection", {{0, false}}},
    {"metaNeedsObject", "opError.metaNeedsObject", {}},
    {"metaUnknownField", "opError.metaUnknownField", {{0, false}}},
    {"metaPerspective", "opError.metaPerspective", {{0, false}}},
    {"metaRole", "opError.metaRole", {{0, false}}},
    {"metaBaseSize", "opError.metaBaseSize", {{0, false}}},
    {"tileModeInvalid", "opError.tileModeInvalid", {{0, false}}},
    {"canvasSize", "opError.canvasSize", {{0, false}, {1, false}}},
    {"canvasOffsets", "opError.canvasOffsets", {{0, false}, {1, false}}},
    {"scaleFactor", "opError.scaleFactor", {{0, false}}},
    {"scaledTooLarge", "opError.scaledTooLarge", {{0, false}, {1, false}, {2, false}}},
    {"scaleMaxFactor", "opError.scaleMaxFactor", {{0, false}}},
    {"scaleImpossible", "opError.scaleImpossible", {}},
    {"rampTooShort", "opError.rampTooShort", {}},
    {"paletteIndexOutOfRange", "opError.paletteIndexOutOfRange", {{0, false}}},
    {"rampHasZero", "opError.rampHasZero", {}},
    {"rampDuplicate", "opError.rampDuplicate", {{0, false}}},
    {"paletteIndexRange", "opError.paletteIndexRange", {{0, false}, {1, false}}},
    {"paletteIndexZero", "opError.paletteIndexZero", {}},
    {"invalidColorToFree", "opError.invalidColorToFree", {{0, false}}},
    {"colorAtOtherIndex", "opError.colorAtOtherIndex", {{0, false}, {1, false}}},
    {"colorAlreadyAt", "opError.colorAlreadyAt", {{0, false}, {1, false}}},
    {"paletteIndexUsed", "opError.paletteIndexUsed", {{0, false}, {1, false}, {2, false}}},
    {"mergeToNotInPalette", "opError.mergeToNotInPalette", {{0, false}}},
    {"mergeToSame", "opError.mergeToSame", {}},
    {"importNeedsColors", "opError.importNeedsColors", {}},
    {"importNamesAlign", "opError.importNamesAlign", {}},
    {"importLimit", "opError.importLimit", {{0, false}, {1, false}}},
    {"colorNameNotText", "opError.colorNameNotText", {}},
    {"colorNameTooLong", "opError.colorNameTooLong", {}},
    {"cellXRange", "opError.cellXRange", {{0, false}, {1, false}}},
    {"cellYRange", "opError.cellYRange", {{0, false}, {1, false}}},
    {"sortIndicesList", "opError.sortIndicesList", {}},
    {"sortKeyUnknown", "opError.sortKeyUnknown", {{0, false}}},
    {"sortIndexRange", "opError.sortIndexRange", {{0, false}}},
    {"gridCols", "opError.gridCols", {{0, false}}},
    {"gridColsShrink", "opError.gridColsShrink", {{0, false}, {1, false}}},
    {"gridRows", "opError.gridRows", {{0, false}}},
    {"gridRowsShrink", "opError.gridRowsShrink", {{0, false}, {1, false}}},
    {"variantNameEmpty", "opError.variantNameEmpty", {}},
    {"variantNameTooLong", "opError.variantNameTooLong", {}},
    {"variantNameDuplicate", "opError.variantNameDuplicate", {{0, false}}},
    {"variantLimit", "opError.variantLimit", {}},
    {"unknownVariant", "opError.unknownVariant", {{0, false}}},
    {"variantOrderRange", "opError.variantOrderRange", {{0, false}, {1, false}}},
    {"variantColorType", "opError.variantColorType", {}},
    {"variantColorInvalid", "opError.variantColorInvalid", {{0, false}}},
    {"shiftNotFinite", "opError.shiftNotFinite", {}},
    {"colorTargetInvalid", "opError.colorTargetInvalid", {}},
    {"rampNameEmpty", "opError.rampNameEmpty", {}},
    {"rampNameDuplicate", "opError.rampNameDuplicate", {{0, false}}},
    {"cycleStep", "opError.cycleStep", {{0, false}, {1, false}}},
    {"cycleDirection", "opError.cycleDirection", {{0, false}}},
    {"cycleEnabled", "opError.cycleEnabled", {{0, false}}},
    {"colorRejected", "opError.colorRejected", {{0, false}}},
    {"colorNotText", "opError.colorNotText", {{0, false}}},
    {"palettePolicyUnknown", "opError.palettePolicyUnknown", {{0, false}}},
    {"unknownDitherPattern", "opError.unknownDitherPattern", {{0, false}}},
    {"ditherBgNotText", "opError.ditherBgNotText", {}},
    {"ditherNotObject", "opError.ditherNotObject", {}},
    {"symmetryAx2", "opError.symmetryAx2", {{0, false}, {1, false}}},
    {"symmetryBy2", "opError.symmetryBy2", {{0, false}, {1, false}}},
    {"symmetryMirrorsList", "opError.symmetryMirrorsList", {}},
    {"unknownMirror", "opError.unknownMirror", {{0, false}}},
    {"symmetryNotObject", "opError.symmetryNotObject", {}},
    {"invalidWrap", "opError.invalidWrap", {{0, false}}},
    {"pixelsNotList", "opError.pixelsNotList", {}},
    {"pixelEntryNotObject", "opError.pixelEntryNotObject", {}},
    {"pixelOutOfBounds", "opError.pixelOutOfBounds", {{0, false}, {1, false}}},
    {"unknownShape", "opError.unknownShape", {{0, false}}},
    {"shapeEndpoints", "opError.shapeEndpoints", {{0, false}}},
    {"isoLineOnly", "opError.isoLineOnly", {{0, false}}},
    {"isoPattern", "opError.isoPattern", {}},
    {"ditherFilledOnly", "opError.ditherFilledOnly", {}},
    {"strokePointsList", "opError.strokePointsList", {}},
    {"strokePointsInteger", "opError.strokePointsInteger", {{0, false}, {1, false}}},
    {"colorRequired", "opError.colorRequired", {}},
    {"textEmpty", "opError.textEmpty", {}},
    {"unknownFont", "opError.unknownFont", {{0, false}}},
    {"textOrigin", "opError.textOrigin", {{0, false}, {1, false}}},
    {"textScale", "opError.textScale", {{0, false}}},
    {"letterSpacing", "opError.letterSpacing", {{0, false}}},
    {"lineHeight", "opError.lineHeight", {{0, false}}},
    {"textMissingChars", "opError.textMissingChars", {{0, false}, {1, false}}},
    {"fillOrigin", "opError.fillOrigin", {{0, false}, {1, false}}},
    {"fillOriginNotInteger", "opError.fillOriginNotInteger", {{0, false}, {1, false}}},
    {"gradientShape", "opError.gradientShape", {{0, false}}},
    {"gradientEndpoints", "opError.gradientEndpoints", {{0, false}}},
    {"gradientSameEnds", "opError.gradientSameEnds", {}},
    {"unknownRamp", "opError.unknownRamp", {{0, false}}},
    {"gradientRampShort", "opError.gradientRampShort", {{0, false}}},
    {"gradientSource", "opError.gradientSource", {}},
    {"unknownDirection", "opError.unknownDirection", {{0, false}}},
    {"translateDelta", "opError.translateDelta", {{0, false}, {1, false}}},
    {"unknownAxis", "opError.unknownAxis", {{0, false}}},
    {"invalidAngle", "opError.invalidAngle", {{0, false}}},
    {"shadeStep", "opError.shadeStep", {{0, false}}},
    {"shadeNeedsOne", "opError.shadeNeedsOne", {}},
    {"tweenSpanMismatch", "opError.tweenSpanMismatch", {{0, false}}},
    {"tweenSpanRefused", "opError.tweenSpanRefused", {{0, false}, {1, false}}},
    {"deformerBoth", "opError.deformerBoth", {}},
    {"deformerNeeded", "opError.deformerNeeded", {}},
    {"unknownDeformer", "opError.unknownDeformer", {{0, false}}},
    {"invalidTween", "opError.invalidTween", {{0, false}}},
    {"cannotTweenStructure", "opError.cannotTweenStructure", {}},
    {"wrapReachTooFar", "opError.wrapReachTooFar", {{0, false}, {1, false}, {2, false}}},
    {"ellipseTooLarge", "opError.ellipseTooLarge", {{0, false}, {1, false}, {2, false}}},
    {"lastFrame", "opError.lastFrame", {}},
    {"moveTargetOutOfRange", "opError.moveTargetOutOfRange", {{0, false}}},
    {"copyTargetOutOfRange", "opError.copyTargetOutOfRange", {{0, false}}},
    {"targetOutOfRange", "opError.targetOutOfRange", {{0, false}}},
    {"needsFrameIds", "opError.needsFrameIds", {{0, false}}},
    {"linkNeedsTwo", "opError.linkNeedsTwo", {}},
    {"duplicateFrameIds", "opError.duplicateFrameIds", {}},
    {"notContiguous", "opError.notContiguous", {}},
    {"groupHoldsNoCels", "opError.groupHoldsNoCels", {{0, false}}},
    {"dropOnGroup", "opError.dropOnGroup", {{0, false}}},
    {"invalidDuration", "opError.invalidDuration", {{0, false}}},
    {"invalidInbetweenCount", "opError.invalidInbetweenCount", {{0, false}}},
    {"cannotTweenDeformer", "opError.cannotTweenDeformer", {}},
    {"spanNeedsTwoFrames", "opError.spanNeedsTwoFrames", {}},
    {"unknownEasing", "opError.unknownEasing", {{0, false}}},
    {"spanKindsExclusive", "opError.spanKindsExclusive", {}},
    {"spanKindNeeded", "opError.spanKindNeeded", {}},
    {"spanOverlap", "opError.spanOverlap", {{0, false}}},
    {"unknownTweenSpan", "opError.unknownTweenSpan", {{0, false}}},
    {"spanNothingToUpdate", "opError.spanNothingToUpdate", {}},
    {"setSpanKindsExclusive", "opError.setSpanKindsExclusive", {}},
    {"spanKindChange", "opError.spanKindChange", {{0, false}, {1, false}, {2, false}}},
    {"tagNameEmpty", "opError.tagNameEmpty", {}},
    {"duplicateTagName", "opError.duplicateTagName", {{0, false}}},
    {"unknownTagDirection", "opError.unknownTagDirection", {{0, false}}},
    {"unknownTag", "opError.unknownTag", {{0, false}}},
    {"pasteStartOutOfRange", "opError.pasteStartOutOfRange", {{0, false}}},
    {"pasteTerrainNoBase", "opError.pasteTerrainNoBase", {{0, false}}},
    {"unknownParent", "opError.unknownParent", {{0, false}}},
    {"parentNotGroup", "opError.parentNotGroup", {{0, false}}},
    {"terrainNeeded", "opError.terrainNeeded", {}},
    {"terrainOnlyForTerrain", "opError.terrainOnlyForTerrain", {{0, false}}},
    {"lastLayer", "opError.lastLayer", {}},
    {"moveIntoItself", "opError.moveIntoItself", {}},
    {"noClipBase", "opError.noClipBase", {{0, false}}},
    {"invalidOutline", "opError.invalidOutline", {{0, false}, {1, false}, {2, false}}},
    {"noLayersToGroup", "opError.noLayersToGroup", {}},
    {"unknownLayerInSelection", "opError.unknownLayerInSelection", {}},
    {"groupSameLevel", "opError.groupSameLevel", {}},
    {"notAGroup", "opError.notAGroup", {{0, false}}},
    {"noLayersToMerge", "opError.noLayersToMerge", {}},
    {"duplicateInSelection", "opError.duplicateInSelection", {}},
    {"mergeSameLevel", "opError.mergeSameLevel", {}},
    {"mergeNeedsTwo", "opError.mergeNeedsTwo", {}},
    {"labelNotInSet", "opError.labelNotInSet", {{0, false}}},
    {"terrainPatchNeeded", "opError.terrainPatchNeeded", {}},
    {"terrainTileTooLarge", "opError.terrainTileTooLarge", {{0, false}}},
    {"terrainBaseOutOfRange", "opError.terrainBaseOutOfRange", {{0, false}, {1, false}}},
    {"terrainGridEmpty", "opError.terrainGridEmpty", {{0, false}}},
    {"paintTerrainOneOf", "opError.paintTerrainOneOf", {}},
    {"terrainCellsList", "opError.terrainCellsList", {}},
    {"terrainCellInvalid", "opError.terrainCellInvalid", {{0, false}}},
    {"terrainCellOutOfBounds",
     "opError.terrainCellOutOfBounds",
     {{0, false}, {1, false}, {2, false}, {3, false}}},
    {"terrainRectInvalid", "opError.terrainRectInvalid", {{0, false}}},
    {"terrainRectOutside", "opError.terrainRectOutside", {{0, false}, {1, false}}},
    {"terrainFillInvalid", "opError.terrainFillInvalid", {{0, false}}},
    {"terrainCellsMisfit", "opError.terrainCellsMisfit", {{0, false}, {1, false}, {2, false}}},
    {"workTooLarge", "opError.workTooLarge", {{0, false}, {1, false}, {2, false}, {3, false}}},
    {"readTooLarge", "opError.readTooLarge", {{0, false}, {1, false}, {2, false}, {3, false}}},
    {"pixelBudget",
     "opError.pixelBudget",
     {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}}},
    {"layerLimit", "opError.layerLimit", {{1, true}, {2, true}}},
};

const std::vector<Localized> kFileErrors = {
    {"tooManyLayers", "notice.tooManyLayers", {{0, true}, {1, true}}},
};

const std::vector<Localized> kTerrainErrors = {
    {"tileOdd", "terrainError.oddTile", {{0, true}}},
    {"tileTooSmall", "terrainError.smallTile", {{0, true}}},
    {"unknownBase", "terrainError.unknownBase", {{0, false}}},
    {"selfBase", "terrainError.selfBase", {}},
    {"baseNotImage", "terrainError.baseNotImage", {{0, false}}},
    {"blockOffCanvas", "terrainError.baseOffCanvas", {{0, true}, {1, true}}},
    {"basePosition", "terrainError.basePosition", {{0, false}, {1, false}}},
};

const std::vector<Localized> kAutotileErrors = {
    {"unknownBaseSlice", "autotileError.unknownSlice", {{0, false}}},
    {"sliceOffCanvas", "autotileError.sliceOffCanvas", {{0, false}}},
    {"notTwoByThree", "autotileError.ratio", {{0, true}, {1, true}}},
    {"oddTile", "autotileError.oddTile", {{0, true}}},
};

// The row of the refusal's message in the first table that has one, or null.
const Localized* rowOf(const Failure& refusal,
                       std::initializer_list<std::span<const Localized>> tables) {
  if (refusal.id.empty()) return nullptr;
  for (std::span<const Localized> table : tables)
    for (const Localized& entry : table)
      if (entry.name == refusal.id) return &entry;
  return nullptr;
}

std::string localize(const Failure& refusal, const StringTable& strings,
                     std::initializer_list<std::span<const Localized>> tables) {
  const Localized* row = rowOf(refusal, tables);
  if (!row) return refusal.message;
  std::vector<StringArg> args;
  for (const ArgPick& pick : row->picks) {
    const auto at = static_cast<std::size_t>(pick.index);
    if (at >= refusal.args.size()) return refusal.message;
    const std::string& value = refusal.args[at];
    // strtod saturates instead of throwing on an absurdly long run of digits.
    args.push_back(pick.number ? StringArg(std::strtod(value.c_str(), nullptr)) : StringArg(value));
  }
  return strings.format(row->key, args);
}

}  // namespace

// The terrain ops refuse with the terrain area's messages too.
std::string localizeOpError(const Failure& refusal, const StringTable& strings) {
  return localize(refusal, strings, {kOpErrors, kTerrainErrors});
}

std::string localizeTerrainError(const Failure& refusal, const StringTable& strings) {
  return localize(refusal, strings, {kTerrainErrors});
}

std::string localizeFileError(const Failure& refusal, const StringTable& strings) {
  return localize(refusal, strings, {kFileErrors});
}

std::string localizeAutotileError(const Failure& refusal, const StringTable& strings) {
  return localize(refusal, strings, {kAutotileErrors});
}

}  // namespace zek::strings
