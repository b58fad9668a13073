// The checks every export shares, then the plan of its kind (export_kinds.cpp).
#include <array>

#include "agent/host/export_kinds.hpp"
#include "agent/host/host_lookup.hpp"
#include "agent/router/agent_messages.hpp"
#include "core/composite/variant_view.hpp"
#include "core/export/export_choices.hpp"
#include "core/model/spans.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"

namespace zek {
namespace {

using M = AgentMessage;

using PlanKind = Result<ExportPlan> (*)(const ExportRequest&);

constexpr std::array<std::pair<std::string_view, PlanKind>, 5> kKinds{{
    {"png", planPngExport},
    {"gif", planGifExport},
    {"sequence", planSequenceExport},
    {"spritesheet", planSpriteSheetExport},
    {"autotile", planAutotileExport},
}};

PlanKind findKind(const Json* kind) {
  if (!kind || !kind->is_string()) return nullptr;
  for (const auto& [name, plan] : kKinds) {
    if (name == kind->get_ref<const std::string&>()) return plan;
  }
  return nullptr;
}

Result<int> scaleOf(const Json& params) {
  const Json* scale = jsonMember(params, "scale");
  if (!scale) return 1;
  if (!isFiniteNumber(scale) || !isOneOf(exportScales, scale->get<double>())) {
    return fail(agentMessage(M::BadScale));
  }
  return static_cast<int>(scale->get<double>());
}

Result<std::optional<std::vector<EntityId>>> frameIdsOf(const Document& doc, const Json& params) {
  const Json* ids = jsonMember(params, "frameIds");
  if (!ids) return std::optional<std::vector<EntityId>>();
  if (!ids->is_array()) return fail(agentMessage(M::FrameIdsNotList));
  std::vector<EntityId> list;
  for (const Json& id : *ids) {
    if (!id.is_string() || frameIndex(doc, id.get<std::string>()) < 0) {
      return fail(agentMessage(M::UnknownFrame, {quotedText(valueAsText(id))}));
    }
    list.push_back(id.get<std::string>());
  }
  return std::optional(std::move(list));
}

}  // namespace

void exportHostFile(const DocumentHostApi& api, const HostTab& tab, const Json& params,
                    AgentDone done) {
  const Json* kind = jsonMember(params, "kind");
  PlanKind plan = findKind(kind);
  if (!plan) return done(fail(agentMessage(M::UnknownKind, {quotedText(valueAsText(kind))})));
  auto doc = std::make_shared<const Document>(
      withPaletteVariant(tab.editor->doc(), VariantSelector::active()));
  auto scale = scaleOf(params);
  if (!scale) return done(fail(scale.error()));
  auto frameIds = frameIdsOf(*doc, params);
  if (!frameIds) return done(fail(frameIds.error()));
  const ExportRequest request{
      doc, params, *tab.filePath, exportStem(*tab.filePath), *scale, std::move(*frameIds)};
  auto planned = plan(request);
  if (!planned) return done(fail(planned.error()));
  writeExportPlan(api, *tab.filePath, std::move(*planned), std::move(done));
}

}  // namespace zek
