// The palette panel's actions over the palette, variant and ramp ops.
#include "controller/actions/palette_actions.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "controller/actions/action_ops.hpp"
#include "core/color/color_value.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"
#include "ops/palette/palette_support.hpp"

namespace zek {

Document& PaletteActions::doc() const {
  return host_.editor().doc();
}

std::optional<Failure> PaletteActions::setPaletteColor(int index, const std::string& color) {
  return host_.runOpRefusing({{"op", "setPaletteColor"}, {"index", index}, {"color", color}});
}

std::optional<Failure> PaletteActions::addPaletteColor(const std::string& color) {
  return host_.runOpRefusing({{"op", "addPaletteColor"}, {"color", color}});
}

std::optional<Failure> PaletteActions::removePaletteColor(int index, const Json& onUsed) {
  Op op{{"op", "removePaletteColor"}, {"index", index}};
  if (!onUsed.is_null()) op["onUsed"] = onUsed;
  return host_.runOpRefusing(op);
}

// Highest index first, so that the earlier removals leave the later indices in place; a merge
// target moves down with each removal below it.
std::optional<Failure> PaletteActions::removePaletteColors(const std::vector<int>& indices,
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
  const OpResult result = applyOps(host_.editor(), ops);
  if (opOk(result)) host_.sync();
  return opRefused(result);
}

std::optional<Failure> PaletteActions::movePaletteColor(int from, int to) {
  return host_.runOpRefusing({{"op", "movePaletteColor"}, {"from", from}, {"to", to}});
}

std::optional<Failure> PaletteActions::importPalette(const std::vector<std::string>& colors,
                                                     const Json& names) {
  Op op{{"op", "importPalette"}, {"colors", colors}};
  if (!names.is_null()) op["names"] = names;
  return host_.runOpRefusing(op);
}

std::optional<Failure> PaletteActions::setPaletteColorName(int index, const Json& name) {
  return host_.runOpRefusing({{"op", "setPaletteColorName"}, {"index", index}, {"name", name}});
}

std::optional<Failure> PaletteActions::placePaletteColor(int index, const Json& cell) {
  return host_.runOpRefusing({{"op", "placePaletteColor"}, {"index", index}, {"cell", cell}});
}

std::optional<Failure> PaletteActions::placePaletteColors(
    const std::vector<std::pair<int, std::optional<PaletteCell>>>& moves) {
  std::vector<Op> ops;
  for (const auto& [index, cell] : moves) {
    Json at = cell ? Json{{"x", cell->x}, {"y", cell->y}} : Json(nullptr);
    ops.push_back(Op{{"op", "placePaletteColor"}, {"index", index}, {"cell", at}});
  }
  if (ops.empty()) return std::nullopt;
  const OpResult result = applyOps(host_.editor(), ops);
  if (opOk(result)) host_.sync();
  return opRefused(result);
}

std::optional<Failure> PaletteActions::sortPaletteColors(const std::vector<int>& indices,
                                                         const std::string& key) {
  return host_.runOpRefusing({{"op", "sortPaletteColors"}, {"indices", indices}, {"by", key}});
}

std::optional<Failure> PaletteActions::setPaletteGridCols(int cols) {
  return host_.runOpRefusing({{"op", "setPaletteGridCols"}, {"cols", cols}});
}

std::optional<Failure> PaletteActions::setPaletteGridRows(const Json& rows) {
  return host_.runOpRefusing({{"op", "setPaletteGridRows"}, {"rows", rows}});
}

long long PaletteActions::paletteUsage(int index) const {
  return indexUsage(doc(), index);
}

std::optional<EntityId> PaletteActions::addVariant() {
  const Palette& palette = doc().palette;
  Op op{{"op", "addVariant"}, {"name", freeName(variantsOf(palette), "variant-")}};
  if (palette.activeVariantId) op["from"] = *palette.activeVariantId;
  auto id = opAnsweredId(applyOp(host_.editor(), op), "variantId");
  if (!id) return std::nullopt;
  doc().palette.activeVariantId = *id;
  host_.editor().touch();
  host_.sync();
  return id;
}

std::optional<Failure> PaletteActions::renameVariant(const EntityId& variantId,
                                                     const std::string& name) {
  return host_.runOpRefusing({{"op", "setVariant"}, {"variantId", variantId}, {"name", name}});
}

std::optional<Failure> PaletteActions::deleteVariant(const EntityId& variantId) {
  return host_.runOpRefusing({{"op", "deleteVariant"}, {"variantId", variantId}});
}

void PaletteActions::setActiveVariant(const std::optional<EntityId>& variantId) {
  Palette& palette = doc().palette;
  std::optional<EntityId> next;
  if (variantId && findVariant(palette, *variantId)) next = variantId;
  if (next == palette.activeVariantId) return;
  palette.activeVariantId = next;
  host_.editor().touch();
  host_.sync();
}

std::optional<Failure> PaletteActions::setVariantColor(const EntityId& variantId, int index,
                                                       const Json& color) {
  return host_.runOpRefusing(
      {{"op", "setVariantColor"}, {"variantId", variantId}, {"index", index}, {"color", color}});
}

std::optional<EntityId> PaletteActions::addRamp(const std::vector<int>& indices) {
  const Op op{{"op", "addRamp"}, {"name", freeName(doc().ramps, "ramp-")}, {"indices", indices}};
  auto id = opAnsweredId(applyOp(host_.editor(), op), "rampId");
  if (!id) return std::nullopt;
  host_.tools().setActiveRampId(*id);
  host_.sync();
  return id;
}

std::optional<Failure> PaletteActions::renameRamp(const EntityId& rampId, const std::string& name) {
  return host_.runOpRefusing({{"op", "setRamp"}, {"rampId", rampId}, {"name", name}});
}

std::optional<Failure> PaletteActions::setRampCycle(const EntityId& rampId, const Json& cycle) {
  return host_.runOpRefusing({{"op", "setRampCycle"}, {"rampId", rampId}, {"cycle", cycle}});
}

void PaletteActions::deleteRamp(const EntityId& rampId) {
  if (!opOk(applyOp(host_.editor(), Op{{"op", "deleteRamp"}, {"rampId", rampId}}))) return;
  if (host_.tools().activeRampId() == rampId) host_.tools().setActiveRampId(std::nullopt);
  host_.sync();
}

GeneratedRamp PaletteActions::generatePaletteRamp(const std::vector<std::string>& colors,
                                                  bool makeRamp) {
  const std::size_t before = doc().palette.colors.size();
  const OpResult result = applyOp(host_.editor(), Op{{"op", "importPalette"}, {"colors", colors}});
  if (auto refusal = opRefused(result)) return {std::move(refusal), 0, std::nullopt};
  const Palette& palette = doc().palette;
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
  host_.sync();
  return answer;
}

}  // namespace zek
