#include "core/model/planned_pixels.hpp"

#include <algorithm>

#include "core/model/cels.hpp"

namespace zek {
namespace {

constexpr std::uint64_t kMost = ~std::uint64_t{0};

std::uint64_t times(std::uint64_t a, std::uint64_t b) {
  return a != 0 && b > kMost / a ? kMost : a * b;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
  return b > kMost - a ? kMost : a + b;
}

// A document without frames still plans one of each cel.
std::uint64_t plannedFrames(const Document& doc) {
  return std::max<std::size_t>(doc.frames.size(), 1);
}

std::size_t celLengthAt(const Layer& layer, int width, int height, int tileFactor) {
  if (isTerrain(layer) && layer.terrain) {
    GridSize grid = terrainGridSize(width, height, layer.terrain->tile * tileFactor);
    return static_cast<std::size_t>(grid.cols) * static_cast<std::size_t>(grid.rows);
  }
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

std::size_t celLengthOf(const Document& doc, const Layer& layer) {
  return celLengthAt(layer, doc.width, doc.height, 1);
}

PlannedPixels plannedPixels(const Document& doc) {
  return plannedPixelsAt(doc, doc.width, doc.height);
}

PlannedPixels plannedPixelsAt(const Document& doc, int width, int height, int tileFactor) {
  const std::uint64_t frames = plannedFrames(doc);
  PlannedPixels out;
  out.frames = doc.frames.size();
  out.width = width;
  out.height = height;
  for (const Layer& layer : doc.layers) {
    if (isGroup(layer)) continue;
    ++out.layers;
    out.bytes = plus(out.bytes, times(celLengthAt(layer, width, height, tileFactor), frames));
  }
  return out;
}

PlannedPixels plannedPixelsWith(const Document& doc, const Layer& added) {
  PlannedPixels planned = plannedPixels(doc);
  if (isGroup(added)) return planned;
  ++planned.layers;
  planned.bytes = plus(planned.bytes, times(celLengthOf(doc, added), plannedFrames(doc)));
  return planned;
}

bool mayPassPixelBudget(const Document& doc) {
  const std::uint64_t canvas = times(static_cast<std::uint64_t>(std::max(doc.width, 0)),
                                     static_cast<std::uint64_t>(std::max(doc.height, 0)));
  const std::uint64_t cels = times(doc.layers.size(), plannedFrames(doc));
  return times(canvas, cels) > kMaxDocumentPixelBytes;
}

std::optional<PlannedPixels> pixelsPastBudget(const Document& doc) {
  if (!mayPassPixelBudget(doc)) return std::nullopt;
  PlannedPixels planned = plannedPixels(doc);
  if (planned.bytes <= kMaxDocumentPixelBytes) return std::nullopt;
  return planned;
}

}  // namespace zek
