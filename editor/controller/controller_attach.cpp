#include "controller/editor_controller.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/model/new_document.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {

namespace {

Document firstDocument(const ControllerSetup& setup) {
  Document doc = newDocument(setup.width, setup.height);
  if (setup.initialColors) {
    for (const auto& text : *setup.initialColors) findOrAddColor(doc.palette, parseHexColor(text));
  }
  return doc;
}

bool hasFrame(const Document& doc, const EntityId& id) {
  for (const auto& f : doc.frames)
    if (f.id == id) return true;
  return false;
}

bool hasLayer(const Document& doc, const EntityId& id) {
  for (const auto& l : doc.layers)
    if (l.id == id) return true;
  return false;
}

}  // namespace

EditorController::EditorController(ControllerSetup setup, ControllerServices services)
    : setup_(std::move(setup)),
      services_(services),
      feedback_{setup_.onEditFeedback, setup_.onInkFeedback},
      toolOptions_(services.toolStore),
      firstEditor_(std::make_unique<DocumentEditor>(firstDocument(setup_))),
      editor_(firstEditor_.get()),
      viewCache_(emptyViewCache()),
      strokeRefresh_(services.scheduler, [this] { refreshStrokeComposite(); }),
      paletteRefresh_(services.scheduler, [this] { refreshPaletteColors(); }) {
  brushes_ = toolOptions_.loadToolBrushes();
  customBrushes_ = toolOptions_.loadCustomBrushes();
  inks_ = toolOptions_.loadInks();
  gradientOpts_ = toolOptions_.loadGradientOptions();
  moveScope_ = toolOptions_.loadMoveScope();
  pixelPerfect_ = toolOptions_.loadSwitch(kPixelPerfectKey, false);
  wandContiguous_ = toolOptions_.loadSwitch(kWandContiguousKey, true);
  wandSampleAllLayers_ = toolOptions_.loadSwitch(kWandSampleAllLayersKey, false);
  fillSampleAllLayers_ = toolOptions_.loadFillSampleAllLayers();

  const Document& doc = editor_->doc();
  activeLayerId_ = doc.layers.empty() ? EntityId() : doc.layers.front().id;
  activeFrameId_ = doc.frames.empty() ? EntityId() : doc.frames.front().id;
  symmetry_ = doc.symmetry;
  tile_ = doc.tile;
  attachedSize_ = {doc.width, doc.height};
  sync();
  if (services_.agentListener) services_.agentListener->mount(agentContext());
}

EditorController::~EditorController() {
  resetViewCache();
  if (services_.agentListener) services_.agentListener->unmount();
}

void EditorController::attachEditor(DocumentEditor& editor,
                                    const std::optional<CapturedDocView>& saved) {
  foldMoveSession();
  editor_ = &editor;
  const Document& doc = editor.doc();
  if (saved && hasFrame(doc, saved->activeFrameId))
    activeFrameId_ = saved->activeFrameId;
  else
    activeFrameId_ = doc.frames.empty() ? EntityId() : doc.frames.front().id;
  if (saved && hasLayer(doc, saved->activeLayerId))
    activeLayerId_ = saved->activeLayerId;
  else
    activeLayerId_ = doc.layers.empty() ? EntityId() : doc.layers.back().id;
  resetViewCache();
  paletteRefresh_.cancel();
  strokeRefresh_.cancel();
  stroke_.reset();
  selection_ = saved ? saved->selection : std::nullopt;
  if (selection_ && selection_->empty()) selection_.reset();
  symmetry_ = doc.symmetry;
  tile_ = doc.tile;
  floating_.reset();
  transform_.reset();
  layerCounter_ = static_cast<int>(doc.layers.size());
  attachedSize_ = {doc.width, doc.height};  // another document's size is no size change
  sync();
}

CapturedDocView EditorController::captureDocView() const {
  return {activeLayerId_, activeFrameId_, selection_};
}

nlohmann::ordered_json EditorController::serialize() const {
  return writeDocumentFile(editor_->doc());
}

}  // namespace zek
