// The user's library of custom brushes: entries made from pictures or selections, renamed and
// removed; the pen follows a new entry.
#include <algorithm>

#include "controller/tools/tool_settings.hpp"
#include "core/color/color_value.hpp"
#include "core/util/ids.hpp"
#include "core/util/utf16.hpp"

namespace zek {

void ToolSettings::addCustomBrush(std::string name, int w, int h,
                                  std::vector<std::optional<std::string>> cells) {
  ++version_;
  if (name.empty()) name = "Brush " + std::to_string(customBrushes_.size() + 1);
  CustomBrush entry{newId("brush"), std::move(name), w, h, std::move(cells)};
  const std::string id = entry.id;
  customBrushes_.push_back(std::move(entry));
  store_.saveCustomBrushes(customBrushes_);
  setToolBrush("pen", BrushChange{"custom", std::nullopt, id, std::nullopt});
}

ActionResult ToolSettings::importCustomBrush(const std::string& name, int w, int h,
                                             const Bytes& rgba) {
  ++version_;
  if (w < 1 || h < 1 || w > 64 || h > 64) return ActionResult::TooLarge;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::vector<std::optional<std::string>> cells(count);
  bool any = false;
  for (std::size_t i = 0; i < count && i * 4 + 3 < rgba.size(); ++i) {
    const auto* p = &rgba[i * 4];
    if (p[3] == 0) continue;
    cells[i] = formatHexColor(packColor(p[0], p[1], p[2], p[3]));
    any = true;
  }
  if (!any) return ActionResult::Empty;
  addCustomBrush(name, w, h, std::move(cells));
  return ActionResult::Ok;
}

void ToolSettings::renameCustomBrush(const std::string& id, const std::string& name) {
  ++version_;
  std::string trimmed = trimSpaces(name);
  if (trimmed.empty()) return;
  for (auto& entry : customBrushes_) {
    if (entry.id != id) continue;
    entry.name = std::move(trimmed);
    store_.saveCustomBrushes(customBrushes_);
    return;
  }
}

void ToolSettings::deleteCustomBrush(const std::string& id) {
  ++version_;
  std::erase_if(customBrushes_, [&](const CustomBrush& entry) { return entry.id == id; });
  store_.saveCustomBrushes(customBrushes_);
  if (brushes_.pen.kind == "custom" && brushes_.pen.brushId == id) {
    brushes_.pen = ToolBrush{};
    store_.saveToolBrushes(brushes_);
  }
}

}  // namespace zek
