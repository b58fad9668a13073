// drawPixels, drawShape and drawStroke.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "core/raster/brush.hpp"
#include "core/raster/line_clip.hpp"
#include "core/raster/line_pattern.hpp"
#include "core/raster/shape.hpp"
#include "ops/op_messages.hpp"
#include "ops/pixel/pixel_job.hpp"
#include "ops/pixel/stamp.hpp"
#include "ops/pixel/stroke_spans.hpp"

namespace zek {
namespace {

using M = OpMessage;

bool isNumber(const Json* v) {
  return v && v->is_number();
}

// Drawing is clipped to the canvas on bounded axes; on a wrapping axis every pixel lands on
// the canvas, so the distance between two points there is bounded instead.
constexpr std::int64_t kEllipseMaxSpan = 65536;
std::int64_t wrapReach(int size) {
  return std::max<std::int64_t>(8 * std::int64_t{size}, 256);
}

// The refusal of a step between consecutive points that reaches too far along an axis the op's
// wrap parameter wraps, if any. An invalid wrap parameter is left to the op's own check.
std::optional<std::string> farReachError(const PixelPoints& points, const PixelJob& job,
                                         const char* op, const char* xParam, const char* yParam) {
  auto wrap = checkWrapParam(job.get("wrap"));
  if (!wrap || !*wrap) return std::nullopt;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const PixelPoint a = points[i - 1], b = points[i];
    const std::int64_t dx = std::llabs(std::int64_t{b.x} - a.x);
    const std::int64_t dy = std::llabs(std::int64_t{b.y} - a.y);
    if (wrapsX(*wrap) && dx > wrapReach(job.width))
      return opMessage(M::WrapReachTooFar, {xParam, op, std::to_string(wrapReach(job.width))});
    if (wrapsY(*wrap) && dy > wrapReach(job.height))
      return opMessage(M::WrapReachTooFar, {yParam, op, std::to_string(wrapReach(job.height))});
  }
  return std::nullopt;
}

// A plain filled box (no dither, symmetry or wrap): row by row, clipped to the canvas.
void fillBox(Bytes& pixels, int width, int height, PixelPoint a, PixelPoint b, int color) {
  const int left = std::max(std::min(a.x, b.x), 0), right = std::min(std::max(a.x, b.x), width - 1);
  const int top = std::max(std::min(a.y, b.y), 0),
            bottom = std::min(std::max(a.y, b.y), height - 1);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y)
    std::memset(pixels.data() + static_cast<std::size_t>(y) * width + left, color,
                static_cast<std::size_t>(right - left + 1));
}

}  // namespace

Result<PixelWrites> drawPixelsWrites(PixelJob& job) {
  auto policy = readPalettePolicy(job.get("palette"));
  if (!policy) return fail(policy.failure());
  const Json* pixels = job.get("pixels");
  if (!pixels) return PixelWrites{};
  if (!pixels->is_array()) return fail(opRefusal(M::PixelsNotList));
  PixelWrites writes;
  writes.reserve(pixels->size());
  for (const auto& entry : *pixels) {
    if (!entry.is_object()) return fail(opRefusal(M::PixelEntryNotObject));
    const Json* x = member(&entry, "x");
    const Json* y = member(&entry, "y");
    const bool inside = isNumber(x) && isNumber(y) && x->get<double>() >= 0 &&
                        x->get<double>() < job.width && y->get<double>() >= 0 &&
                        y->get<double>() < job.height;
    if (!inside) return fail(opRefusal(M::PixelOutOfBounds, {shown(x), shown(y)}));
    auto index = colorToIndex(job.editor, member(&entry, "color"), *policy);
    if (!index) return fail(index.failure());
    auto ix = asInt(x), iy = asInt(y);
    if (ix && iy)
      writes.emplace_back(static_cast<std::uint32_t>(*iy) * static_cast<std::uint32_t>(job.width) +
                              static_cast<std::uint32_t>(*ix),
                          static_cast<std::uint8_t>(*index));
  }
  return writes;
}

Result<Bytes> drawPixelsOp(PixelJob& job) {
  auto writes = drawPixelsWrites(job);
  if (!writes) return fail(writes.failure());
  Bytes out = std::move(job.pixels);
  for (const auto& [at, value] : *writes) out[at] = value;
  return out;
}

Result<Bytes> drawShapeOp(PixelJob& job) {
  const Json* shapeValue = job.get("shape");
  const std::string* shape = asText(shapeValue);
  if (!shape || (*shape != "line" && *shape != "rect" && *shape != "ellipse")) {
    return fail(opRefusal(M::UnknownShape, {shown(shapeValue)}));
  }
  int ends[4];
  const char* names[4] = {"x0", "y0", "x1", "y1"};
  for (int i = 0; i < 4; ++i) {
    auto v = asInt(job.get(names[i]));
    if (!v) return fail(opRefusal(M::ShapeEndpoints, {shown(job.get(names[i]))}));
    ends[i] = *v;
  }
  const Json* iso = job.get("iso");
  LinePattern pattern;
  if (iso) {
    if (*shape != "line") return fail(opRefusal(M::IsoLineOnly, {*shape}));
    if (!iso->is_array() || iso->empty()) return fail(opRefusal(M::IsoPattern));
    for (const auto& run : *iso) {
      auto n = asInt(&run);
      if (!n || *n < 1) return fail(opRefusal(M::IsoPattern));
      pattern.push_back(*n);
    }
  }
  const bool filled = isTrue(job.get("filled"));
  const Json* dither = job.get("dither");
  if (dither && !filled) return fail(opRefusal(M::DitherFilledOnly));
  // Refused before the colour is looked up, so that a refused shape adds no palette colour.
  const PixelPoint from{ends[0], ends[1]}, to{ends[2], ends[3]};
  if (auto refused = farReachError({from, to}, job, "drawShape", "x1", "y1")) return fail(*refused);
  if (*shape == "ellipse") {
    if (std::llabs(std::int64_t{to.x} - from.x) > kEllipseMaxSpan)
      return fail(
          opMessage(M::EllipseTooLarge, {"x1", "drawShape", std::to_string(kEllipseMaxSpan)}));
    if (std::llabs(std::int64_t{to.y} - from.y) > kEllipseMaxSpan)
      return fail(
          opMessage(M::EllipseTooLarge, {"y1", "drawShape", std::to_string(kEllipseMaxSpan)}));
  }
  auto ink = readDrawInk(job);
  if (!ink) return fail(ink.failure());
  if (*shape == "rect" && filled && !ink->ink() && !ink->symmetry && !ink->wrap) {
    fillBox(job.pixels, job.width, job.height, from, to, ink->color);
    return std::move(job.pixels);
  }
  const ClipBox canvas = canvasClip(job.width, job.height, wrapsX(ink->wrap), wrapsY(ink->wrap));
  PixelPoints points;
  if (iso) {
    visitPatternLineIn(from.x, from.y, to.x, to.y, pattern, canvas,
                       [&](std::int64_t x, std::int64_t y, std::int64_t) {
                         points.push_back({static_cast<int>(x), static_cast<int>(y)});
                       });
  } else {
    points = rasterizeShapeIn(*shape, from.x, from.y, to.x, to.y, filled, canvas)
                 .value_or(PixelPoints{});
  }
  Bytes out = std::move(job.pixels);
  stampPoints(out, job.width, job.height, points, ink->color, ink->symmetry.get(), ink->ink(),
              ink->wrap);
  return out;
}

Result<Bytes> drawStrokeOp(PixelJob& job) {
  auto read = readStrokePoints(job.get("points"));
  if (!read) return fail(read.failure());
  const PixelPoints points = std::move(read).value();
  BrushSpec brush;
  if (const Json* spec = job.get("brush")) {
    auto parsed = brushFromJson(*spec);
    if (!parsed) return fail(parsed.failure());
    brush = std::move(parsed.value());
  }
  if (auto refused = farReachError(points, job, "drawStroke", "points", "points"))
    return fail(*refused);
  const bool erase = isTrue(job.get("erase"));
  const bool colorBrush =
      brush.kind == BrushKind::Custom && brush.mode == BrushMode::Colors && !erase;
  // Refused before any drawing and before the colour is looked up (a refusal adds no colour).
  {
    auto wrapped = checkWrapParam(job.get("wrap"));
    const std::optional<TileMode> mode = wrapped ? *wrapped : std::nullopt;
    const std::uint64_t work = plannedStroke(
        points, brush, colorBrush, StrokeCanvas{job.width, job.height, wrapsX(mode), wrapsY(mode)});
    if (auto refused = strokeWorkRefusal(work)) return fail(*refused);
  }
  auto policy = readPalettePolicy(job.get("palette"));
  if (!policy) return fail(policy.failure());
  int index = 0;
  if (!erase && !colorBrush) {
    const Json* color = job.get("color");
    if (!color) return fail(opRefusal(M::ColorRequired));
    auto resolved = colorToIndex(job.editor, color, *policy);
    if (!resolved) return fail(resolved.failure());
    index = *resolved;
  }
  auto symmetry = checkSymmetryParam(job.get("symmetry"), job.width, job.height);
  if (!symmetry) return fail(symmetry.failure());
  auto wrap = checkWrapParam(job.get("wrap"));
  if (!wrap) return fail(wrap.failure());
  const StrokeCanvas canvas{job.width, job.height, wrapsX(*wrap), wrapsY(*wrap)};
  Bytes out = std::move(job.pixels);
  if (!colorBrush) {
    // One colour everywhere: the order of the cells does not matter, so spans do.
    std::vector<std::uint8_t> cover(out.size(), 0);
    coverStroke(cover, points, footprintRuns(brushCells(brush)), canvas);
    stampCover(out, job.width, job.height, cover, index, symmetry->get(), *wrap);
    return out;
  }
  const std::vector<BrushCell> cells = strokeCellsOn(points, brush, canvas);
  PixelPoints at;
  at.reserve(cells.size());
  for (const auto& cell : cells) at.push_back({cell.x, cell.y});
  std::vector<int> own;
  std::unordered_map<std::string, int> seen;
  for (const auto& cell : cells) {
    const std::string text = cell.color.value_or("transparent");
    auto it = seen.find(text);
    if (it == seen.end()) {
      auto resolved = colorToIndex(job.editor, text, *policy);
      if (!resolved) return fail(resolved.failure());
      it = seen.emplace(text, *resolved).first;
    }
    own.push_back(it->second);
  }
  stampPoints(out, job.width, job.height, at, index, symmetry->get(), nullptr, *wrap, &own);
  return out;
}

}  // namespace zek
