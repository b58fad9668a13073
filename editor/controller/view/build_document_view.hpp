#pragma once
// Builds the document view after a change, redoing only what changed since the last build
// made with the same cache: pictures are copied only when their pixels changed, composites
// are dropped only for frames whose cels (or the whole structure or palette) changed. When
// only pixels changed, the active frame's composite is a copy of the last one redrawn over
// the rectangle the changed pixels reach.
#include <string>
#include <unordered_set>

#include "controller/view/document_view.hpp"
#include "core/history/document_editor.hpp"

namespace zek {

using IdSet = std::unordered_set<EntityId>;

// Updates the cache in place. The cache must be emptied (emptyViewCache) before it is used
// with another editor.
//
// `pixelsChangedOnly`, when given, is the caller's word that since the last build with this
// cache no cel pixels changed except those of the listed image ids (the end of a stroke): the
// pictures of the other images are kept without comparing their pixels. Everything else
// (palette, structure, cels added, removed or relinked) is still checked.
DocumentViewPtr buildDocumentView(const DocumentEditor& editor, const EntityId& frameId,
                                  ViewCache& cache, const IdSet* pixelsChangedOnly = nullptr);

// The effective colours as decimal values joined by ",".
std::string paletteFingerprint(const std::vector<ColorValue>& colors);

// What every composite depends on besides the cels and the palette: the tile mode and, per
// layer in list order, its id, parent, own visibility, opacity, clipping, terrain settings
// and outline. Any difference drops every composite.
std::string structureFingerprint(const Document& doc);

}  // namespace zek
