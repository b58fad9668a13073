#pragma once
// The passes of one document view build, in the order the build runs them.
#include <optional>
#include <span>

#include "controller/view/build_document_view.hpp"

namespace zek {

// Changed frames with the rectangle their cels' pixels changed in; none when more than pixels
// changed (a cel added, removed or relinked, a terrain rendering, an image new to the cache).
using FrameChanges = std::unordered_map<EntityId, std::optional<Rect>>;

// One picture entry per image id: kept when the pixels still match, else replaced and the id
// put into `changedImages` with the rectangle of the pixels that differ from the cached picture
// (none when the image is new to the cache). Entries of image ids no cel uses any more are
// removed. With `onlyImages`, cached entries of other ids are kept unread, and an image given
// with a rectangle is read inside it only. The first build of an empty cache shares the cels'
// buffers instead of copying them (PictureEntry::sharedDigest).
void picturePass(const Document& doc, ViewCache& cache, const ImageChanges* onlyImages,
                 ImageChanges& changedImages);

// The view's cels and layer crops; frames whose cels changed go into `changedFrames`. Reads
// the cels, never the whole layer list.
void celPass(const Document& doc, ViewCache& cache, const ImageChanges& changedImages,
             DocumentView& view, FrameChanges& changedFrames);

// The frame's composite after its cel pixels changed inside `changed` only: `before` with the
// rectangle, grown by how far a pixel change reaches, drawn again, in the spare buffer when it
// is free, or in `before` itself while nothing but the cache holds it. The whole frame drawn
// again when the rectangle covers the canvas or a change can reach around it, into memory that
// is free (see wholeBuffer).
CompositePtr redrawnComposite(const Document& doc, const EntityId& frameId,
                              const CompositePtr& before, const Rect& changed, SpareBuffer& spare);

// The active frame's composite for the view: the store's, else drawn whole and kept there, in
// the memory of the composite the last build handed out when nothing but the cache holds it
// any more (or in the spare, see wholeBuffer).
CompositePtr activeComposite(const Document& doc, const EntityId& frameId, ViewCache& cache);

// A buffer of `size` bytes for a picture drawn again in full, in place of `current`: the spare
// when nothing else holds it (`current` becomes the spare), else `current` itself when no more
// than `holders` hold it (the cache's own references: no view shows it), else a new one.
std::shared_ptr<Bytes> wholeBuffer(SpareBuffer& spare, const std::shared_ptr<const Bytes>& current,
                                   std::size_t size, long holders);

// A buffer of `size` bytes equal to `current` (all zeros when null) outside `changed`, for the
// caller to write `changed` into (it holds `current`'s values there too): the spare when
// nothing else holds it, else a new one. `current` becomes the spare. Rows are `width` pixels
// of `pixelBytes` bytes.
std::shared_ptr<Bytes> nextBuffer(SpareBuffer& spare, const std::shared_ptr<const Bytes>& current,
                                  std::size_t size, const Rect& changed, int width, int pixelBytes);
// Keeps a buffer that is no longer handed out as the spare: it differs from all zeros only
// inside `content`.
void retireBuffer(SpareBuffer& spare, const std::shared_ptr<const Bytes>& buffer,
                  const std::optional<Rect>& content);
// Copies the rectangle's rows of `from` (all zeros when null; a canvas buffer of the same
// size as `to`) into `to`.
void copyRect(const std::uint8_t* from, Bytes& to, const Rect& rect, int width, int pixelBytes);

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
