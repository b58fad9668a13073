#include "agent/router/op_prep.hpp"

#include <array>
#include <string_view>

#include "agent/router/agent_messages.hpp"
#include "agent/router/agent_target.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_set_member.hpp"
#include "core/util/message_values.hpp"
#include "ops/op_table.hpp"

namespace zek {
namespace {

bool isOp(const Json& op, std::string_view name) {
  return isJsonText(jsonMember(op, "op"), name);
}

Json brushCells(const CustomBrush& brush) {
  auto cells = Json::array();
  for (const auto& cell : brush.cells) cells.push_back(cell ? Json(*cell) : Json());
  return cells;
}

}  // namespace

bool usesSelectionMask(const Json& op) {
  const Json* mask = jsonMember(op, "mask");
  return mask && mask->is_object() && isJsonTruthy(jsonMember(mask, "selection"));
}

std::optional<std::string> rejectBackgroundSelectionMask(const Json& op) {
  if (!usesSelectionMask(op)) return std::nullopt;
  return agentMessage(AgentMessage::BackgroundSelectionMask);
}

Json defaultPaletteReject(Json op) {
  if (!op.is_object() || op.contains("palette")) return op;
  // Every op with a palette policy takes "reject" when the agent gives none.
  const OpSpec* spec = opSpecOf(op);
  if (spec && spec->accepts("palette")) setJsonMember(op, "palette", "reject");
  return op;
}

Result<Json> resolveSelectionMask(Json op, AgentContext& context) {
  if (!usesSelectionMask(op)) return op;
  auto selection = context.selection();
  if (!selection || selection->points.empty()) {
    return fail(agentMessage(AgentMessage::NoGuiSelection));
  }
  auto points = Json::array();
  for (const auto& p : selection->points) points.push_back({{"x", p.x}, {"y", p.y}});
  op["mask"] = Json{{"points", std::move(points)}};
  return op;
}

Result<Json> resolvePatternBrush(Json op, AgentContext& context) {
  const Json* brush = jsonMember(op, "brush");
  if (!isOp(op, "drawStroke") || !isJsonText(jsonMember(brush, "kind"), "pattern")) {
    return op;
  }
  if (auto refused = memberTooLong(*brush, "brushId", kLongestId)) return *refused;
  const Json* brushId = jsonMember(brush, "brushId");
  const std::string* id = jsonText(brushId);
  const auto library = context.customBrushes();
  for (const auto& entry : library) {
    if (!id || entry.id != *id) continue;
    const Json* mode = jsonMember(brush, "mode");
    Json inline_brush{{"kind", "custom"},
                      {"w", entry.w},
                      {"h", entry.h},
                      {"cells", brushCells(entry)},
                      {"mode", mode && !mode->is_null() ? *mode : Json("colors")}};
    op["brush"] = std::move(inline_brush);
    return op;
  }
  return fail(agentMessage(AgentMessage::UnknownBrushId, {quotedText(valueAsText(brushId))}));
}

Result<Json> prepareAgentOp(Json op, AgentContext& context) {
  auto masked = resolveSelectionMask(defaultPaletteReject(std::move(op)), context);
  if (!masked) return masked;
  return resolvePatternBrush(std::move(masked).value(), context);
}

}  // namespace zek
