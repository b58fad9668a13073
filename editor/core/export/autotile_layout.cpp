// Where the autotile sheet's base block lies and how big the sheet is.
#include <algorithm>

#include "core/export/autotile_messages.hpp"
#include "core/export/autotile_sheet.hpp"
#include "core/export/export_names.hpp"

namespace zek {

namespace msg = autotile_messages;

Result<Rect> autotileBaseRect(const Document& doc, const std::optional<EntityId>& sliceId) {
  Rect rect{0, 0, doc.width, doc.height};
  if (sliceId) {
    auto slice = std::find_if(doc.slices.begin(), doc.slices.end(),
                              [&](const Slice& s) { return s.id == *sliceId; });
    if (slice == doc.slices.end()) return fail(msg::unknownSlice(*sliceId));
    rect = Rect{slice->x, slice->y, slice->w, slice->h};
    // Clipping alters a slice that sticks out and yields none for an empty one; either differs
    // from rect and is refused.
    if (clipRectToCanvas(rect, doc.width, doc.height) != rect) {
      return fail(msg::sliceOffCanvas(slice->name));
    }
  }
  const std::int64_t w = rect.w, h = rect.h;
  // Cross-multiplied in 64 bits to stay exact: 32x48 gives 96 on both sides.
  if (w * 3 != h * 2) return fail(msg::notTwoByThree(w, h));
  // The tile is w / 2 and is halved again into quadrants, so w must divide by 4: 32 gives tile 16,
  // but 6x9 gives tile 3 and is refused.
  if (w % 4 != 0) return fail(msg::oddTile(static_cast<double>(w) / 2));
  return rect;
}

AutotileLayout layoutAutotileSheet(const Document& doc, const AutotileOptions& options) {
  AutotileLayout out;
  auto rect = autotileBaseRect(doc, options.sliceId);
  if (!rect) {
    out.error = rect.error();
    out.refusal = rect.failure();
    return out;
  }
  const std::int64_t scale = std::max(options.scale, 1);
  const std::int64_t spacing = std::max(options.spacing, 0);
  out.tile = rect->w / 2;
  out.cell = out.tile * scale;
  // One gap leads and one follows each cell: cell 16 with spacing 1 gives 1 + 8 * 17 = 137 wide
  // and 1 + 6 * 17 = 103 high.
  out.width = spacing + out.columns * (out.cell + spacing);
  out.height = spacing + out.rows * (out.cell + spacing);
  out.rect = *rect;
  return out;
}

// The 8 here must match AutotileLayout's columns. Tile 10 with cell 16 and spacing 1 sits in
// column 2, row 1, at (35, 18).
SheetPoint autotileCellOrigin(int tileIndex, std::int64_t cell, std::int64_t spacing) {
  return {spacing + (tileIndex % 8) * (cell + spacing),
          spacing + (tileIndex / 8) * (cell + spacing)};
}

}  // namespace zek
