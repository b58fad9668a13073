#include "ops/pixel/pixel_job.hpp"

namespace zek {

Result<DrawInk> readDrawInk(PixelJob& job) {
  const Json* dither = job.get("dither");
  if (auto message = checkDitherParam(dither)) return fail(*message);
  auto policy = readPalettePolicy(job.get("palette"));
  if (!policy) return fail(policy.failure());
  auto color = colorToIndex(job.editor, job.get("color"), *policy);
  if (!color) return fail(color.failure());
  auto ink = makeDitherInk(job.editor, dither, *color, *policy);
  if (!ink) return fail(ink.failure());
  auto symmetry = checkSymmetryParam(job.get("symmetry"), job.width, job.height);
  if (!symmetry) return fail(symmetry.failure());
  auto wrap = checkWrapParam(job.get("wrap"));
  if (!wrap) return fail(wrap.failure());
  return DrawInk{*color, std::move(ink.value()), std::move(symmetry.value()), *wrap};
}

}  // namespace zek
