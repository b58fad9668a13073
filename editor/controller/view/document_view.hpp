#pragma once
// The snapshot of the attached document that the interface draws from: layer rows, frames,
// cel thumbnails, per-frame composites, the palette with its variants, ramps, tags, spans,
// slices, saved selections and the undo state. A view never changes once built; it is handed
// out by shared pointer, and records that did not change between builds (pictures, crops,
// the canvas size, composites) are the same objects, so consumers compare them by identity.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "controller/view/view_cache.hpp"
#include "core/model/document.hpp"
#include "core/selection/selection.hpp"
#include "core/util/result.hpp"

namespace zek {

struct LayerRow {
  EntityId id;
  std::string name;
  bool visible = true;  // the layer's own flag
  LayerKind kind = LayerKind::Image;
  std::optional<TerrainSettings> terrain;  // terrain layers with settings only
  std::optional<Failure> terrainError;     // the same layers: why the layer draws nothing
  std::optional<EntityId> parentId;
  bool collapsed = false;
  std::optional<std::string> label;
  bool locked = false;
  bool alphaLocked = false;
  bool clipped = false;
  bool canClip = false;  // a clip base exists below the layer
  std::optional<LayerOutline> outline;
  double opacity = 1;
};

struct DeformerRow {
  EntityId id;
  std::string name;
  std::string kind;
};

struct TweenRow {
  EntityId id;
  EntityId layerId;
  std::vector<EntityId> frameIds;  // both ends included
  std::string easing;
  std::string kind;
};

struct TagRow {
  EntityId id;
  std::string name;
  int from = 0;  // frame positions, both included
  int to = 0;
  std::string direction;
  std::string color;
};

struct VariantRow {
  EntityId id;
  std::string name;
  int overrides = 0;
  friend bool operator==(const VariantRow&, const VariantRow&) = default;
};

struct RampRow {
  EntityId id;
  std::string name;
  std::vector<int> indices;
  std::vector<std::string> colors;  // effective colour texts, "transparent" past the palette
  std::optional<RampCycle> cycle;
};

struct SavedSelectionRow {
  EntityId id;
  std::string name;
  SelectionMask mask;
};

using CompositePtr = std::shared_ptr<const Bytes>;
using PicturePtr = std::shared_ptr<const PictureRecord>;
using RectPtr = std::shared_ptr<const Rect>;

struct DocumentView {
  std::vector<LayerRow> layers;
  CompositePtr compositePixels;  // the active frame
  // A live preview of the active frame (a transform, a wave being set up, colour cycling)
  // that the canvas draws in place of the composite; null when none runs.
  CompositePtr previewPixels;
  // The tile-mode rings' picture when the tile scope shows one layer or group; null: the
  // rings repeat shownPixels().
  CompositePtr tileScopedPixels;
  // The pixels the colour-usage highlight marks; null while it is off or marks nothing.
  std::shared_ptr<const Selection> colorUsageCells;
  const CompositePtr& shownPixels() const {
    return previewPixels ? previewPixels : compositePixels;
  }
  std::shared_ptr<const CanvasSize> canvasSize;
  bool canUndo = false;
  bool canRedo = false;
  std::vector<DeformerRow> deformers;
  std::vector<Frame> frames;
  // Every cel of an existing layer in an existing frame; null for a blank image-layer cel.
  // A terrain cel whose rendering is blank has no entry.
  std::unordered_map<CelKey, PicturePtr> cels;
  // The bounds of each layer's pixels over its cels; null when they are blank, and no entry for
  // a layer without cels.
  std::unordered_map<EntityId, RectPtr> layerCrops;
  std::unordered_map<CelKey, std::string> celLinks;  // "g0", "g1", … for linked cels only
  std::vector<TweenRow> tweens;
  std::vector<TagRow> tags;
  PaletteHex palette;  // effective colours, index 0 "transparent"
  std::vector<std::string> paletteBase;
  std::vector<bool> paletteOverrides;
  std::vector<VariantRow> variants;
  std::optional<EntityId> activeVariantId;
  std::vector<std::optional<std::string>> paletteNames;
  std::vector<std::optional<PaletteCell>> palettePositions;
  int paletteGridCols = kDefaultGridCols;
  std::optional<int> paletteGridRows;
  std::vector<RampRow> ramps;
  std::vector<Slice> slices;
  std::vector<SavedSelectionRow> selections;
  DocumentMeta meta;

  // The frame's composite, computed on first request and kept in the store every view of one
  // cache shares; the empty composite for an unknown frame id.
  CompositePtr compositeOf(const EntityId& frameId) const;

  // The composite of no frame, all clear, at the canvas size (null without a store).
  CompositePtr emptyComposite() const;

  std::shared_ptr<CompositeStore> compositeStore;
};

using DocumentViewPtr = std::shared_ptr<const DocumentView>;

// The composite the editor's own views show: layer opacity applied, the document seen through
// its active palette variant.
Bytes viewComposite(const Document& doc, const EntityId& frameId);

// The composite of a frame from the store, computing and keeping it when missing; the empty
// composite when the frame does not exist or the store is detached.
CompositePtr storedComposite(CompositeStore& store, const EntityId& frameId);

}  // namespace zek
