// The document dialogs: canvas size, document settings, the autotile template and the
// terrain layer.
#include "controller/actions/canvas_actions.hpp"
#include "controller/actions/layer_actions.hpp"
#include "controller/roles/flow_document.hpp"
#include "core/util/json.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/dialogs/document_dialogs.hpp"
#include "shell/tabs/document_tabs.hpp"
#include "shell/tabs/tab_editors.hpp"
#include "ui/strings/error_localizer.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

Json metaJson(const DocumentMeta& meta) {
  Json json = Json::object();
  json["perspective"] = meta.perspective ? Json(*meta.perspective) : nullptr;
  json["role"] = meta.role ? Json(*meta.role) : nullptr;
  json["baseSize"] = meta.baseSize ? Json(static_cast<int>(*meta.baseSize)) : nullptr;
  return json;
}

}  // namespace

void DialogFlows::openCanvasSize() {
  const Document& doc = parts_.document.editor().doc();
  show(FlowDialog::CanvasSize, openCanvasSizeDialog(
                                   &window_, parts_.strings, {doc.width, doc.height},
                                   [this](PixelSize size) {
                                     close(FlowDialog::CanvasSize);
                                     auto resized =
                                         parts_.canvas.resizeCanvas(size.width, size.height);
                                     if (!resized) parts_.shell.showOpError(resized.failure());
                                   },
                                   closer(FlowDialog::CanvasSize)));
}

void DialogFlows::openDocSettings() {
  show(FlowDialog::DocSettings, openDocumentSettingsDialog(
                                    &window_, parts_.strings, parts_.document.docMeta(),
                                    [this](DocumentMeta meta) {
                                      close(FlowDialog::DocSettings);
                                      if (auto error = parts_.document.setDocMeta(metaJson(meta)))
                                        parts_.shell.showOpError(fail(*error));
                                    },
                                    closer(FlowDialog::DocSettings)));
}

void DialogFlows::openAutotileTemplate() {
  show(FlowDialog::AutotileTemplate,
       openAutotileTemplateDialog(
           &window_, parts_.strings,
           [this](int tile) {
             close(FlowDialog::AutotileTemplate);
             parts_.tabs.openTab(editorFromDocument(autotileTemplateDocument(tile)), std::nullopt);
           },
           closer(FlowDialog::AutotileTemplate)));
}

void DialogFlows::openTerrainLayer() {
  const FlowDocument& document = parts_.document;
  const TerrainDialogInputs inputs{document.editor().doc(), document.activeLayerId(),
                                   document.activeFrameId()};
  show(FlowDialog::TerrainLayer,
       openTerrainLayerDialog(
           &window_, parts_.strings, inputs,
           [this](TerrainRequest request) {
             close(FlowDialog::TerrainLayer);
             if (request.canvas) {
               auto resized =
                   parts_.canvas.resizeCanvas(request.canvas->width, request.canvas->height);
               if (!resized) return parts_.shell.showOpError(resized.failure());
             }
             if (auto error = parts_.layers.addTerrainLayer(request.terrain))
               parts_.shell.showNotice(strings::localizeTerrainError(*error, parts_.strings),
                                       NoticeKind::Error);
           },
           closer(FlowDialog::TerrainLayer)));
}

}  // namespace zek
