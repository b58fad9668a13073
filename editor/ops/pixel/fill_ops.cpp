// fill and drawGradient.
#include <algorithm>

#include "core/composite/flatten.hpp"
#include "core/model/cels.hpp"
#include "core/raster/gradient.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"
#include "ops/pixel/pixel_job.hpp"
#include "ops/pixel/stamp.hpp"

namespace zek {
namespace {

using M = OpMessage;

const Ramp* findRamp(const Document& doc, const Json* id) {
  const std::string* text = asText(id);
  if (!text) return nullptr;
  for (const auto& ramp : doc.ramps) {
    if (ramp.id == *text) return &ramp;
  }
  return nullptr;
}

Result<std::vector<int>> gradientStops(PixelJob& job, PalettePolicy policy) {
  const Json* source = asRecord(job.get("source"));
  const std::string* kind = asText(member(source, "kind"));
  if (kind && *kind == "colors") {
    auto fg = colorToIndex(job.editor, member(source, "fg"), policy);
    if (!fg) return fail(fg.failure());
    auto bg = colorToIndex(job.editor, member(source, "bg"), policy);
    if (!bg) return fail(bg.failure());
    return std::vector<int>{*fg, *bg};
  }
  if (kind && *kind == "ramp") {
    if (auto flag = boolMember(job.args, "source", "reverse"); !flag) return fail(flag.failure());
    const Json* rampId = member(source, "rampId");
    const Ramp* ramp = findRamp(job.doc, rampId);
    if (!ramp) return fail(opRefusal(M::UnknownRamp, {shown(rampId)}));
    if (ramp->indices.size() < 2) return fail(opRefusal(M::GradientRampShort, {ramp->name}));
    std::vector<int> stops = ramp->indices;
    if (isTrue(member(source, "reverse"))) std::reverse(stops.begin(), stops.end());
    return stops;
  }
  return fail(opRefusal(M::GradientSource));
}

}  // namespace

const Ramp* findRampById(const Document& doc, const Json* id) {
  return findRamp(doc, id);
}

Result<Bytes> fillOp(PixelJob& job) {
  const Json* xv = job.get("x");
  const Json* yv = job.get("y");
  auto x = asInt(xv), y = asInt(yv);
  if (!x || !y) return fail(opRefusal(M::FillOriginNotInteger, {shown(xv), shown(yv)}));
  if (*x < 0 || *y < 0 || *x >= job.width || *y >= job.height) {
    return fail(opRefusal(M::FillOrigin, {shown(xv), shown(yv)}));
  }
  auto mask = resolveOptionalMask(job.get("mask"), job.width, job.height, &job.doc);
  if (!mask) return fail(mask.failure());
  auto ink = readDrawInk(job);
  if (!ink) return fail(ink.failure());
  // Every flood reads the cel as it was before the op: the cel's own buffer, which the op
  // does not write, unless the layers are flattened or the buffer is not the canvas size.
  const Cel* cel = getCel(job.doc, job.layerId, job.frameId);
  const bool own = !isTrue(job.get("sampleAllLayers")) && cel && cel->pixels &&
                   cel->pixels->size() == job.pixels.size();
  Bytes sampled;
  if (!own) {
    sampled =
        isTrue(job.get("sampleAllLayers")) ? flattenFrameIndices(job.doc, job.frameId) : job.pixels;
  }
  const Bytes& sample = own ? *cel->pixels : sampled;
  const PixelPoints seeds =
      ink->symmetry ? symmetrySeeds(*ink->symmetry, *x, *y, job.width, job.height, ink->wrap)
                    : PixelPoints{{*x, *y}};
  Bytes out = std::move(job.pixels);
  for (const auto& seed : seeds) {
    out = floodFill(std::move(out), sample, job.width, job.height, seed.x, seed.y, ink->color,
                    *mask, ink->ink(), ink->wrap);
  }
  return out;
}

Result<Bytes> drawGradientOp(PixelJob& job) {
  const Json* shape = job.get("shape");
  if (!asText(shape) || *asText(shape) != "linear") {
    return fail(opRefusal(M::GradientShape, {shown(shape)}));
  }
  const Json* from = job.get("from");
  const Json* to = job.get("to");
  const Json* ends[4] = {member(from, "x"), member(from, "y"), member(to, "x"), member(to, "y")};
  const char* names[4] = {"from.x", "from.y", "to.x", "to.y"};
  int v[4];
  for (int i = 0; i < 4; ++i) {
    if (auto refused = intOutOfRange("drawGradient", names[i], ends[i])) return fail(*refused);
    auto n = asInt(ends[i]);
    if (!n) return fail(opRefusal(M::GradientEndpoints, {shown(ends[i])}));
    v[i] = *n;
  }
  if (v[0] == v[2] && v[1] == v[3]) return fail(opRefusal(M::GradientSameEnds));
  auto mask = resolveOptionalMask(job.get("mask"), job.width, job.height, &job.doc);
  if (!mask) return fail(mask.failure());
  auto policy = readPalettePolicy(job.get("palette"));
  if (!policy) return fail(policy.failure());
  auto stops = gradientStops(job, *policy);
  if (!stops) return fail(stops.failure());
  const bool bands = isTrue(job.get("bands"));
  const int n = static_cast<int>(stops->size());
  Bytes out = std::move(job.pixels);
  for (int py = 0; py < job.height; ++py) {
    for (int px = 0; px < job.width; ++px) {
      const std::size_t i = static_cast<std::size_t>(py) * job.width + px;
      if (mask->has_value() && (**mask)[i] == 0) continue;
      const int step = gradientStep(px, py, {v[0], v[1]}, {v[2], v[3]}, n, bands);
      out[i] = static_cast<std::uint8_t>((*stops)[static_cast<std::size_t>(step)]);
    }
  }
  return out;
}

}  // namespace zek
