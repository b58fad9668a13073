// The slice list's and the selection menu's actions: slices and saved selections, changed in
// place by their ops (none is an undo step).
#include <algorithm>
#include <limits>

#include "controller/actions/action_ops.hpp"
#include "controller/actions/slice_actions.hpp"
#include "core/editing/selection_mask.hpp"
#include "core/selection/combine.hpp"
#include "core/selection/mask_rle.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"

namespace zek {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<EntityId> SliceActions::addSlice(const SliceRect& rect) {
  Op op{{"op", "addSlice"}, {"name", freeName(host_.attached().doc().slices, "slice-")},
        {"x", rect.x},      {"y", rect.y},
        {"w", rect.w},      {"h", rect.h}};
  if (rect.exported) op["export"] = *rect.exported;
  auto id = opAnsweredId(applyOp(host_.editor(), op), "sliceId");
  if (!id) return std::nullopt;
  setSelectedSliceId(*id);
  host_.sync();
  return id;
}

std::optional<SliceRect> SliceActions::selectionBounds() const {
  const auto& selection = host_.selectionAndMove().selection();
  if (!selection || selection->empty()) return std::nullopt;
  int x0 = std::numeric_limits<int>::max(), y0 = x0;
  int x1 = std::numeric_limits<int>::min(), y1 = x1;
  for (std::uint64_t key : selection->packed()) {
    const PixelPoint p = Selection::unpack(key);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return SliceRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1, std::nullopt};
}

std::optional<EntityId> SliceActions::addSliceFromSelection() {
  auto bounds = selectionBounds();
  if (!bounds) return std::nullopt;
  return addSlice(*bounds);
}

std::optional<std::string> SliceActions::updateSlice(const EntityId& sliceId, const Json& patch) {
  Op op{{"op", "setSlice"}, {"sliceId", sliceId}};
  if (patch.is_object())
    for (auto it = patch.begin(); it != patch.end(); ++it) op[it.key()] = it.value();
  return host_.runOpAndSync(op);
}

void SliceActions::deleteSlice(const EntityId& sliceId) {
  if (!opOk(applyOp(host_.editor(), Op{{"op", "deleteSlice"}, {"sliceId", sliceId}}))) return;
  if (selectedSliceId() == sliceId) setSelectedSliceId(std::nullopt);
  host_.sync();
}

std::optional<EntityId> SliceActions::saveSelection(const std::optional<std::string>& name) {
  const Document& doc = host_.attached().doc();
  auto record = selectionToMask(host_.selectionAndMove().selection(), doc.width, doc.height);
  if (!record) return std::nullopt;
  std::string given = trimmed(name.value_or(""));
  if (given.empty()) given = freeName(doc.selections, "selection-");
  const Op op{
      {"op", "saveSelection"}, {"name", given}, {"mask", Op{{"rle", encodeMaskRle(record->mask)}}}};
  auto id = opAnsweredId(applyOp(host_.editor(), op), "selectionId");
  if (id) host_.sync();
  return id;
}

void SliceActions::loadSelection(const EntityId& selectionId, SelectionMode mode) {
  const Document& doc = host_.attached().doc();
  const SavedSelection* saved = nullptr;
  for (const auto& s : doc.selections)
    if (s.id == selectionId) saved = &s;
  if (!saved || saved->mask.size() != cellCount(doc.width, doc.height)) return;
  Selection loaded;
  for (std::size_t i = 0; i < saved->mask.size(); ++i) {
    if (saved->mask[i] == 0) continue;
    loaded.appendDistinct(
        Selection::pack(static_cast<int>(i % static_cast<std::size_t>(doc.width)),
                        static_cast<int>(i / static_cast<std::size_t>(doc.width))));
  }
  if (loaded.empty()) return;
  host_.selectionAndMove().setSelection(
      combineSelection(host_.selectionAndMove().selection(), loaded, mode));
}

std::optional<std::string> SliceActions::renameSavedSelection(const EntityId& selectionId,
                                                              const std::string& name) {
  return host_.runOpAndSync(
      {{"op", "renameSelection"}, {"selectionId", selectionId}, {"name", name}});
}

void SliceActions::deleteSavedSelection(const EntityId& selectionId) {
  host_.runOpAndSync({{"op", "deleteSelection"}, {"selectionId", selectionId}});
}

}  // namespace zek
