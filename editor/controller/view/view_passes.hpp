#pragma once
// The passes of one document view build, in the order the build runs them.
#include "controller/view/build_document_view.hpp"

namespace zek {

// One picture entry per image id: kept when the pixels still match, else replaced and the id
// put into `changedImages`. Entries of image ids no cel uses any more are removed. With
// `onlyImages`, cached entries of other ids are kept unread.
void picturePass(const Document& doc, ViewCache& cache, const IdSet* onlyImages,
                 IdSet& changedImages);

// The view's cels and layer crops; frames whose cels changed go into `changedFrames`.
void celPass(const Document& doc, ViewCache& cache, const IdSet& changedImages,
             DocumentView& view, IdSet& changedFrames);

// Every field that is read straight from the document: layer rows, frames, spans, tags,
// palette, ramps, slices, saved selections, meta and the undo state.
void fillRows(const DocumentEditor& editor, DocumentView& view);

// Per palette index: the active variant overrides it (index 0 never).
std::vector<bool> paletteOverrideFlags(const Palette& palette);
std::vector<VariantRow> variantRows(const Palette& palette);
// Each ramp with the effective colour texts of its indices.
std::vector<RampRow> rampRows(const Document& doc);
// Effective colours as colour texts, index 0 "transparent".
PaletteHex paletteTexts(const std::vector<ColorValue>& colors);

}  // namespace zek
