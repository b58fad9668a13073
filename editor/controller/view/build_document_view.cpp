#include "controller/view/build_document_view.hpp"
#include "controller/view/view_passes.hpp"
#include "core/selection/mask_rle.hpp"

namespace zek {

namespace {

// A new palette or canvas size invalidates what was drawn with the old one: pictures keep
// their pixels under the new palette list, composites and cel records start over.
void takePalette(const Document& doc, const std::vector<ColorValue>& colors, std::string fp,
                 ViewCache& cache) {
  const bool sizeChanged = doc.width != cache.width || doc.height != cache.height;
  if (!sizeChanged && fp == cache.paletteFP) return;
  PaletteHex hex = paletteTexts(colors);
  if (sizeChanged) {
    cache.images.clear();
  } else {
    for (auto& [id, entry] : cache.images)
      if (entry.image)
        entry.image = std::make_shared<const PictureRecord>(PictureRecord{entry.image->pixels, hex});
  }
  cache.celImage.clear();
  cache.composites->byFrame.clear();
  cache.paletteHex = std::move(hex);
  if (sizeChanged) {
    cache.crops.clear();
    cache.terrainThumbs.clear();
    cache.emptyComposite.reset();
    cache.canvasSize = std::make_shared<const CanvasSize>(CanvasSize{doc.width, doc.height});
  }
  cache.width = doc.width;
  cache.height = doc.height;
  cache.paletteFP = std::move(fp);
}

void dropComposites(const Document& doc, bool structureChanged, const IdSet& changedFrames,
                    CompositeStore& store) {
  if (structureChanged) {
    store.byFrame.clear();
    return;
  }
  IdSet live;
  for (const Frame& f : doc.frames) live.insert(f.id);
  std::erase_if(store.byFrame,
                [&](const auto& e) { return !live.count(e.first) || changedFrames.count(e.first); });
}

}  // namespace

PaletteHex paletteTexts(const std::vector<ColorValue>& colors) {
  auto out = std::make_shared<std::vector<std::string>>();
  out->reserve(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i)
    out->push_back(i == 0 ? "transparent" : formatHexColor(colors[i]));
  return out;
}

DocumentViewPtr buildDocumentView(const DocumentEditor& editor, const EntityId& frameId,
                                  ViewCache& cache, const IdSet* pixelsChangedOnly) {
  const Document& doc = editor.doc();
  const auto colors = effectiveColors(doc.palette, activeVariant(doc.palette));
  takePalette(doc, colors, paletteFingerprint(colors), cache);
  std::string structure = structureFingerprint(doc);
  const bool structureChanged = structure != cache.structureFP;
  cache.structureFP = std::move(structure);

  auto view = std::make_shared<DocumentView>();
  IdSet changedImages, changedFrames;
  picturePass(doc, cache, pixelsChangedOnly, changedImages);
  celPass(doc, cache, changedImages, *view, changedFrames);
  CompositeStore& store = *cache.composites;
  store.doc = &doc;
  dropComposites(doc, structureChanged, changedFrames, store);
  if (!cache.emptyComposite)
    cache.emptyComposite = std::make_shared<const Bytes>(cellCount(doc.width, doc.height) * 4, 0);

  fillRows(editor, *view);
  view->canvasSize = cache.canvasSize;
  view->palette = cache.paletteHex;
  view->compositeStore = cache.composites;
  view->emptyComposite = cache.emptyComposite;
  view->compositePixels = storedComposite(store, frameId, cache.emptyComposite);
  return view;
}

}  // namespace zek
