#include <utility>

#include "controller/editor_controller.hpp"
#include "controller/view/build_document_view.hpp"
#include "controller/view/view_passes.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"

namespace zek {

void EditorController::sync() {
  const Document& doc = editor_->doc();
  if (doc.width != attachedSize_.width || doc.height != attachedSize_.height) {
    dropSizeBoundState();
    attachedSize_ = {doc.width, doc.height};
  }
  viewRevision_ = editor_->revision();
  publish(buildDocumentView(*editor_, activeFrameId_, viewCache_));
}

// Between two builds only the stroke wrote pixels in place; one recorded step since the last
// build is the stroke's own, so only its image needs a fresh picture.
void EditorController::syncAfterPixels(const EntityId& layerId, const EntityId& frameId) {
  const Document& doc = editor_->doc();
  const Cel* cel = getCel(doc, layerId, frameId);
  const bool sameSize = doc.width == attachedSize_.width && doc.height == attachedSize_.height;
  if (!cel || !sameSize || editor_->revision() != viewRevision_ + 1) return sync();
  const IdSet touched{cel->imageId};
  viewRevision_ = editor_->revision();
  publish(buildDocumentView(*editor_, activeFrameId_, viewCache_, &touched));
}

void EditorController::publish(DocumentViewPtr next) {
  view_ = std::move(next);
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
  if (!stroke_ || !view_) return;
  const Document& doc = editor_->doc();
  const std::optional<Rect> region = std::exchange(stroke_->pending, {}).rect();
  const bool whole = std::exchange(stroke_->pendingAll, false) || !view_->compositePixels;
  if (!region && !whole) return;
  auto next = std::make_shared<DocumentView>(*view_);
  next->compositePixels =
      whole ? std::make_shared<const Bytes>(viewComposite(doc, activeFrameId_))
            : redrawnComposite(doc, activeFrameId_, *view_->compositePixels, *region);
  publish(std::move(next));
}

void EditorController::syncPaletteColors() {
  paletteRefresh_.request();
}

// The fields a live colour edit changes, without touching the cache.
void EditorController::refreshPaletteColors() {
  if (!view_) return;
  const Document& doc = editor_->doc();
  const Palette& palette = doc.palette;
  auto next = std::make_shared<DocumentView>(*view_);
  next->compositePixels = std::make_shared<const Bytes>(viewComposite(doc, activeFrameId_));
  next->palette = paletteTexts(effectiveColors(palette, activeVariant(palette)));
  next->paletteOverrides = paletteOverrideFlags(palette);
  next->variants = variantRows(palette);
  next->ramps = rampRows(doc);
  publish(std::move(next));
}

// Everything that holds positions of the canvas: after a resize it would write or show
// pixels at positions of the old size.
void EditorController::dropSizeBoundState() {
  selection_.reset();
  floating_.reset();
  liftedMove_.reset();
  transform_.reset();
  warpHistory_.reset();
  strokeRefresh_.cancel();
  stroke_.reset();
}

void EditorController::afterChange() {
  keepActiveValid();
  sync();
}

void EditorController::keepActiveValid() {
  const Document& doc = editor_->doc();
  if (!findLayer(doc, activeLayerId_))
    activeLayerId_ = doc.layers.empty() ? EntityId() : doc.layers.back().id;
  bool frameFound = false;
  for (const auto& f : doc.frames) frameFound = frameFound || f.id == activeFrameId_;
  if (!frameFound) activeFrameId_ = doc.frames.empty() ? EntityId() : doc.frames.back().id;
}

}  // namespace zek
