#pragma once
// The slice export: which slices become which PNG files, and the pixels of one region.
#include <optional>
#include <string>
#include <vector>

#include "core/export/rgba_scale.hpp"
#include "core/model/document.hpp"
#include "core/util/rect.hpp"

namespace zek {

struct SliceExportItem {
  Slice slice;
  std::string filename;  // safeFileName(name) + ".png"
  Rect rect;             // the slice clipped to the canvas
};

struct SliceExportPlan {
  std::vector<SliceExportItem> items;
  std::vector<std::string> skipped;      // exported slices wholly off the canvas
  std::optional<std::string> collision;  // "a / b → file.png": then nothing is exported
};

// The slices whose export flag is on, in slice order.
SliceExportPlan planSliceExport(const Document& doc);

// The frame's picture cropped to rect (on the canvas) and enlarged by pixel replication.
RgbaImage renderFrameRegion(const Document& doc, const std::string& frameId, const Rect& rect,
                            int scale = 1);
// The whole frame, enlarged by pixel replication.
RgbaImage renderFrameScaled(const Document& doc, const std::string& frameId, int scale = 1);

}  // namespace zek
