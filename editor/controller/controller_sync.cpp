#include <algorithm>
#include <utility>

#include "controller/actions/action_ops.hpp"
#include "controller/editor_controller.hpp"
#include "controller/view/build_document_view.hpp"
#include "controller/view/view_passes.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "ops/apply_op.hpp"

namespace zek {

void EditorController::sync() {
  const Document& doc = attached_.doc();
  if (doc.width != attachedSize_.width || doc.height != attachedSize_.height) {
    dropSizeBoundState();
    attachedSize_ = {doc.width, doc.height};
  }
  tools_.followDocument(doc);
  selection_.followFrame(attached_.frameId);
  viewRevision_ = editor().revision();
  restartPreviewLoops();
  dropViewForRebuild();
  publish(buildDocumentView(editor(), attached_.frameId, viewCache_));
}

// The build never reads the last view; letting go of it first (and the subscribers of what
// they hold of it) lets the cache draw a picture or composite again in the memory only that
// view held, instead of in fresh memory beside it.
void EditorController::dropViewForRebuild() {
  view_.reset();
  viewSubscribers_.letGo();
}

// Between two builds only the stroke wrote pixels in place; one recorded step since the last
// build is the stroke's own, so only its image needs a fresh picture, read where the step
// wrote.
void EditorController::syncAfterPixels(const EntityId& layerId, const EntityId& frameId) {
  const Document& doc = attached_.doc();
  const Cel* cel = getCel(doc, layerId, frameId);
  const bool sameSize = doc.width == attachedSize_.width && doc.height == attachedSize_.height;
  if (!cel || !sameSize || editor().revision() != viewRevision_ + 1) return sync();
  if (syncAfterStep()) return;
  const IdSet touched{cel->imageId};
  viewRevision_ = editor().revision();
  dropViewForRebuild();
  publish(buildDocumentView(editor(), attached_.frameId, viewCache_, &touched));
}

// After one history step or op that wrote cel pixels and nothing else, only those images are
// read again, and only where the step wrote. False (nothing done) when the change since the
// last build was anything else.
bool EditorController::syncAfterStep() {
  const Document& doc = attached_.doc();
  if (doc.width != attachedSize_.width || doc.height != attachedSize_.height || strokes_.open())
    return false;
  const auto areas = editor().pixelAreasSince(viewRevision_);
  if (!areas) return false;
  ImageChanges changed;
  for (const CelArea& area : *areas) {
    const Cel* cel = getCel(doc, area.layerId, area.frameId);
    if (!cel) return false;
    auto [it, added] = changed.try_emplace(cel->imageId, area.rect);
    if (!added) it->second = unionRect(it->second, area.rect);
  }
  tools_.followDocument(doc);
  viewRevision_ = editor().revision();
  restartPreviewLoops();
  dropViewForRebuild();
  publish(buildDocumentView(editor(), attached_.frameId, viewCache_, changed));
  return true;
}
void EditorController::publish(DocumentViewPtr next) {
  view_ = decorate(std::move(next));
  viewSubscribers_.notify(view_);
}

// Starts the cache over for another document; views built earlier keep what they computed
// but compute nothing more from the document they were built from.
void EditorController::resetViewCache() {
  if (viewCache_.composites) viewCache_.composites->doc = nullptr;
  viewCache_ = emptyViewCache();
}

// Only the active frame's composite, while the stroke is open, and only over the pixels the
// stroke changed since the last refresh (a terrain cell redraws the whole frame); the rest
// waits for the rebuild at the end of the stroke.
void EditorController::refreshStrokeComposite() {
  if (!strokes_.open() || !view_) return;
  const Document& doc = attached_.doc();
  const StrokeEngine::Pending pending = strokes_.takePending();
  const bool whole = pending.whole || !view_->compositePixels;
  if (!pending.region && !whole) return;
  auto next = std::make_shared<DocumentView>(*view_);
  const CompositePtr& before = view_->compositePixels;
  next->compositePixels = whole ? std::make_shared<Bytes>(viewComposite(doc, attached_.frameId))
                                : redrawnComposite(doc, attached_.frameId, before, *pending.region,
                                                   viewCache_.spareComposite);
  // The redrawn composite is the frame's as the document now stands: kept in the cache, the
  // next refresh and the rebuild at the end of the stroke start from it.
  auto stored = viewCache_.composites->byFrame.find(attached_.frameId);
  if (before && before == viewCache_.activeComposite &&
      stored != viewCache_.composites->byFrame.end() && stored->second == before) {
    stored->second = next->compositePixels;
    viewCache_.activeComposite = next->compositePixels;
  }
  publish(std::move(next));
}

void EditorController::syncPaletteColors() {
  paletteRefresh_.request();
}

// The fields a live colour edit changes, without touching the cache.
void EditorController::refreshPaletteColors() {
  if (!view_) return;
  const Document& doc = attached_.doc();
  const Palette& palette = doc.palette;
  auto next = std::make_shared<DocumentView>(*view_);
  next->compositePixels = std::make_shared<Bytes>(viewComposite(doc, attached_.frameId));
  next->palette = paletteTexts(effectiveColors(palette, activeVariant(palette)));
  next->paletteOverrides = paletteOverrideFlags(palette);
  next->variants = variantRows(palette);
  next->ramps = rampRows(doc);
  publish(std::move(next));
}

// Everything that holds positions of the canvas: after a resize it would write or show
// pixels at positions of the old size.
void EditorController::dropSizeBoundState() {
  selection_.dropForResize();
  transforms_.dropForResize();
  strokeRefresh_.cancel();
  strokes_.drop();
}

void EditorController::afterChange() {
  keepActiveValid();
  if (!syncAfterStep()) sync();
}

void EditorController::keepActiveValid() {
  const Document& doc = attached_.doc();
  if (!findLayer(doc, attached_.layerId))
    attached_.layerId = doc.layers.empty() ? EntityId() : doc.layers.back().id;
  bool frameFound = false;
  for (const auto& f : doc.frames) frameFound = frameFound || f.id == attached_.frameId;
  if (!frameFound) attached_.frameId = doc.frames.empty() ? EntityId() : doc.frames.back().id;
}

void EditorController::setActiveLayer(const EntityId& layerId) {
  if (!findLayer(attached_.doc(), layerId) || layerId == attached_.layerId) return;
  attached_.layerId = layerId;
  if (tools_.tile() && tileScope() != "all") republish();  // the rings follow the layer
}

std::optional<std::string> EditorController::runOpAndSync(const Op& op) {
  auto refused = runOpRefusing(op);
  if (!refused) return std::nullopt;
  return std::move(refused->message);
}

std::optional<Failure> EditorController::runOpRefusing(const Op& op) {
  const OpResult result = applyOp(editor(), op);
  if (opOk(result)) sync();
  return opRefused(result);
}

void EditorController::setActiveFrame(const EntityId& frameId) {
  const auto& frames = attached_.doc().frames;
  if (std::none_of(frames.begin(), frames.end(), [&](const Frame& f) { return f.id == frameId; }))
    return;
  attached_.frameId = frameId;
  sync();
}

void EditorController::activate(const EntityId& layerId, const EntityId& frameId) {
  attached_.layerId = layerId;
  attached_.frameId = frameId;
}

std::optional<std::string> EditorController::setDocMeta(const Json& meta) {
  const OpResult result = applyOp(editor(), Op{{"op", "setDocMeta"}, {"meta", meta}});
  if (auto error = opErrorText(result)) return error;
  const auto role = meta.find("role");
  const bool tileRole = role != meta.end() && role->is_string() && *role == "tile";
  if (tileRole && !attached_.doc().tile)
    applyOp(editor(), Op{{"op", "setTileMode"}, {"tile", "both"}});
  sync();  // the tile toggles follow the document
  return std::nullopt;
}

}  // namespace zek
