// Exports of sheets and pieces: the sprite sheet with its JSON, the autotile sheet with its
// engine sidecar (or as a new tab), slices into a folder or one by one, and brush PNGs.
#include "controller/actions/slice_actions.hpp"
#include "controller/roles/flow_document.hpp"
#include "controller/tools/tool_settings.hpp"
#include "core/export/autotile_sheet.hpp"
#include "core/export/sprite_sheet.hpp"
#include "core/util/version.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/dialogs/export_dialogs.hpp"
#include "shell/tabs/document_tabs.hpp"
#include "shell/tabs/tab_editors.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/strings/error_localizer.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

// A brush's cells (colour texts, empty cells transparent) as RGBA.
Bytes brushRgba(const CustomBrush& brush) {
  Bytes rgba(static_cast<std::size_t>(brush.w) * brush.h * 4, 0);
  for (std::size_t i = 0; i < brush.cells.size() && i * 4 + 3 < rgba.size(); ++i) {
    if (!brush.cells[i]) continue;
    const std::string& c = *brush.cells[i];
    if (c.size() < 7 || c[0] != '#') continue;
    for (int k = 0; k < 4; ++k) {
      const std::size_t at = 1 + 2 * static_cast<std::size_t>(k);
      rgba[i * 4 + k] = at + 1 < c.size()
                            ? static_cast<std::uint8_t>(std::stoi(c.substr(at, 2), nullptr, 16))
                            : 255;
    }
  }
  return rgba;
}

}  // namespace

void DialogFlows::openSpriteSheetExport() {
  const ExportDialogInputs inputs{exportSnapshot(), baseName(), parts_.document.activeFrameId()};
  show(FlowDialog::SpriteSheet,
       openSpriteSheetDialog(
           &window_, parts_.strings, inputs, [this](SheetPlan plan) { runSpriteSheet(plan); },
           closer(FlowDialog::SpriteSheet)));
}

void DialogFlows::runSpriteSheet(const SheetPlan& plan) {
  close(FlowDialog::SpriteSheet);
  const auto doc = exportSnapshot();
  auto skipped = std::make_shared<std::vector<std::string>>();
  SpriteSheetOptions options = plan.options;
  options.appVersion = std::string(appVersion());
  SheetBuilder build = [this, doc, options,
                        skipped](const std::string& fileName) -> std::optional<SheetBuild> {
    SpriteSheetOptions named = options;
    named.imageFileName = fileName;
    auto sheet = renderSpriteSheet(*doc, named);
    if (!sheet) {
      log_("Failed to export sprite sheet: " + sheet.error());
      return std::nullopt;
    }
    *skipped = sheet->skippedSlices;
    return SheetBuild{std::move(sheet->image.rgba),
                      sheet->image.width,
                      sheet->image.height,
                      std::move(sheet->json),
                      {}};
  };
  parts_.files.exportSpriteSheet(
      std::move(build), {baseName() + ".png", plan.writeJson},
      [this, alive = alive_, skipped](FileOutcome<std::string> outcome) {
        if (!*alive) return;
        if (outcome.isFailed())
          return parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"),
                                         NoticeKind::Error);
        if (!outcome.isDone()) return;
        const auto& strings = parts_.strings;
        parts_.shell.showNotice(
            skipped->empty()
                ? strings.format("notice.spriteSheetExported", {*outcome.value})
                : strings.format("notice.spriteSheetExportedSkipped", {*outcome.value, *skipped}));
      });
}

void DialogFlows::openAutotileExport() {
  const ExportDialogInputs inputs{exportSnapshot(), baseName(), parts_.document.activeFrameId()};
  show(FlowDialog::AutotileExport, openAutotileExportDialog(
                                       &window_, parts_.strings, inputs,
                                       [this](AutotileChoices choices) { runAutotile(choices); },
                                       closer(FlowDialog::AutotileExport)));
}

void DialogFlows::runAutotile(const AutotileChoices& choices) {
  close(FlowDialog::AutotileExport);
  const auto doc = exportSnapshot();
  AutotileOptions options{
      choices.sliceId,          parts_.document.activeFrameId(), choices.spacing, choices.scale, "",
      std::string(appVersion())};
  if (choices.dest == "tab") {
    // The renderer refuses a sheet it cannot lay out; that ends in a notice, not a throw.
    auto sheet = renderAutotileSheet(*doc, options);
    auto editor = sheet ? editorFromIndexedPixels(sheet->indices, int(sheet->width),
                                                  int(sheet->height), doc->palette)
                        : nullptr;
    if (!editor) {
      log_("Failed to export autotile sheet: " +
           (sheet ? std::string("bad sheet") : sheet.error()));
      return parts_.shell.showNotice(
          strings::localizeAutotileError(sheet ? Failure{} : sheet.failure(), parts_.strings),
          NoticeKind::Error);
    }
    parts_.tabs.openTab(std::move(editor), std::nullopt);
    return;
  }
  const auto sidecar = autotileSidecar(choices.dest);
  const std::string base = baseName();
  SheetBuilder build = [this, doc, options, sidecar,
                        base](const std::string& fileName) -> std::optional<SheetBuild> {
    AutotileOptions named = options;
    named.imageFileName = fileName;
    auto sheet = renderAutotileSheet(*doc, named);
    if (!sheet) {
      log_("Failed to export sprite sheet: " + sheet.error());
      return std::nullopt;
    }
    SheetBuild out{sheet->rgba, int(sheet->width), int(sheet->height), sheet->json, {}};
    if (sidecar) {
      const SidecarOptions side{fileName, base, autotileTerrainColor(*sheet, doc->palette)};
      auto text = *sidecar == ".tres" ? buildGodotTileSet(sheet->json, side)
                                      : buildTiledTileset(sheet->json, side);
      if (!text) {
        log_("Failed to export sprite sheet: " + text.error());
        return std::nullopt;
      }
      out.extras.push_back({*sidecar, std::move(*text)});
    }
    return out;
  };
  parts_.files.exportSpriteSheet(
      std::move(build), {base + "-autotile.png", !sidecar},
      [this, alive = alive_, sidecar](FileOutcome<std::string> outcome) {
        if (!*alive) return;
        if (outcome.isFailed())
          return parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"),
                                         NoticeKind::Error);
        if (!outcome.isDone()) return;
        const std::string& name = *outcome.value;
        parts_.shell.showNotice(
            sidecar ? parts_.strings.format("notice.autotileExportedGodot",
                                            {name, replacePngEnding(name, *sidecar)})
                    : parts_.strings.format("notice.autotileExported", {name}));
      });
}

void DialogFlows::openSliceExport() {
  SlicePictures plan;
  parts_.document.readSettled([&] { plan = parts_.slices.exportSlicePixels(1); });
  SliceExportInputs inputs{plan.plan.skipped, plan.plan.collision,
                           static_cast<int>(plan.plan.items.size()), sliceScale_};
  show(FlowDialog::SliceExport,
       openSliceExportDialog(
           &window_, parts_.strings, inputs, [this](int scale) { sliceScale_ = scale; },
           [this] { exportSlicesAtScale(); }, closer(FlowDialog::SliceExport)));
}

void DialogFlows::exportSlicesAtScale() {
  // Read settled, so that pixels a move has lifted are in the pictures.
  SlicePictures plan;
  parts_.document.readSettled([&] { plan = parts_.slices.exportSlicePixels(sliceScale_); });
  close(FlowDialog::SliceExport);
  const auto& strings = parts_.strings;
  if (plan.plan.collision)
    return parts_.shell.showNotice(
        strings.format("notice.sliceExportCollision", {*plan.plan.collision}), NoticeKind::Error);
  if (plan.files.empty()) return parts_.shell.showNotice(strings.text("slice.noExportTargets"));
  std::vector<SliceFile> files;
  for (auto& picture : plan.files)
    files.push_back(
        {std::move(picture.filename), std::move(picture.rgba), picture.width, picture.height});
  parts_.files.exportSlicesToFolder(
      std::move(files),
      [this, alive = alive_, skipped = plan.plan.skipped](FileOutcome<int> outcome) {
        if (!*alive) return;
        if (outcome.isFailed())
          return parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"),
                                         NoticeKind::Error);
        if (!outcome.isDone()) return;
        parts_.shell.showNotice(
            skipped.empty()
                ? parts_.strings.format("notice.sliceExported", {*outcome.value})
                : parts_.strings.format("notice.sliceExportSkipped", {*outcome.value, skipped}));
      });
}

void DialogFlows::exportOneSlice(const std::string& sliceId) {
  std::optional<ExportPicture> picture;
  parts_.document.readSettled(
      [&] { picture = parts_.slices.exportOneSlicePixels(sliceId, sliceScale_); });
  if (!picture) return parts_.shell.showNotice(parts_.strings.text("slice.offCanvas"));
  parts_.files.exportSlicePng(
      {picture->filename, std::move(picture->rgba), picture->width, picture->height},
      [this, alive = alive_](FileOutcome<std::string> outcome) {
        if (!*alive) return;
        if (outcome.isDone())
          parts_.shell.showNotice(parts_.strings.format("notice.sliceExported", {1}));
        if (outcome.isFailed())
          parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"), NoticeKind::Error);
      });
}

void DialogFlows::createSlice() {
  if (!parts_.slices.selectionBounds())
    return parts_.shell.showNotice(parts_.strings.text("slice.noSelection"));
  if (parts_.slices.addSliceFromSelection()) parts_.settings.setSetting("slice.overlay", true);
}

void DialogFlows::exportBrushPng(const std::string& brushId) {
  for (const CustomBrush& brush : parts_.tools.customBrushes()) {
    if (brush.id != brushId) continue;
    parts_.files.exportBrushPng(brush.name, brushRgba(brush), brush.w, brush.h,
                                [this, alive = alive_](FileOutcome<std::string> outcome) {
                                  if (*alive) exported(outcome);
                                });
    return;
  }
}

void DialogFlows::importBrushPng() {
  parts_.files.openBrushPng([this, alive = alive_](FileOutcome<NamedImage> outcome) {
    if (!*alive || !outcome.isDone()) return;
    const NamedImage& image = *outcome.value;
    const ActionResult result = parts_.tools.importCustomBrush(
        image.name, image.image.width, image.image.height, image.image.rgba);
    if (result == ActionResult::Ok) return;
    parts_.shell.showNotice(parts_.strings.text(
        result == ActionResult::TooLarge ? "notice.brushTooLarge" : "notice.brushEmpty"));
  });
}

}  // namespace zek
