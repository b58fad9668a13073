#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/color/palette.hpp"
#include "core/model/deformer_params.hpp"
#include "core/model/tween_span.hpp"
#include "core/util/ordered_map.hpp"

namespace zek {

// The in-memory document: plain records and byte buffers. Fields are in file order. The list
// commands change layers, variants, ramps and slices field by field: a new field of one of them
// goes into its list in core/history/record_fields.hpp.
//
// Copying a Document copies the records but shares the cel buffers with the original; use
// cloneDocument for an independent copy.

using EntityId = std::string;
using CelKey = std::string;
using Bytes = std::vector<std::uint8_t>;
// Palette indices, row-major; shared by every cel of one image id.
using IndexBuffer = std::shared_ptr<Bytes>;
// width * height bytes of 0 or 1.
using SelectionMask = Bytes;

enum class LayerKind { Image, Group, Terrain };

struct LayerOutline {
  int color = 1;                  // palette index >= 1
  int width = 1;                  // 1–8
  std::string shape = "square";   // "square", "circle", "horizontal", "vertical"
  std::string place = "outside";  // "outside", "inside", "both"
  friend bool operator==(const LayerOutline&, const LayerOutline&) = default;
};

struct TerrainSettings {
  int tile = 4;  // even, >= 4
  EntityId baseLayerId;
  int baseX = 0, baseY = 0;
  friend bool operator==(const TerrainSettings&, const TerrainSettings&) = default;
};

struct Layer {
  EntityId id;
  std::string name;
  bool visible = true;
  double opacity = 1;  // 0.1–1
  LayerKind kind = LayerKind::Image;
  std::optional<EntityId> parentId;
  bool collapsed = false;
  std::optional<std::string> label;  // one of layerLabelColors, as stored
  bool locked = false;
  bool alphaLocked = false;
  bool clipped = false;
  std::optional<LayerOutline> outline;
  std::optional<TerrainSettings> terrain;  // terrain layers only
  friend bool operator==(const Layer&, const Layer&) = default;
};

inline bool isGroup(const Layer& layer) {
  return layer.kind == LayerKind::Group;
}
inline bool isTerrain(const Layer& layer) {
  return layer.kind == LayerKind::Terrain;
}

struct Frame {
  EntityId id;
  double durationMs = 100;
  friend bool operator==(const Frame&, const Frame&) = default;
};

// Cels with the same imageId share one buffer (and only they do).
struct Cel {
  EntityId layerId;
  EntityId frameId;
  EntityId imageId;
  IndexBuffer pixels;
};

struct FrameTag {
  EntityId id;
  std::string name;
  EntityId fromFrameId;
  EntityId toFrameId;
  std::string direction = "forward";  // PlaybackDirection
  std::string color;                  // upper-case hex text from tagColorCycle
  friend bool operator==(const FrameTag&, const FrameTag&) = default;
};

struct RampCycle {
  int stepMs = 100;  // 20–maxCycleStepMs
  std::string direction = "forward";
  bool enabled = false;
  friend bool operator==(const RampCycle&, const RampCycle&) = default;
};

struct Ramp {
  EntityId id;
  std::string name;
  std::vector<int> indices;
  std::optional<RampCycle> cycle;
  friend bool operator==(const Ramp&, const Ramp&) = default;
};

struct Slice {
  EntityId id;
  std::string name;
  int x = 0, y = 0, w = 1, h = 1;
  bool exported = true;  // the file member "export"
  friend bool operator==(const Slice&, const Slice&) = default;
};

struct SavedSelection {
  EntityId id;
  std::string name;
  SelectionMask mask;
  friend bool operator==(const SavedSelection&, const SavedSelection&) = default;
};

struct Deformer {
  EntityId id;
  std::string name;
  DeformerParams params;
  friend bool operator==(const Deformer&, const Deformer&) = default;
};

struct DocumentMeta {
  std::optional<std::string> perspective;  // one of docPerspectives
  std::optional<std::string> role;         // one of docRoles
  std::optional<double> baseSize;          // integer 4–256
  friend bool operator==(const DocumentMeta&, const DocumentMeta&) = default;
};

struct Symmetry {
  int ax2 = 0, by2 = 0;              // mirror axes times two
  std::vector<std::string> mirrors;  // subset of "x", "y", "d", "a", canonical order
  friend bool operator==(const Symmetry&, const Symmetry&) = default;
};

using CelMap = OrderedMap<CelKey, Cel>;

// Where each layer of a layer list stands, by id: what findLayer and layerIndex
// (core/model/layer_tree.hpp) answer from. Every answer is checked against the list, so the list
// may change in any way: the layers appended since the last look are taken in as they are
// found, and a list changed otherwise is indexed anew on the first lookup that finds it
// changed. A copy starts empty and indexes its own list when first asked.
class LayerPositions {
 public:
  LayerPositions() = default;
  LayerPositions(const LayerPositions&) {}
  LayerPositions(LayerPositions&&) noexcept = default;
  LayerPositions& operator=(const LayerPositions&) {
    clear();
    return *this;
  }
  LayerPositions& operator=(LayerPositions&&) noexcept = default;

  // The position of the layer with that id in `layers`, or -1.
  std::ptrdiff_t find(const std::vector<Layer>& layers, const std::string& id) const;
  // The layers from position `at` on moved: the first lookup that misses indexes them anew,
  // and the ones below stay as they are indexed.
  void movedFrom(std::size_t at) const { indexed_ = std::min(indexed_, at); }

 private:
  void clear() const {
    at_.clear();
    indexed_ = 0;
  }
  mutable std::unordered_map<std::string, std::size_t> at_;
  mutable std::size_t indexed_ = 0;  // the positions below this one were indexed
};

struct Document {
  int width = 0, height = 0;
  Palette palette;
  std::vector<Layer> layers;  // pre-order: a group then its descendants; siblings bottom to top
  std::vector<Frame> frames;  // play order
  CelMap cels;                // insertion order decides file and link-group order
  std::vector<Deformer> deformers;
  std::vector<TweenSpan> tweens;
  std::vector<FrameTag> tags;
  std::vector<Ramp> ramps;
  std::vector<Slice> slices;
  std::vector<SavedSelection> selections;
  DocumentMeta meta;
  std::optional<Symmetry> symmetry;
  std::optional<std::string> tile;  // TileMode "x", "y" or "both"
  LayerPositions layerPositions;    // a cache over `layers`, never stored
};

}  // namespace zek
