// mirrorHalf, clearLayer, translatePixels, flipPixels, rotateLayer and shadePixels.
#include <algorithm>
#include <array>

#include "core/selection/move_pixels.hpp"
#include "core/symmetry/mirror_half.hpp"
#include "core/warp/warp.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"
#include "ops/pixel/ink.hpp"
#include "ops/pixel/pixel_job.hpp"

namespace zek {
namespace {

using M = OpMessage;

// Keeps no mask apart from a mask with no cells set: the first stays empty, the second becomes a
// view.
std::optional<MaskView> viewOf(const std::optional<SelectionMask>& mask) {
  if (!mask) return std::nullopt;
  return MaskView(*mask);
}

}  // namespace

Result<Bytes> mirrorHalfOp(PixelJob& job) {
  const Json* direction = job.get("direction");
  const std::string* text = asText(direction);
  auto parsed = text ? parseMirrorHalfDirection(*text) : std::nullopt;
  if (!parsed) return fail(opRefusal(M::UnknownDirection, {shown(direction)}));
  // Without a symmetry argument the axis carries just the canvas size; a given one replaces it
  // whole once it passes the check.
  Symmetry axis{job.width, job.height, {}};
  if (const Json* symmetry = job.get("symmetry")) {
    auto axes = checkSymmetryAxes(symmetry, job.width, job.height);
    if (!axes) return fail(axes.failure());
    axis = *axes;
  }
  return mirrorHalfCopy(job.pixels, job.width, job.height, axis, *parsed);
}

Result<Bytes> clearLayerOp(PixelJob& job) {
  // The length comes from job.pixels, which has been resized to the canvas before the op runs.
  return Bytes(job.pixels.size(), 0);
}

Result<Bytes> translatePixelsOp(PixelJob& job) {
  const Json* dxv = job.get("dx");
  const Json* dyv = job.get("dy");
  auto dx = asInt(dxv), dy = asInt(dyv);
  if (!dx || !dy) return fail(opRefusal(M::TranslateDelta, {shown(dxv), shown(dyv)}));
  auto mask = resolveOptionalMask(job.get("mask"), job.width, job.height, &job.doc);
  if (!mask) return fail(mask.failure());
  auto wrap = checkWrapParam(job.get("wrap"));
  if (!wrap) return fail(wrap.failure());
  // This comes after the mask and wrap checks, so a bad argument is refused even when nothing
  // would move.
  if (*dx == 0 && *dy == 0) return job.pixels;
  return translateIndices(job.pixels, job.width, job.height, *dx, *dy, viewOf(*mask), *wrap);
}

Result<Bytes> flipPixelsOp(PixelJob& job) {
  const Json* axis = job.get("axis");
  const std::string* text = asText(axis);
  // Only these two texts pass, which lets the choice of axis below treat whatever is not "x" as
  // "y".
  if (!text || (*text != "x" && *text != "y")) {
    return fail(opRefusal(M::UnknownAxis, {shown(axis)}));
  }
  auto mask = resolveOptionalMask(job.get("mask"), job.width, job.height, &job.doc);
  if (!mask) return fail(mask.failure());
  return flipIndices(job.pixels, job.width, job.height, *text == "x" ? FlipAxis::X : FlipAxis::Y,
                     viewOf(*mask));
}

Result<Bytes> rotateLayerOp(PixelJob& job) {
  const Json* degreesValue = job.get("degrees");
  auto degrees = asFinite(degreesValue);
  if (!degrees) return fail(opRefusal(M::InvalidAngle, {shown(degreesValue)}));
  auto mask = resolveOptionalMask(job.get("mask"), job.width, job.height, &job.doc);
  if (!mask) return fail(mask.failure());
  const DeformerParams params = RotateParams{*degrees};
  auto warped =
      warpMasked(job.pixels, job.width, job.height, params, mask->has_value() ? &**mask : nullptr);
  if (!warped) return fail(warped.failure());
  return std::move(warped.value());
}

// Moves each selected pixel a number of places along a ramp of palette indices and stops at the
// ramp's ends. The ramp is either the id of one in the document or an object with its own indices.
Result<Bytes> shadePixelsOp(PixelJob& job) {
  const Json* rampValue = job.get("ramp");
  std::vector<int> ramp;
  if (asText(rampValue)) {
    const Ramp* found = findRampById(job.doc, rampValue);
    if (!found) return fail(opRefusal(M::UnknownRamp, {shown(rampValue)}));
    ramp = found->indices;
  } else {
    const Json* indices = member(rampValue, "indices");
    // The check has to come first, since the loop dereferences indices and reads each entry as an
    // int.
    if (auto refusal = validateRampIndices(job.doc, indices)) return *refusal;
    for (const auto& entry : *indices) ramp.push_back(entry.get<int>());
  }
  const Json* stepValue = job.get("step");
  auto step = asInt(stepValue);
  if (!step || *step == 0) return fail(opRefusal(M::ShadeStep, {shown(stepValue)}));
  const Json* points = job.get("points");
  const Json* maskSpec = job.get("mask");
  // Both given or both absent makes the two sides equal, so exactly one of points and mask gets
  // through.
  if ((points != nullptr) == (maskSpec != nullptr)) return fail(opRefusal(M::ShadeNeedsOne));
  auto mask = points ? resolveMask(Json{{"points", *points}}, job.width, job.height, &job.doc)
                     : resolveMask(*maskSpec, job.width, job.height, &job.doc);
  if (!mask) return fail(mask.failure());
  std::array<int, 256> position;
  position.fill(-1);
  // Going backwards lets the first place win for an index listed twice: the ramp 5, 9, 5 leaves
  // position[5] at 0.
  for (std::size_t p = ramp.size(); p-- > 0;) {
    if (ramp[p] >= 0 && ramp[p] < 256)
      position[static_cast<std::size_t>(ramp[p])] = static_cast<int>(p);
  }
  const long long last = static_cast<long long>(ramp.size()) - 1;
  Bytes out = std::move(job.pixels);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Index 0 is left alone even when the ramp lists it.
    if ((*mask)[i] == 0 || out[i] == 0) continue;
    const int p = position[out[i]];
    if (p < 0) continue;
    // The sum is made in long long, so a step near the int limit cannot overflow. With the ramp 3,
    // 4, 5 and step 2, a pixel of 4 is at place 1, aims for 3, is held to 2 and becomes 5. An
    // empty ramp never gets here, as its positions are all -1.
    const long long target = std::clamp<long long>(static_cast<long long>(p) + *step, 0, last);
    out[i] = static_cast<std::uint8_t>(ramp[static_cast<std::size_t>(target)]);
  }
  return out;
}

}  // namespace zek
