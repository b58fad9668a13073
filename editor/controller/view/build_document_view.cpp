#include "controller/view/build_document_view.hpp"

#include <algorithm>

#include "controller/view/view_passes.hpp"
#include "core/selection/mask_rle.hpp"

namespace zek {

namespace {

// Whether what was drawn with the last palette still stands under `colors`: they are the old
// colours with more after them, no picture holds an index past the old ones (pixels written
// since are redrawn where they were written), and no outline or terrain could draw otherwise
// (an outline's colour past the old length drew nothing).
bool onlyGrown(const Document& doc, const std::string& fp, const ViewCache& cache) {
  const std::size_t was = cache.paletteLength;
  if (was == 0 || fp.size() <= cache.paletteFP.size() || !fp.starts_with(cache.paletteFP) ||
      fp[cache.paletteFP.size()] != ',')
    return false;
  for (const Layer& layer : doc.layers)
    if (isTerrain(layer) || (layer.outline && layer.outline->color >= static_cast<int>(was)))
      return false;
  if (!cache.terrainThumbs.empty()) return false;
  return std::all_of(cache.images.begin(), cache.images.end(),
                     [was](const auto& e) { return e.second.maxIndex < was; });
}

// A new palette or canvas size invalidates what was drawn with the old one: pictures keep
// their pixels under the new palette list, composites and cel records start over, unless the
// palette only grew at its end.
void takePalette(const Document& doc, const std::vector<ColorValue>& colors, std::string fp,
                 ViewCache& cache) {
  const bool sizeChanged = doc.width != cache.width || doc.height != cache.height;
  if (!sizeChanged && fp == cache.paletteFP) return;
  const bool grown = !sizeChanged && onlyGrown(doc, fp, cache);
  PaletteHex hex = paletteTexts(colors);
  if (sizeChanged) {
    cache.images.clear();
  } else {
    for (auto& [id, entry] : cache.images)
      if (entry.image)
        entry.image =
            std::make_shared<const PictureRecord>(PictureRecord{entry.image->pixels, hex});
  }
  cache.paletteLength = colors.size();
  if (grown) {
    cache.paletteHex = std::move(hex);
    cache.paletteFP = std::move(fp);
    return;
  }
  cache.celImage.clear();
  cache.composites->byFrame.clear();
  cache.paletteHex = std::move(hex);
  if (sizeChanged) {
    cache.crops.clear();
    cache.terrainThumbs.clear();
    cache.composites->empty.reset();
    cache.composites->emptyBytes = cellCount(doc.width, doc.height) * 4;
    cache.canvasSize = std::make_shared<const CanvasSize>(CanvasSize{doc.width, doc.height});
  }
  cache.width = doc.width;
  cache.height = doc.height;
  cache.paletteFP = std::move(fp);
}

// Frames whose cels changed lose their composite until it is asked for again. The active
// frame's is wanted at once: when only pixels changed and it is still the composite the last
// build handed out, a copy is redrawn over the changed rectangle (a composite computed in
// between, on request, may have seen pixels half way through the change).
void updateComposites(const Document& doc, bool structureChanged, const FrameChanges& changed,
                      const EntityId& activeFrameId, const CompositePtr& lastActive,
                      CompositeStore& store, SpareBuffer& spare) {
  if (structureChanged) {
    store.byFrame.clear();
    return;
  }
  IdSet live;
  for (const Frame& f : doc.frames) live.insert(f.id);
  std::erase_if(store.byFrame, [&](const auto& e) {
    return !live.count(e.first) || (e.first != activeFrameId && changed.count(e.first));
  });
  const auto change = changed.find(activeFrameId);
  const auto stored = store.byFrame.find(activeFrameId);
  if (change == changed.end() || stored == store.byFrame.end()) return;
  if (change->second && lastActive && stored->second == lastActive) {
    stored->second = redrawnComposite(doc, activeFrameId, stored->second, *change->second, spare);
  } else {
    store.byFrame.erase(stored);
  }
}

}  // namespace

PaletteHex paletteTexts(const std::vector<ColorValue>& colors) {
  auto out = std::make_shared<std::vector<std::string>>();
  out->reserve(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i)
    out->push_back(i == 0 ? "transparent" : formatHexColor(colors[i]));
  return out;
}

namespace {

DocumentViewPtr buildView(const DocumentEditor& editor, const EntityId& frameId, ViewCache& cache,
                          const ImageChanges* pixelsChangedOnly) {
  const Document& doc = editor.doc();
  const auto colors = effectiveColors(doc.palette, activeVariant(doc.palette));
  takePalette(doc, colors, paletteFingerprint(colors), cache);
  std::string structure = structureFingerprint(doc, cache.structureFP.size());
  const bool structureChanged = structure != cache.structureFP;
  cache.structureFP = std::move(structure);

  auto view = std::make_shared<DocumentView>();
  ImageChanges changedImages;
  FrameChanges changedFrames;
  picturePass(doc, cache, pixelsChangedOnly, changedImages);
  celPass(doc, cache, changedImages, *view, changedFrames);
  CompositeStore& store = *cache.composites;
  store.doc = &doc;
  updateComposites(doc, structureChanged, changedFrames, frameId, cache.activeComposite, store,
                   cache.spareComposite);

  fillRows(editor, *view);
  view->canvasSize = cache.canvasSize;
  view->palette = cache.paletteHex;
  view->compositeStore = cache.composites;
  view->compositePixels = activeComposite(doc, frameId, cache);
  cache.activeComposite = view->compositePixels;
  return view;
}

}  // namespace

DocumentViewPtr buildDocumentView(const DocumentEditor& editor, const EntityId& frameId,
                                  ViewCache& cache, const IdSet* pixelsChangedOnly) {
  if (!pixelsChangedOnly) return buildView(editor, frameId, cache, nullptr);
  ImageChanges anywhere;
  for (const EntityId& id : *pixelsChangedOnly) anywhere.emplace(id, std::nullopt);
  return buildView(editor, frameId, cache, &anywhere);
}

DocumentViewPtr buildDocumentView(const DocumentEditor& editor, const EntityId& frameId,
                                  ViewCache& cache, const ImageChanges& pixelsChangedOnly) {
  return buildView(editor, frameId, cache, &pixelsChangedOnly);
}

}  // namespace zek
