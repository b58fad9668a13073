#include "controller/editor_controller.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"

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
      firstEditor_(std::make_unique<DocumentEditor>(firstDocument(setup_))),
      viewCache_(emptyViewCache()),
      tools_(services.toolStore),
      strokes_({attached_, tools_, selection_, feedback_, *this}),
      strokeRefresh_(services.scheduler, [this] { refreshStrokeComposite(); }),
      paletteRefresh_(services.scheduler, [this] { refreshPaletteColors(); }) {
  attached_.editor = firstEditor_.get();
  const Document& doc = attached_.doc();
  attached_.layerId = doc.layers.empty() ? EntityId() : doc.layers.front().id;
  attached_.frameId = doc.frames.empty() ? EntityId() : doc.frames.front().id;
  tools_.followDocument(doc);
  attachedSize_ = {doc.width, doc.height};
  sync();
}

EditorController::~EditorController() {
  if (previewState_.cycleTimer) services_.scheduler.cancelTimer(*previewState_.cycleTimer);
  if (previewState_.waveTimer) services_.scheduler.cancelTimer(*previewState_.waveTimer);
  resetViewCache();
}

void EditorController::attachEditor(DocumentEditor& editor,
                                    const std::optional<CapturedDocView>& saved) {
  dropPreviews();
  foldMoveSession();
  attached_.editor = &editor;
  const Document& doc = editor.doc();
  if (saved && hasFrame(doc, saved->activeFrameId))
    attached_.frameId = saved->activeFrameId;
  else
    attached_.frameId = doc.frames.empty() ? EntityId() : doc.frames.front().id;
  if (saved && hasLayer(doc, saved->activeLayerId))
    attached_.layerId = saved->activeLayerId;
  else
    attached_.layerId = doc.layers.empty() ? EntityId() : doc.layers.back().id;
  resetViewCache();
  paletteRefresh_.cancel();
  strokeRefresh_.cancel();
  strokes_.drop();
  selection_.attach(saved ? saved->selection : std::nullopt);
  tools_.followDocument(doc);
  transforms_.close();
  tweens_.path.reset();
  tweens_.wave.reset();
  layers_.attach(doc);
  attachedSize_ = {doc.width, doc.height};  // another document's size is no size change
  sync();
}

CapturedDocView EditorController::captureDocView() const {
  return {attached_.layerId, attached_.frameId, selection_.selection()};
}

}  // namespace zek
