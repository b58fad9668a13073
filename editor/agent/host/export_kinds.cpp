// Single pictures: one frame as PNG, the animation as GIF, and one PNG per frame.
#include "agent/host/export_kinds.hpp"

#include "agent/router/agent_messages.hpp"
#include "core/export/export_names.hpp"
#include "core/export/slice_export.hpp"
#include "core/model/spans.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"
#include "formats/gif/gif_export.hpp"
#include "formats/image/image_codec.hpp"

namespace zek {
namespace {

std::optional<std::string> tagNameOf(const Json& params) {
  const std::string* tag = jsonText(jsonMember(params, "tagName"));
  return tag ? std::optional(*tag) : std::nullopt;
}

std::function<Result<Bytes>()> framePng(std::shared_ptr<const Document> doc, EntityId frame,
                                        int scale) {
  return [doc = std::move(doc), frame = std::move(frame), scale]() -> Result<Bytes> {
    return encodePng(renderFrameScaled(*doc, frame, scale));
  };
}

}  // namespace

Json exportTarget(const Json& params, const std::string& fallback) {
  const Json* to = jsonMember(params, "to");
  return to && !to->is_null() ? *to : Json(fallback);
}

Result<ExportPlan> planPngExport(const ExportRequest& r) {
  const Json* given = jsonMember(r.params, "frameId");
  std::string frame = given ? valueAsText(*given) : "undefined";
  if (!given && !r.doc->frames.empty()) frame = r.doc->frames.front().id;
  if ((given && !given->is_string()) || frameIndex(*r.doc, frame) < 0) {
    return fail(agentMessage(AgentMessage::UnknownFrame, {quotedText(frame)}));
  }
  ExportPlan plan;
  plan.files.push_back({exportTarget(r.params, r.stem + ".png"), framePng(r.doc, frame, r.scale)});
  return plan;
}

Result<ExportPlan> planGifExport(const ExportRequest& r) {
  ExportPlan plan;
  GifExportOptions options;
  options.frameIds = r.frameIds;
  options.scale = r.scale;
  plan.files.push_back({exportTarget(r.params, gifFileName(r.stem, tagNameOf(r.params))),
                        [doc = r.doc, options] { return encodeDocumentGif(*doc, options); }});
  plan.fields["frames"] = r.frameIds ? r.frameIds->size() : r.doc->frames.size();
  return plan;
}

Result<ExportPlan> planSequenceExport(const ExportRequest& r) {
  const Json* to = jsonMember(r.params, "to");
  const std::string folder = to && !to->is_null() ? valueAsText(*to) + "/" : std::string();
  ExportPlan plan;
  for (auto& file : sequenceFileNames(*r.doc, {r.frameIds, tagNameOf(r.params), r.stem})) {
    plan.files.push_back({Json(folder + file.filename), framePng(r.doc, file.frameId, r.scale)});
  }
  return plan;
}

}  // namespace zek
