// Sheets: the sprite sheet with its JSON data, and the autotile sheet with its JSON data and
// the Godot and Tiled tileset files. Each is drawn once, after its target passed the guard.
#include "agent/capture/agent_capture.hpp"
#include "agent/host/export_kinds.hpp"
#include "agent/host/export_target.hpp"
#include "agent/router/agent_messages.hpp"
#include "core/export/autotile_sheet.hpp"
#include "core/export/export_choices.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_write.hpp"
#include "core/util/message_values.hpp"
#include "core/util/version.hpp"
#include "formats/image/image_codec.hpp"

namespace zek {
namespace {

using M = AgentMessage;

// The sheet's target: a text ending in ".png" that passes the guard.
Result<std::string> sheetTarget(const ExportRequest& r, const std::string& fallback, M notPng) {
  const Json target = exportTarget(r.params, fallback);
  if (target.is_string() && !target.get_ref<const std::string&>().ends_with(".png")) {
    return fail(agentMessage(notPng));
  }
  auto checked = checkExportTarget(r.documentPath, target);
  if (!checked) return fail(checked.error());
  return target.get<std::string>();
}

// The target with its ".png" ending replaced.
Json beside(const std::string& target, const char* extension) {
  return Json(target.substr(0, target.size() - 4) + extension);
}

std::string lastSegment(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// Unless `writeJson` is false.
bool writesJson(const Json& params) {
  const Json* write = jsonMember(params, "writeJson");
  return !(write && write->is_boolean() && !write->get<bool>());
}

std::function<Result<Bytes>()> ready(Bytes bytes) {
  return [bytes = std::move(bytes)]() -> Result<Bytes> { return bytes; };
}

}  // namespace

Result<ExportPlan> planSpriteSheetExport(const ExportRequest& r) {
  auto target = sheetTarget(r, r.stem + ".png", M::SheetNotPng);
  if (!target) return fail(target.error());
  const Json* sheet = jsonMember(r.params, "sheet");
  if (sheet && !sheet->is_object()) {
    return fail(agentMessage(M::SheetParamType,
                             {"sheet", "an object", quotedText(valueAsJsonText(*sheet))}));
  }
  if (auto refused = sheet ? sheetParamsRefusal(*sheet, "sheet.") : std::nullopt) {
    return fail(*refused);
  }
  SpriteSheetOptions options = agentSheetOptions(sheet ? *sheet : Json::object());
  options.frameIds = r.frameIds;
  options.scale = r.scale;
  options.imageFileName = lastSegment(*target);
  options.appVersion = std::string(appVersion());
  if (layoutSpriteSheet(*r.doc, options).cells == 0) return fail(agentMessage(M::NoFrames));
  auto drawn = renderSpriteSheet(*r.doc, options);
  if (!drawn) return fail(drawn.error());
  auto png = encodePng(drawn->image);
  if (!png) return fail(png.error());
  ExportPlan plan;
  plan.files.push_back({Json(*target), ready(std::move(*png))});
  if (writesJson(r.params)) {
    plan.files.push_back({beside(*target, ".json"), ready(textBytes(dumpJson(drawn->json, 2)))});
  }
  plan.fields = {{"width", drawn->layout.width},
                 {"height", drawn->layout.height},
                 {"frames", drawn->layout.frames}};
  return plan;
}

namespace {

// No source or "document": the canvas; else the slice with that id, else the one with that
// name, else the text itself as an id (which the renderer refuses).
std::optional<EntityId> autotileSource(const Document& doc, const Json& params) {
  const Json* source = jsonMember(params, "source");
  if (!source || isJsonText(source, "document")) return std::nullopt;
  const std::string text = valueAsText(*source);
  for (const Slice& slice : doc.slices) {
    if (slice.id == text) return slice.id;
  }
  for (const Slice& slice : doc.slices) {
    if (slice.name == text) return slice.id;
  }
  return text;
}

std::function<Result<Bytes>()> sidecar(Result<std::string> text) {
  return [text = std::move(text)]() -> Result<Bytes> {
    if (!text) return fail(text.error());
    return textBytes(*text);
  };
}

}  // namespace

Result<ExportPlan> planAutotileExport(const ExportRequest& r) {
  auto target = sheetTarget(r, r.stem + "-autotile.png", M::AutotileNotPng);
  if (!target) return fail(target.error());
  AutotileOptions options;
  options.sliceId = autotileSource(*r.doc, r.params);
  if (const Json* frame = jsonMember(r.params, "frameId")) options.frameId = valueAsText(*frame);
  if (const Json* spacing = jsonMember(r.params, "spacing")) {
    if (!isFiniteNumber(spacing) || !isOneOf(sheetSpacings, spacing->get<double>())) {
      return fail(agentMessage(M::BadSpacing));
    }
    options.spacing = static_cast<int>(spacing->get<double>());
  }
  options.scale = r.scale;
  options.imageFileName = lastSegment(*target);
  options.appVersion = std::string(appVersion());
  auto sheet = renderAutotileSheet(*r.doc, options);
  if (!sheet) return fail(sheet.error());
  auto png =
      encodePng(sheet->rgba, static_cast<int>(sheet->width), static_cast<int>(sheet->height));
  if (!png) return fail(png.error());
  ExportPlan plan;
  plan.files.push_back({Json(*target), ready(std::move(*png))});
  if (writesJson(r.params)) {
    plan.files.push_back({beside(*target, ".json"), ready(textBytes(dumpJson(sheet->json, 2)))});
  }
  const std::string* terrain = jsonText(jsonMember(r.params, "terrainName"));
  const SidecarOptions sidecarOptions{options.imageFileName, terrain ? *terrain : r.stem,
                                      autotileTerrainColor(*sheet, r.doc->palette)};
  if (isJsonTrue(jsonMember(r.params, "godot"))) {
    plan.files.push_back(
        {beside(*target, ".tres"), sidecar(buildGodotTileSet(sheet->json, sidecarOptions))});
  }
  if (isJsonTrue(jsonMember(r.params, "tiled"))) {
    plan.files.push_back(
        {beside(*target, ".tsx"), sidecar(buildTiledTileset(sheet->json, sidecarOptions))});
  }
  const Json* tiles = jsonMember(jsonMember(jsonMember(sheet->json, "meta"), "autotile"), "tiles");
  plan.fields = {{"width", sheet->width},
                 {"height", sheet->height},
                 {"tile", sheet->tile},
                 {"tiles", tiles && tiles->is_array() ? tiles->size() : 0}};
  return plan;
}

}  // namespace zek
