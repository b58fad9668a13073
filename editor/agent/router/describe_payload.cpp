#include "agent/router/describe_payload.hpp"

#include "agent/describe_context.hpp"
#include "core/util/json.hpp"
#include "core/util/json_set_member.hpp"
#include "ops/describe.hpp"

namespace zek {
namespace {

Json rectJson(const Rect& r) {
  return {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
}

Json selectionJson(AgentContext& c, bool active) {
  if (!active) return nullptr;
  auto selection = c.selection();
  if (!selection) return nullptr;
  auto points = Json::array();
  for (const auto& p : selection->points) points.push_back({{"x", p.x}, {"y", p.y}});
  return {{"count", selection->points.size()},
          {"bounds", rectJson(selection->bounds)},
          {"points", std::move(points)}};
}

Json brushesJson(AgentContext& c) {
  auto list = Json::array();
  for (const auto& b : c.customBrushes()) {
    list.push_back({{"id", b.id}, {"name", b.name}, {"w", b.w}, {"h", b.h}});
  }
  return list;
}

ActiveIds activeIds(AgentContext& c, const DescribeRequest& request) {
  if (request.active) return c.activeIds();
  const Document& doc = request.editor.doc();
  return {doc.layers.empty() ? EntityId() : doc.layers.front().id,
          doc.frames.empty() ? EntityId() : doc.frames.front().id};
}

const DescribedTab* matchingTab(const DescribeContext& context, const Json* documentId) {
  for (const auto& tab : context.tabs) {
    if (documentId ? (documentId->is_string() && *documentId == tab.id) : tab.active) return &tab;
  }
  return nullptr;
}

}  // namespace

DescribedPayload buildDescribePayload(AgentContext& c, const DescribeRequest& request) {
  DescribedPayload out;
  out.payload =
      describeDocument(request.editor.doc(), request.layersAsText ? &out.layersText : nullptr);
  Json& payload = out.payload;
  const ActiveIds ids = activeIds(c, request);
  setJsonMember(payload, "activeLayerId", ids.layerId);
  setJsonMember(payload, "activeFrameId", ids.frameId);
  setJsonMember(payload, "selection", selectionJson(c, request.active));
  setJsonMember(payload, "brushes", brushesJson(c));
  const ActiveColors colors = c.colors();
  setJsonMember(payload, "activeColor", {{"fg", colors.fg}, {"bg", colors.bg}});

  auto context = c.describeContext();
  if (!context) return out;
  const DescribedTab* tab = matchingTab(*context, request.documentId);
  setJsonMember(payload, "document", tab ? describedDocument(*tab) : describedDocument(*context));
  if (tab) setJsonMember(payload, "documentId", tab->id);
  setJsonMember(payload, "tabs", describedTabs(*context));
  setJsonMember(payload, "reference", context->reference);
  out.anchor = tab && tab->path ? tab->path : context->documentPath;
  return out;
}

}  // namespace zek
