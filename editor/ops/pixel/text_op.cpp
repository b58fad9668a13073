// drawText.
#include "core/text/bitmap_font.hpp"
#include "core/text/text_raster.hpp"
#include "core/util/utf16.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"
#include "ops/pixel/pixel_job.hpp"
#include "ops/pixel/stamp.hpp"

namespace zek {
namespace {
using M = OpMessage;
}  // namespace

// Lays the text out as points, filters them by the mask and stamps one colour. The colour is
// resolved after all the other checks, so a text refused for its font, layout, characters or mask
// never reaches colorToIndex.
Result<Bytes> drawTextOp(PixelJob& job) {
  const std::string* text = asText(job.get("text"));
  if (!text || text->empty()) return fail(opRefusal(M::TextEmpty));
  const Json* fontValue = job.get("font");
  const std::string* fontId = asText(fontValue);
  const BitmapFont* font = fontId ? getFont(*fontId) : nullptr;
  if (!font) return fail(opRefusal(M::UnknownFont, {shown(fontValue)}));
  auto x = asInt(job.get("x")), y = asInt(job.get("y"));
  if (!x || !y) return fail(opRefusal(M::TextOrigin, {shown(job.get("x")), shown(job.get("y"))}));
  TextOptions options;
  // An absent option keeps the default of TextOptions; one that is present must be valid, and is
  // not clamped.
  if (const Json* scale = job.get("scale")) {
    auto s = asInt(scale);
    if (!s || *s < 1 || *s > 8) return fail(opRefusal(M::TextScale, {shown(scale)}));
    options.scale = *s;
  }
  if (const Json* spacing = job.get("letterSpacing")) {
    auto s = asInt(spacing);
    if (!s) return fail(opRefusal(M::LetterSpacing, {shown(spacing)}));
    options.letterSpacing = *s;
  }
  if (const Json* lineHeight = job.get("lineHeight")) {
    auto h = asInt(lineHeight);
    if (!h || *h < 1) return fail(opRefusal(M::LineHeight, {shown(lineHeight)}));
    options.lineHeight = *h;
  }
  // Only glyph pixels on the canvas are kept: text never wraps.
  options.origin = {*x, *y};
  // The mask lookup below indexes by these points with no bounds test, so the clip has to keep
  // them on the canvas.
  options.clip = canvasClip(job.width, job.height, false, false);
  TextRaster raster = rasterizeText(*text, *font, options);
  // One missing character refuses the whole text, and the message lists the missing ones with
  // spaces between.
  if (!raster.missing.empty()) {
    std::string chars;
    for (std::size_t i = 0; i < raster.missing.size(); ++i) {
      if (i > 0) chars += ' ';
      appendCodePoint(chars, raster.missing[i]);
    }
    return fail(opRefusal(M::TextMissingChars, {*fontId, chars}));
  }
  auto mask = resolveOptionalMask(job.get("mask"), job.width, job.height, &job.doc);
  if (!mask) return fail(mask.failure());
  auto policy = readPalettePolicy(job.get("palette"));
  if (!policy) return fail(policy.failure());
  auto color = colorToIndex(job.editor, job.get("color"), *policy);
  if (!color) return fail(color.failure());
  PixelPoints points;
  points.reserve(raster.points.size());
  for (const auto& p : raster.points) {
    if (mask->has_value() && (**mask)[static_cast<std::size_t>(p.y) * job.width + p.x] == 0)
      continue;
    points.push_back(p);
  }
  // The job's buffer is taken over here, after the last refusal, and job.pixels must not be read
  // again.
  Bytes out = std::move(job.pixels);
  stampPoints(out, job.width, job.height, points, *color, nullptr, nullptr, std::nullopt);
  return out;
}

}  // namespace zek
