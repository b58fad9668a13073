#pragma once
// The passes of one document view build, in the order the build runs them.
#include <optional>
#include <span>

#include "controller/view/build_document_view.hpp"

namespace zek {

// Changed image ids with the rectangle of the pixels that differ from the cached picture;
// none when the image is new to the cache.
using ImageChanges = std::unordered_map<EntityId, std::optional<Rect>>;

// Changed frames with the rectangle their cels' pixels changed in; none when more than pixels
// changed (a cel added, removed or relinked, a terrain rendering, an image new to the cache).
using FrameChanges = std::unordered_map<EntityId, std::optional<Rect>>;

// One picture entry per image id: kept when the pixels still match, else replaced and the id
// put into `changedImages`. Entries of image ids no cel uses any more are removed. With
// `onlyImages`, cached entries of other ids are kept unread.
void picturePass(const Document& doc, ViewCache& cache, const IdSet* onlyImages,
                 ImageChanges& changedImages);

// The view's cels and layer crops; frames whose cels changed go into `changedFrames`.
void celPass(const Document& doc, ViewCache& cache, const ImageChanges& changedImages,
             DocumentView& view, FrameChanges& changedFrames);

// The rectangle of the pixels in which two canvas buffers differ; none when they are equal
// or of different lengths.
std::optional<Rect> differingRect(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                  int width, int height);

// The frame's composite after its cel pixels changed inside `changed` only: a copy of
// `before` with the rectangle, grown by how far a pixel change reaches, drawn again. A new
// composite of the whole frame when the rectangle covers the canvas or a change can reach
// around it.
CompositePtr redrawnComposite(const Document& doc, const EntityId& frameId, const Bytes& before,
                              const Rect& changed);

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
