#include "panels/rail/rail_tools.hpp"

#include <algorithm>

namespace zek {

namespace {
using C = KeymapCommand;

RailEntry single(RailTool tool) {
  return {"", "", {tool}};
}
}  // namespace

const std::vector<RailEntry>& railEntries() {
  static const std::vector<RailEntry> entries = {
      single({"pen", "tool.pen", C::toolPen, ""}),
      single({"eraser", "tool.eraser", C::toolEraser, ""}),
      {"tool.fillsTitle",
       "tool.fillsAria",
       {{"fill", "tool.fill", C::toolFill, ""}, {"gradient", "tool.gradient", C::toolFill, ""}}},
      single({"eyedropper", "tool.eyedropper", C::toolEyedropper, ""}),
      {"tool.shapesTitle",
       "tool.shapesAria",
       {{"line", "tool.line", C::toolLine, ""},
        {"polyline", "tool.polyline", C::toolLine, ""},
        {"rect", "tool.rect", C::toolShapeRect, ""},
        {"rect-fill", "tool.rectFill", C::toolShapeRect, "", true},
        {"ellipse", "tool.ellipse", C::toolShapeEllipse, ""},
        {"ellipse-fill", "tool.ellipseFill", C::toolShapeEllipse, "", true}}},
      single({"text", "tool.text", C::toolText, "tool.textHint"}),
      single({"select-rect", "tool.selectRect", C::toolSelectRect, "tool.selectHint"}),
      single({"select-lasso", "tool.selectLasso", C::toolSelectLasso, "tool.selectHint"}),
      single({"select-wand", "tool.selectWand", C::toolSelectWand, "tool.selectWandHint"}),
      single({"slice", "tool.slice", C::toolSlice, "tool.sliceHint"}),
      single({"move", "tool.move", C::toolMove, "tool.moveHint"}),
      single({"puppet", "tool.puppet", C::toolPuppet, ""}),
      single({"mesh", "tool.mesh", C::toolMesh, ""}),
      single({"zoom", "tool.zoom", C::toolZoom, "tool.zoomHint"}),
      single({"hand", "tool.hand", C::toolHand, "tool.handHint"}),
  };
  return entries;
}

const RailTool* findRailTool(std::string_view id) {
  for (const auto& entry : railEntries())
    for (const auto& tool : entry.tools)
      if (tool.id == id) return &tool;
  return nullptr;
}

namespace {

// The height of `count` buttons in rows of `columns`.
int gridHeight(int count, int columns, int side) {
  const int rows = (count + columns - 1) / columns;
  return rows * side + std::max(0, rows - 1) * kRailSpacing;
}

}  // namespace

int railHeight(const RailArrangement& a, int items, int toggles) {
  // The tools, the divider, the toggles and the help button, each apart by the spacing.
  return 2 * kRailMargin + gridHeight(items, a.columns, a.side) + 1 +
         gridHeight(toggles, a.columns, a.side) + a.side + 3 * kRailSpacing + 2 * kRailSpacing;
}

int railWidth(const RailArrangement& a) {
  return 2 * kRailMargin + a.columns * a.side + (a.columns - 1) * kRailSpacing;
}

RailArrangement railArrangement(int height, int items, int toggles) {
  if (railHeight({1, 40}, items, toggles) <= height) return {1, 40};
  for (int side = 40; side > 28; --side)
    if (railHeight({2, side}, items, toggles) <= height) return {2, side};
  return {2, 28};
}

std::string railTooltipText(std::string_view label, std::string_view hint) {
  std::string text(label);
  if (!hint.empty()) text.append(" \u2014 ").append(hint);
  return text;
}

std::string railAccessibleLabel(std::string_view label, std::string_view kbd,
                                std::string_view hint) {
  std::string text(label);
  if (!kbd.empty()) text.append(" (").append(kbd).append(")");
  if (!hint.empty()) text.append(" \u2014 ").append(hint);
  return text;
}

std::string groupAccessibleLabel(std::string_view title, const GroupToolText& shown,
                                 std::span<const GroupToolText> tools) {
  std::string text(title);
  text.append(": ").append(shown.label);
  if (!shown.kbd.empty()) text.append(" (").append(shown.kbd).append(")");
  text.append(" \u2014 ");
  for (std::size_t i = 0; i < tools.size(); ++i) {
    if (i) text.append(" / ");
    text.append(tools[i].label);
    if (!tools[i].kbd.empty()) text.append(" ").append(tools[i].kbd);
  }
  return text;
}

bool GroupShownTool::contains(std::string_view tool) const {
  for (const auto& t : group_.tools)
    if (t.id == tool) return true;
  return false;
}

bool GroupShownTool::follow(std::string_view currentTool) {
  for (const auto& t : group_.tools) {
    if (t.id != currentTool) continue;
    const bool changed = shown_ != t.id;
    shown_ = t.id;
    return changed;
  }
  return false;
}

GroupPress::Release GroupPress::end(std::optional<std::string> toolUnderPointer) {
  Release out;
  if (toolUnderPointer) {
    out.choose = std::move(toolUnderPointer);
    out.closeStrip = true;
  } else {
    out.closeStrip = passedOver_;
  }
  hot_.reset();
  pressing_ = false;
  return out;
}

}  // namespace zek
