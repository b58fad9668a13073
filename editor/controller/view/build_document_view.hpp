#pragma once
// Builds the document view after a change, redoing only what changed since the last build
// made with the same cache: pictures are copied only when their pixels changed, composites
// are dropped only for frames whose cels (or the whole structure or palette) changed. When
// only pixels changed, the active frame's composite is a copy of the last one redrawn over
// the rectangle the changed pixels reach.
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "controller/view/document_view.hpp"
#include "core/history/document_editor.hpp"

namespace zek {

using IdSet = std::unordered_set<EntityId>;
// Image ids, each with the rectangle its pixels changed in (none: anywhere).
using ImageChanges = std::unordered_map<EntityId, std::optional<Rect>>;

// Updates the cache in place. The cache must be emptied (emptyViewCache) before it is used
// with another editor.
//
// `pixelsChangedOnly`, when given, is the caller's word that since the last build with this
// cache no cel pixels changed except those of the listed image ids (the end of a stroke): the
// pictures of the other images are kept without comparing their pixels. Everything else
// (palette, structure, cels added, removed or relinked) is still checked.
DocumentViewPtr buildDocumentView(const DocumentEditor& editor, const EntityId& frameId,
                                  ViewCache& cache, const IdSet* pixelsChangedOnly = nullptr);
// The same word with the rectangle each listed image changed in: only that rectangle of its
// pixels is read (a history step or an op that wrote those pixels and nothing else).
DocumentViewPtr buildDocumentView(const DocumentEditor& editor, const EntityId& frameId,
                                  ViewCache& cache, const ImageChanges& pixelsChangedOnly);

// The effective colours as decimal values joined by ",".
std::string paletteFingerprint(const std::vector<ColorValue>& colors);

// What every composite depends on besides the cels and the palette: the tile mode and, per
// layer in list order, its id, parent, own visibility, opacity, clipping, terrain settings
// and outline. Any difference drops every composite. `sizeHint` is the length reserved ahead
// (the last fingerprint's, so that a long one is not copied as it grows).
std::string structureFingerprint(const Document& doc, std::size_t sizeHint = 0);

}  // namespace zek
