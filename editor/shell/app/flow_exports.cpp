// Exports of the whole document: PNG, colour variants, GIF (through the colour-cycle
// question, encoded off the UI thread), Aseprite, PSD (through the frame question) and the
// PNG or GIF sequence. Every export ends in a notice, of success or of failure; a cancelled
// dialog ends silently.
#include <unordered_map>

#include "controller/actions/slice_actions.hpp"
#include "controller/roles/flow_document.hpp"
#include "core/animation/color_cycling.hpp"
#include "core/export/export_names.hpp"
#include "core/export/slice_export.hpp"
#include "core/util/json.hpp"
#include "formats/gif/gif_export.hpp"
#include "formats/registry/document_formats.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "shell/dialogs/export_dialogs.hpp"
#include "shell/tabs/document_tabs.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

constexpr int kCycleCapFrames = 4096;
constexpr int kManyCycleFrames = 256;

std::vector<SliceFile> sliceFiles(std::vector<ExportPicture> pictures) {
  std::vector<SliceFile> files;
  for (auto& picture : pictures)
    files.push_back(
        {std::move(picture.filename), std::move(picture.rgba), picture.width, picture.height});
  return files;
}

// The export's file name for the tab: its base name with the format's first extension
// (ball.psd for ball.zek).
std::string namedAfter(const std::string& baseName, const std::string& formatId) {
  return baseName + "." + findDocumentFormat(formatId)->saveExtensions.front();
}

}  // namespace

std::string DialogFlows::baseName() const {
  return exportBaseName(parts_.tabs.activeTab().title);
}

// The export document with cel buffers of its own: strokes write into the shared buffers in
// place, and the copy may be read on the worker thread.
std::shared_ptr<const Document> DialogFlows::exportSnapshot() const {
  auto doc = std::make_shared<Document>();
  parts_.document.readSettled([&] { *doc = parts_.slices.exportDoc(); });
  std::unordered_map<const Bytes*, IndexBuffer> copies;
  for (auto& [key, cel] : doc->cels) {
    if (!cel.pixels) continue;
    IndexBuffer& copy = copies[cel.pixels.get()];
    if (!copy) copy = std::make_shared<Bytes>(*cel.pixels);
    cel.pixels = copy;
  }
  return doc;
}

void DialogFlows::exported(const FileOutcome<std::string>& outcome) {
  if (outcome.isDone())
    parts_.shell.showNotice(
        parts_.strings.format("notice.spriteSheetExported", {pathFileName(*outcome.value)}));
  else if (outcome.isFailed())
    parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"), NoticeKind::Error);
}

void DialogFlows::exportPng() {
  parts_.files.exportPng(namedAfter(baseName(), "image"),
                         [this, alive = alive_](FileOutcome<std::string> outcome) {
                           if (*alive) exported(outcome);
                         });
}

void DialogFlows::exportVariants() {
  VariantPictures pictures = parts_.slices.exportVariantPixels(baseName());
  if (pictures.collision)
    return parts_.shell.showNotice(
        parts_.strings.format("notice.variantExportCollision", {*pictures.collision}),
        NoticeKind::Error);
  parts_.files.exportSlicesToFolder(
      sliceFiles(std::move(pictures.files)), [this, alive = alive_](FileOutcome<int> outcome) {
        if (!*alive) return;
        if (outcome.isDone())
          parts_.shell.showNotice(
              parts_.strings.format("notice.variantExported", {*outcome.value}));
        if (outcome.isFailed())
          parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"), NoticeKind::Error);
      });
}

void DialogFlows::exportGif() {
  const auto doc = exportSnapshot();
  const auto plan = hasCyclingRamps(*doc) ? planCycleBake(*doc) : std::nullopt;
  if (!plan) return encodeGif(false);
  Wording t(parts_.strings);
  const int frames = static_cast<int>(plan->frames.size());
  const QString body = t.made([capped = plan->capped, frames,
                               seconds = plan->totalMs / 1000.0](const strings::StringTable& s) {
    std::string body = capped ? s.format("dialog.gifCycle.capped", {kCycleCapFrames})
                              : s.format("dialog.gifCycle.body", {frames, seconds});
    if (!capped && frames >= kManyCycleFrames) body += '\n' + s.text("dialog.gifCycle.warnMany");
    return qtext(body);
  });
  const auto then = [this](bool bake) {
    return [this, bake] {
      close(FlowDialog::GifCycle);
      encodeGif(bake);
    };
  };
  std::vector<ConfirmAction> actions;
  if (!plan->capped)
    actions.push_back({t("dialog.gifCycle.bake"), ActionKind::Primary, false, then(true)});
  actions.push_back({t("dialog.gifCycle.plain"), ActionKind::Default, false, then(false)});
  actions.push_back(
      {t("dialog.common.cancel"), ActionKind::Default, true, closer(FlowDialog::GifCycle)});
  auto* question = new ConfirmDialog(&window_, t("dialog.gifCycle.title"), body, std::move(actions),
                                     FooterLayout::Stack);
  question->onDismiss = closer(FlowDialog::GifCycle);
  t.keep(question);
  show(FlowDialog::GifCycle, question);
}

void DialogFlows::encodeGif(bool bake) {
  const auto doc = exportSnapshot();
  tasks_.run<Result<Bytes>>(
      text("menu.file.exportGif"), text("dialog.common.cancel"),
      [doc, bake] {
        GifExportOptions options;
        options.bakeCycles = bake;
        return encodeDocumentGif(*doc, options);
      },
      [this, bake](Result<Bytes> bytes) {
        preparedGif_ = std::move(bytes);
        parts_.files.exportGif(bake, gifFileName(baseName(), std::nullopt),
                               [this, alive = alive_](FileOutcome<std::string> outcome) {
                                 if (*alive) exported(outcome);
                               });
        preparedGif_.reset();
      });
}

void DialogFlows::exportAse() {
  parts_.files.exportDocument("aseprite", *exportSnapshot(), {}, namedAfter(baseName(), "aseprite"),
                              [this, alive = alive_](FileOutcome<std::string> outcome) {
                                if (*alive) exported(outcome);
                              });
}

void DialogFlows::exportPsd() {
  const auto doc = exportSnapshot();
  const auto run = [this, doc, name = namedAfter(baseName(), "psd")](Json options) {
    close(FlowDialog::PsdExport);
    parts_.files.exportDocument("psd", *doc, std::move(options), name,
                                [this, alive = alive_](FileOutcome<std::string> outcome) {
                                  if (*alive) exported(outcome);
                                });
  };
  if (doc->frames.size() <= 1) return run(Json::object());
  const EntityId active = parts_.document.activeFrameId();
  int number = 1;
  for (std::size_t i = 0; i < doc->frames.size(); ++i)
    if (doc->frames[i].id == active) number = static_cast<int>(i) + 1;
  Wording t(parts_.strings);
  auto* question = new ConfirmDialog(
      &window_, t("dialog.psdExport.title"),
      t.format("dialog.psdExport.body", {doc->frames.size()}),
      {{t("dialog.psdExport.animation"), ActionKind::Primary, false,
        [run, active] {
          run({{"frameId", active}, {"frames", "animation"}});
        }},
       {t.format("dialog.psdExport.current", {number}), ActionKind::Default, false,
        [run, active] {
          run({{"frameId", active}, {"frames", "current"}});
        }},
       {t("dialog.psdExport.allFrames"), ActionKind::Default, false,
        [run] {
          run({{"frames", "groups"}});
        }},
       {t("dialog.common.cancel"), ActionKind::Default, true, closer(FlowDialog::PsdExport)}},
      FooterLayout::Stack);
  question->onDismiss = closer(FlowDialog::PsdExport);
  t.keep(question);
  show(FlowDialog::PsdExport, question);
}

void DialogFlows::openSequenceExport() {
  const ExportDialogInputs inputs{exportSnapshot(), baseName(), parts_.document.activeFrameId()};
  show(FlowDialog::Sequence, openSequenceExportDialog(
                                 &window_, parts_.strings, inputs,
                                 [this](SequenceChoices choices) { runSequence(choices); },
                                 closer(FlowDialog::Sequence)));
}

void DialogFlows::runSequence(const SequenceChoices& choices) {
  close(FlowDialog::Sequence);
  const auto doc = exportSnapshot();
  const auto frameIds = rangeFrameIds(*doc, choices.tagId);
  const auto tagName = rangeTagName(*doc, choices.tagId);
  const std::string base = baseName();
  if (choices.format == "gif") {
    const std::string name = gifFileName(base, tagName);
    return tasks_.run<Result<Bytes>>(
        text("menu.file.exportSequence"), text("dialog.common.cancel"),
        [doc, frameIds, scale = choices.scale] {
          GifExportOptions options;
          options.frameIds = frameIds;
          options.scale = scale;
          return encodeDocumentGif(*doc, options);
        },
        [this, name](Result<Bytes> bytes) {
          if (!bytes) {
            log_("Failed to export GIF: " + bytes.error());
            return parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"),
                                           NoticeKind::Error);
          }
          parts_.files.exportTimelapseVideo(
              std::move(*bytes), "gif", name,
              [this, alive = alive_, name](FileOutcome<std::string> outcome) {
                if (!*alive) return;
                if (outcome.isDone())
                  parts_.shell.showNotice(parts_.strings.format("notice.sequenceGifExported",
                                                                {pathFileName(*outcome.value)}));
                if (outcome.isFailed())
                  parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"),
                                          NoticeKind::Error);
              });
        });
  }
  std::vector<SliceFile> files;
  for (const auto& entry : sequenceFileNames(*doc, {frameIds, tagName, base})) {
    RgbaImage image = renderFrameScaled(*doc, entry.frameId, choices.scale);
    files.push_back({entry.filename, std::move(image.rgba), image.width, image.height});
  }
  parts_.files.exportSlicesToFolder(std::move(files), [this,
                                                       alive = alive_](FileOutcome<int> outcome) {
    if (!*alive) return;
    if (outcome.isDone())
      parts_.shell.showNotice(parts_.strings.format("notice.sequenceExported", {*outcome.value}));
    if (outcome.isFailed())
      parts_.shell.showNotice(parts_.strings.text("notice.fileSaveFailed"), NoticeKind::Error);
  });
}

}  // namespace zek
