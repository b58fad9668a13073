#pragma once
// Every error text of the op language, as templates whose "{}" markers are filled in order.
// The user interface matches these texts, so they are a contract.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zek {

enum class OpMessage {
  UnknownOp,
  UnknownParamHint,
  UnknownParam,
  AcceptedBy,
  NotYetAvailable,
  BadParams,
  UnknownLayer,
  UnknownFrame,
  TerrainLayer,
  NotTerrainLayer,
  LayerLocked,
  LayerLockedByParent,
  TweenDerived,
  MaskSelection,
  MaskSavedNeedsDocument,
  UnknownSavedSelection,
  SavedSelectionMisfit,
  MaskRleNotArray,
  MaskRunInvalid,
  MaskRleTooLong,
  MaskRectInvalid,
  MaskRectOutside,
  MaskPointsEmpty,
  MaskPointInvalid,
  MaskPointOutOfBounds,
  MaskInvalid,
  MaskNotObject,
  RampTooShort,
  PaletteIndexOutOfRange,
  RampHasZero,
  RampDuplicate,
  PaletteFull,
  ColorRejected,
  ColorNotText,
  PalettePolicyUnknown,
  UnknownDitherPattern,
  DitherBgNotText,
  DitherNotObject,
  SymmetryAx2,
  SymmetryBy2,
  SymmetryMirrorsList,
  UnknownMirror,
  SymmetryNotObject,
  InvalidWrap,
  PixelsNotList,
  PixelEntryNotObject,
  PixelOutOfBounds,
  UnknownShape,
  ShapeEndpoints,
  IsoLineOnly,
  IsoPattern,
  DitherFilledOnly,
  StrokePointsList,
  StrokePointsInteger,
  ColorRequired,
  TextEmpty,
  UnknownFont,
  TextOrigin,
  TextScale,
  LetterSpacing,
  LineHeight,
  TextMissingChars,
  FillOrigin,
  FillOriginNotInteger,
  GradientShape,
  GradientEndpoints,
  GradientSameEnds,
  UnknownRamp,
  GradientRampShort,
  GradientSource,
  UnknownDirection,
  TranslateDelta,
  UnknownAxis,
  InvalidAngle,
  ShadeStep,
  ShadeNeedsOne,
};

// The template of a message.
std::string_view opMessageTemplate(OpMessage id);
// The message with its "{}" markers replaced by the arguments in order.
std::string opMessage(OpMessage id, std::initializer_list<std::string> args = {});

}  // namespace zek
