// A library brush from the floating pixels or from the selected pixels of the composite.
#include "controller/editor_controller.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"

namespace zek {

namespace {

constexpr int kBrushSideLimit = 64;

}  // namespace

ActionResult EditorController::createBrushFromSelection() {
  std::vector<std::optional<std::string>> cells;
  int w = 0, h = 0;
  if (const auto& floating = selection_.floating()) {
    w = floating->width;
    h = floating->height;
    if (w > kBrushSideLimit || h > kBrushSideLimit) return ActionResult::TooLarge;
    for (const auto& row : floating->pixels)
      for (const auto& cell : row)
        cells.push_back(cell && *cell != "transparent" ? cell : std::nullopt);
  } else {
    const Document& doc = attached_.doc();
    const SelectionMaskRecord* record = selection_.mask(doc.width, doc.height);
    if (!record) return ActionResult::NoSelection;
    const Rect box = record->bounds;
    if (box.w > kBrushSideLimit || box.h > kBrushSideLimit) return ActionResult::TooLarge;
    w = box.w;
    h = box.h;
    const Bytes rgba = flattenFrameWithOpacity(withPaletteVariant(doc, VariantSelector::active()),
                                               attached_.frameId);
    cells.assign(static_cast<std::size_t>(w) * h, std::nullopt);
    for (const auto& p : record->points) {
      const std::size_t pixel = static_cast<std::size_t>(p.y) * doc.width + p.x;
      std::string text = rgbaColorTextAt(rgba, pixel);
      if (text != "transparent")
        cells[static_cast<std::size_t>(p.y - box.y) * w + (p.x - box.x)] = std::move(text);
    }
  }
  bool any = false;
  for (const auto& cell : cells) any = any || cell.has_value();
  if (!any) return ActionResult::Empty;
  tools_.addCustomBrush({}, w, h, std::move(cells));
  return ActionResult::Ok;
}

}  // namespace zek
