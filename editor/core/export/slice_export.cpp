/*
 * Plans one PNG per exported slice and cuts regions out of a flattened frame. planSliceExport
 * claims the file name before clipping, so a slice off the canvas can still cause a collision.
 * renderFrameRegion clips, flattens, crops and then enlarges; renderFrameScaled passes it the
 * whole canvas.
 */
#include "core/export/slice_export.hpp"

#include <algorithm>
#include <map>

#include "core/composite/flatten.hpp"
#include "core/export/export_names.hpp"

namespace zek {

SliceExportPlan planSliceExport(const Document& doc) {
  SliceExportPlan plan;
  std::map<std::string, std::string> claimedBy;  // file name → slice name
  for (const Slice& slice : doc.slices) {
    if (!slice.exported) continue;
    std::string filename = safeFileName(slice.name) + ".png";
    auto [it, fresh] = claimedBy.emplace(filename, slice.name);
    // Only different slice names that meet in one file name collide: "a:b" and "a?b" both become
    // "a_b.png". Slices with equal names pass.
    if (!fresh && it->second != slice.name) {
      // A fresh plan is returned, dropping the items and skipped names gathered so far.
      return {{}, {}, it->second + " / " + slice.name + " \u2192 " + filename};
    }
    auto rect = clipRectToCanvas({slice.x, slice.y, slice.w, slice.h}, doc.width, doc.height);
    if (!rect) {
      plan.skipped.push_back(slice.name);
      continue;
    }
    plan.items.push_back({slice, std::move(filename), *rect});
  }
  return plan;
}

RgbaImage renderFrameRegion(const Document& doc, const std::string& frameId, const Rect& rect,
                            int scale) {
  scale = std::max(1, scale);
  const auto clipped = clipRectToCanvas(rect, doc.width, doc.height);
  // Nothing on the canvas gives a 0 × 0 picture, before the cost of flattening.
  if (!clipped) return {};
  const Bytes frame = flattenFrame(doc, frameId);
  Bytes crop(static_cast<std::size_t>(clipped->w) * clipped->h * 4);
  for (int y = 0; y < clipped->h; ++y) {
    const auto from = frame.begin() +
                      ((static_cast<std::ptrdiff_t>(clipped->y) + y) * doc.width + clipped->x) * 4;
    std::copy(from, from + static_cast<std::ptrdiff_t>(clipped->w) * 4,
              crop.begin() + static_cast<std::ptrdiff_t>(y) * clipped->w * 4);
  }
  return enlargeRgba(crop, clipped->w, clipped->h, scale);
}

RgbaImage renderFrameScaled(const Document& doc, const std::string& frameId, int scale) {
  return renderFrameRegion(doc, frameId, Rect{0, 0, doc.width, doc.height}, scale);
}

}  // namespace zek
