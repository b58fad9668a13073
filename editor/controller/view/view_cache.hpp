#pragma once
// The caches the document view keeps between builds, so that a build after a change redoes
// only what changed. Records handed out are immutable and shared: consumers compare them by
// identity.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/canvas_size.hpp"
#include "core/model/document.hpp"
#include "core/util/rect.hpp"

namespace zek {

// The effective palette as colour texts, index 0 "transparent".
using PaletteHex = std::shared_ptr<const std::vector<std::string>>;

// A thumbnail: canvas-size indices and the palette list they are drawn with.
struct PictureRecord {
  std::shared_ptr<const Bytes> pixels;
  PaletteHex palette;
};

struct PictureEntry {
  std::shared_ptr<const PictureRecord> image;  // none for an empty cel
  std::shared_ptr<const Rect> bounds;          // the non-zero pixels, or none
  // Set while the picture is the cel's own buffer rather than a copy of it, to the digest of
  // its pixels then: the first build of a cache copies nothing, as nothing has changed yet to
  // be found by comparing. The first build that finds the image changed takes a copy.
  std::optional<std::uint64_t> sharedDigest;
  // No pixel of the picture holds a larger index: a palette grown at its end changes no pixel
  // of a picture whose indices all lie below the old length.
  std::uint8_t maxIndex = 0;
};

// Per-frame composites (RGBA, straight alpha) and the document they are computed from. Shared
// by the cache and every view built from it, so that a composite one view computes on request
// serves the others too. A detached store (no document) computes nothing.
struct CompositeStore {
  const Document* doc = nullptr;
  std::unordered_map<EntityId, std::shared_ptr<const Bytes>> byFrame;
  // The composite of no frame (every pixel clear) at the canvas size, made when first asked
  // for: most documents never need it, and at 16,384² it is 1 GiB.
  std::size_t emptyBytes = 0;
  std::shared_ptr<const Bytes> empty;
  const std::shared_ptr<const Bytes>& emptyComposite();
};

// A canvas buffer the cache handed out before and keeps for the next change of the same
// picture or composite, so that a small change copies a small rectangle into memory already
// mapped instead of the whole buffer into fresh memory. `buffer` differs from `of` (the buffer
// handed out after it) or, with `ofZeros`, from all zeros only inside `differs`. It is written
// again only while nothing but the spare holds it.
struct SpareBuffer {
  std::shared_ptr<Bytes> buffer;
  std::weak_ptr<const Bytes> of;
  bool ofZeros = false;
  std::optional<Rect> differs;
};

struct ViewCache {
  int width = 0;
  int height = 0;
  std::string paletteFP;
  std::size_t paletteLength = 0;  // the effective colours the last build drew with
  std::string structureFP;
  std::unordered_map<EntityId, PictureEntry> images;  // by image id
  std::unordered_map<CelKey, EntityId> celImage;      // image id at the last build
  std::shared_ptr<CompositeStore> composites;
  std::unordered_map<EntityId, std::shared_ptr<const Rect>> crops;  // by layer id
  std::unordered_map<CelKey, PictureEntry> terrainThumbs;
  PaletteHex paletteHex;
  std::shared_ptr<const CanvasSize> canvasSize;
  std::shared_ptr<const Bytes> activeComposite;  // handed out by the last build
  EntityId spareImageId;  // the image whose pictures take turns with `spareImage`
  SpareBuffer spareImage;
  SpareBuffer spareComposite;  // takes turns with the active frame's composites
};

ViewCache emptyViewCache();

}  // namespace zek
