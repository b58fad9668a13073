#include "ops/op_messages.hpp"

#include <array>
#include <utility>

#include "core/util/fill_markers.hpp"

namespace zek {
namespace {

using M = OpMessage;

constexpr std::pair<OpMessage, std::string_view> kTemplates[] = {
    {M::UnknownOp, "unknown op: {}"},
    {M::UnknownParamHint, "unknown parameter '{}' for op '{}' \u2014 {}"},
    {M::UnknownParam, "unknown parameter '{}' for op '{}'. Accepted: {}"},
    {M::AcceptedBy, " ('{}' is accepted by: {})"},
    {M::NotYetAvailable, "op '{}' is not available in this build yet"},
    {M::BadParams, "invalid parameter '{}' for op '{}': expected {}"},
    {M::UnknownLayer, "unknown layer: {}"},
    {M::UnknownFrame, "unknown frame: {}"},
    {M::TerrainLayer, "layer is a terrain layer: {} \u2014 use paintTerrain"},
    {M::NotTerrainLayer,
     "layer is not a terrain layer: {} \u2014 paintTerrain only paints terrain layers"},
    {M::LayerLocked, "layer is locked: {}"},
    {M::LayerLockedByParent, "layer is locked by a parent group: {}"},
    {M::TweenDerived, "tween-derived cel (tweenId={}): bake the span first"},
    {M::TagTear, "{} would tear tag \"{}\": drop the block outside other tags"},
    {M::TweenSpanChange, "{} would change tween span {}: bake it first"},
    {M::PasteIntoGroup, "cannot paste cels into a group: {}"},
    {M::MaskSelection,
     "mask {selection:true} requires the GUI bridge (no active selection reached the core)"},
    {M::MaskSavedNeedsDocument, "mask {saved} needs a document"},
    {M::UnknownSavedSelection, "unknown saved selection: {}"},
    {M::SavedSelectionMisfit, "saved selection does not fit the canvas: {}"},
    {M::MaskRleNotArray, "mask rle must be an array of run lengths"},
    {M::MaskRunInvalid, "invalid mask run length: {}"},
    {M::MaskRleTooLong, "mask rle is longer than the canvas"},
    {M::MaskRectInvalid, "invalid mask rect"},
    {M::MaskRectOutside, "mask rect does not intersect the canvas"},
    {M::MaskPointsEmpty, "mask points must be a non-empty array"},
    {M::MaskPointInvalid, "invalid mask point"},
    {M::MaskPointOutOfBounds, "mask point out of bounds: ({}, {})"},
    {M::MaskInvalid, "invalid mask (need rect, points, or selection:true)"},
    {M::MaskNotObject, "mask must be an object (rect, points, rle, saved or selection:true)"},
    {M::RampTooShort, "ramp needs at least 2 palette indices"},
    {M::PaletteIndexOutOfRange, "palette index out of range: {}"},
    {M::RampHasZero, "ramp cannot contain index 0 (the reserved transparent slot)"},
    {M::RampDuplicate, "duplicate index in ramp: {}"},
    {M::PaletteFull, "palette is full (255 opaque colors): remove a color or use palette:'snap'"},
    {M::PaletteFullRemoveFirst, "palette is full (255 opaque colors): remove a color first"},
    {M::ColorRejected, "color {} is not in the palette (palette policy: reject)"},
    {M::ColorNotText, "color must be a color string (hex or transparent), got: {}"},
    {M::PalettePolicyUnknown, "unknown palette policy: {} (expected add | snap | reject)"},
    {M::UnknownDitherPattern, "unknown dither pattern: {} (expected d18 | d14 | d12 | d34 | d78)"},
    {M::DitherBgNotText, "dither.bg must be a color string (hex or transparent)"},
    {M::DitherNotObject, "dither must be an object {pattern, bg}"},
    {M::SymmetryAx2, "symmetry.ax2 must be an integer in 0..{} (doubled pixel units), got: {}"},
    {M::SymmetryBy2, "symmetry.by2 must be an integer in 0..{} (doubled pixel units), got: {}"},
    {M::SymmetryMirrorsList, "symmetry.mirrors must be an array"},
    {M::UnknownMirror, "unknown mirror: {} (expected x | y | d | a)"},
    {M::SymmetryNotObject, "symmetry must be an object {ax2, by2, mirrors}"},
    {M::InvalidWrap, "invalid wrap: {}. One of: x, y, both (omit for a plain bounded canvas)"},
    {M::PixelsNotList, "pixels must be an array of {x,y,color}"},
    {M::PixelEntryNotObject, "pixel entries must be objects {x,y,color}"},
    {M::PixelOutOfBounds, "pixel out of bounds: ({}, {})"},
    {M::UnknownShape, "unknown shape: {}"},
    {M::ShapeEndpoints, "shape endpoints must be integers, got: {}"},
    {M::IsoLineOnly, "iso pattern is only valid for line, got: {}"},
    {M::IsoPattern, "iso pattern must be a non-empty list of positive integers"},
    {M::DitherFilledOnly, "dither is only valid for filled shapes (filled: true)"},
    {M::StrokePointsList, "points must be a non-empty array of {x,y}"},
    {M::StrokePointsInteger, "stroke points must be integers, got: ({}, {})"},
    {M::ColorRequired, "color is required unless erase:true"},
    {M::TextEmpty, "text must be a non-empty string"},
    {M::UnknownFont, "unknown font: {} (expected k4x6 | k5x7 | misaki)"},
    {M::TextOrigin, "text origin must be integers, got: ({}, {})"},
    {M::TextScale, "scale must be an integer in 1..8, got: {}"},
    {M::LetterSpacing, "letterSpacing must be an integer, got: {}"},
    {M::LineHeight, "lineHeight must be a positive integer, got: {}"},
    {M::TextMissingChars, "text contains characters not in font '{}': {}"},
    {M::FillOrigin, "fill origin out of bounds: ({}, {})"},
    {M::FillOriginNotInteger, "fill origin must be integers, got: ({}, {})"},
    {M::GradientShape, "unknown gradient shape: {} (expected linear)"},
    {M::GradientEndpoints, "gradient endpoints must be integers, got: {}"},
    {M::GradientSameEnds, "gradient endpoints must differ (from === to)"},
    {M::UnknownRamp, "unknown ramp: {}"},
    {M::GradientRampShort, "ramp \"{}\" needs at least 2 colors for a gradient"},
    {M::GradientSource, "gradient source must be {kind:'colors', fg, bg} or {kind:'ramp', rampId}"},
    {M::UnknownDirection, "unknown direction: {} (expected l2r | r2l | t2b | b2t)"},
    {M::TranslateDelta, "dx/dy must be integers, got: ({}, {})"},
    {M::UnknownAxis, "unknown axis: {} (expected x | y)"},
    {M::InvalidAngle, "invalid angle: {}"},
    {M::ShadeStep, "step must be a non-zero integer, got: {}"},
    {M::ShadeNeedsOne, "shadePixels needs exactly one of points or mask"},
    {M::TweenSpanMismatch, "cannot tween span (deformer structure mismatch, tweenId={})"},
    {M::TweenSpanRefused, "cannot tween span ({}, tweenId={})"},
    {M::DeformerBoth, "provide either deformerId or params, not both"},
    {M::DeformerNeeded, "need deformerId or params"},
    {M::UnknownDeformer, "unknown deformer: {}"},
    {M::WrapReachTooFar,
     "parameter '{}' of op '{}' reaches too far along a wrapping axis: at most {} pixels "
     "between two points"},
    {M::EllipseTooLarge,
     "parameter '{}' of op '{}' makes the ellipse too large: at most {} pixels across"},
};

}  // namespace

std::string_view opMessageTemplate(OpMessage id) {
  for (const auto& [key, text] : kTemplates) {
    if (key == id) return text;
  }
  return {};
}

std::string opMessage(OpMessage id, std::initializer_list<std::string> args) {
  return fillMarkers(opMessageTemplate(id), args);
}

}  // namespace zek
