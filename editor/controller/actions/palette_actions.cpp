// The palette panel's actions over the palette, variant and ramp ops.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "controller/actions/action_ops.hpp"
#include "controller/editor_controller.hpp"
#include "core/color/color_value.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"
#include "ops/palette/palette_support.hpp"

namespace zek {

std::optional<std::string> EditorController::setPaletteColor(int index, const std::string& color) {
  return runOpAndSync({{"op", "setPaletteColor"}, {"index", index}, {"color", color}});
}

std::optional<Failure> EditorController::addPaletteColor(const std::string& color) {
  return runOpRefusing({{"op", "addPaletteColor"}, {"color", color}});
}

std::optional<std::string> EditorController::removePaletteColor(int index, const Json& onUsed) {
  Op op{{"op", "removePaletteColor"}, {"index", index}};
  if (!onUsed.is_null()) op["onUsed"] = onUsed;
  return runOpAndSync(op);
}

// Highest index first, so that the earlier removals leave the later indices in place; a merge
// target moves down with each removal below it.
std::optional<std::string> EditorController::removePaletteColors(const std::vector<int>& indices,
                                                                 const Json& onUsed) {
  const std::set<int, std::greater<>> order(indices.begin(), indices.end());
  const Json* mergeTo =
      onUsed.is_object() && onUsed.contains("mergeTo") ? &onUsed["mergeTo"] : nullptr;
  const bool merging = mergeTo && mergeTo->is_number_integer();
  long long target = merging ? mergeTo->get<long long>() : 0;
  std::vector<Op> ops;
  for (int index : order) {
    Op op{{"op", "removePaletteColor"}, {"index", index}};
    if (merging) {
      op["onUsed"] = Op{{"mergeTo", target}};
      if (index < target) --target;
    } else if (!onUsed.is_null()) {
      op["onUsed"] = onUsed;
    }
    ops.push_back(std::move(op));
  }
  const OpResult result = applyOps(editor(), ops);
  if (opOk(result)) sync();
  return opErrorText(result);
}

std::optional<std::string> EditorController::movePaletteColor(int from, int to) {
  return runOpAndSync({{"op", "movePaletteColor"}, {"from", from}, {"to", to}});
}

std::optional<std::string> EditorController::importPalette(const std::vector<std::string>& colors,
                                                           const Json& names) {
  Op op{{"op", "importPalette"}, {"colors", colors}};
  if (!names.is_null()) op["names"] = names;
  return runOpAndSync(op);
}

std::optional<std::string> EditorController::setPaletteColorName(int index, const Json& name) {
  return runOpAndSync({{"op", "setPaletteColorName"}, {"index", index}, {"name", name}});
}

std::optional<std::string> EditorController::placePaletteColor(int index, const Json& cell) {
  return runOpAndSync({{"op", "placePaletteColor"}, {"index", index}, {"cell", cell}});
}

std::optional<std::string> EditorController::placePaletteColors(
    const std::vector<std::pair<int, std::optional<PaletteCell>>>& moves) {
  std::vector<Op> ops;
  for (const auto& [index, cell] : moves) {
    Json at = cell ? Json{{"x", cell->x}, {"y", cell->y}} : Json(nullptr);
    ops.push_back(Op{{"op", "placePaletteColor"}, {"index", index}, {"cell", at}});
  }
  if (ops.empty()) return std::nullopt;
  const OpResult result = applyOps(editor(), ops);
  if (opOk(result)) sync();
  return opErrorText(result);
}

std::optional<std::string> EditorController::sortPaletteColors(const std::vector<int>& indices,
                                                               const std::string& key) {
  return runOpAndSync({{"op", "sortPaletteColors"}, {"indices", indices}, {"by", key}});
}

std::optional<std::string> EditorController::setPaletteGridCols(int cols) {
  return runOpAndSync({{"op", "setPaletteGridCols"}, {"cols", cols}});
}

std::optional<std::string> EditorController::setPaletteGridRows(const Json& rows) {
  return runOpAndSync({{"op", "setPaletteGridRows"}, {"rows", rows}});
}

long long EditorController::paletteUsage(int index) const {
  return indexUsage(attached_.doc(), index);
}

std::optional<EntityId> EditorController::addVariant() {
  const Palette& palette = attached_.doc().palette;
  Op op{{"op", "addVariant"}, {"name", freeName(variantsOf(palette), "variant-")}};
  if (palette.activeVariantId) op["from"] = *palette.activeVariantId;
  auto id = opAnsweredId(applyOp(editor(), op), "variantId");
  if (!id) return std::nullopt;
  attached_.doc().palette.activeVariantId = *id;
  editor().touch();
  sync();
  return id;
}

std::optional<std::string> EditorController::renameVariant(const EntityId& variantId,
                                                           const std::string& name) {
  return runOpAndSync({{"op", "setVariant"}, {"variantId", variantId}, {"name", name}});
}

std::optional<std::string> EditorController::deleteVariant(const EntityId& variantId) {
  return runOpAndSync({{"op", "deleteVariant"}, {"variantId", variantId}});
}

void EditorController::setActiveVariant(const std::optional<EntityId>& variantId) {
  Palette& palette = attached_.doc().palette;
  std::optional<EntityId> next;
  if (variantId && findVariant(palette, *variantId)) next = variantId;
  if (next == palette.activeVariantId) return;
  palette.activeVariantId = next;
  editor().touch();
  sync();
}

std::optional<std::string> EditorController::setVariantColor(const EntityId& variantId, int index,
                                                             const Json& color) {
  return runOpAndSync(
      {{"op", "setVariantColor"}, {"variantId", variantId}, {"index", index}, {"color", color}});
}

std::optional<EntityId> EditorController::addRamp(const std::vector<int>& indices) {
  const Op op{
      {"op", "addRamp"}, {"name", freeName(attached_.doc().ramps, "ramp-")}, {"indices", indices}};
  auto id = opAnsweredId(applyOp(editor(), op), "rampId");
  if (!id) return std::nullopt;
  tools_.setActiveRampId(*id);
  sync();
  return id;
}

std::optional<std::string> EditorController::renameRamp(const EntityId& rampId,
                                                        const std::string& name) {
  return runOpAndSync({{"op", "setRamp"}, {"rampId", rampId}, {"name", name}});
}

std::optional<std::string> EditorController::setRampCycle(const EntityId& rampId,
                                                          const Json& cycle) {
  return runOpAndSync({{"op", "setRampCycle"}, {"rampId", rampId}, {"cycle", cycle}});
}

void EditorController::deleteRamp(const EntityId& rampId) {
  if (!opOk(applyOp(editor(), Op{{"op", "deleteRamp"}, {"rampId", rampId}}))) return;
  if (tools_.activeRampId() == rampId) tools_.setActiveRampId(std::nullopt);
  sync();
}

GeneratedRamp EditorController::generatePaletteRamp(const std::vector<std::string>& colors,
                                                    bool makeRamp) {
  const std::size_t before = attached_.doc().palette.colors.size();
  const OpResult result = applyOp(editor(), Op{{"op", "importPalette"}, {"colors", colors}});
  if (auto error = opErrorText(result)) return {error, 0, std::nullopt};
  const Palette& palette = attached_.doc().palette;
  GeneratedRamp answer{std::nullopt, static_cast<int>(palette.colors.size() - before),
                       std::nullopt};
  if (makeRamp) {
    std::unordered_map<ColorValue, int> byValue;
    for (std::size_t i = 0; i < palette.colors.size(); ++i)
      byValue[palette.colors[i]] = static_cast<int>(i);
    std::vector<int> indices;
    for (const auto& text : colors) {
      auto it = byValue.find(parseHexColor(text));
      const int index = it == byValue.end() ? 0 : it->second;
      if (index > 0 && std::find(indices.begin(), indices.end(), index) == indices.end())
        indices.push_back(index);
    }
    if (indices.size() >= 2) answer.rampId = addRamp(indices);
  }
  sync();
  return answer;
}

}  // namespace zek
