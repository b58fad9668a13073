#pragma once
// Everything the canvas draws and steers its input by, as the host hands it over after every
// change. The view owns no document state: it is given a new scene and redraws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/geometry/snapped_line.hpp"
#include "canvas/overlays/overlay_scene.hpp"
#include "canvas/render/underlay_painter.hpp"
#include "controller/state/floating_pixels.hpp"
#include "controller/view/document_view.hpp"
#include "core/model/document.hpp"
#include "core/raster/brush.hpp"
#include "core/raster/dither.hpp"
#include "core/selection/combine.hpp"
#include "core/selection/selection.hpp"
#include "core/util/wrap.hpp"

namespace zek {

struct BaseGrid {
  double baseSize = 16;
  bool iso = false;
  friend bool operator==(const BaseGrid&, const BaseGrid&) = default;
};

struct ShapeDither {
  const DitherMask* mask = nullptr;
  std::string bg = "transparent";
};

struct GradientSpec {
  std::vector<std::string> colors;
  bool bands = false;
};

struct TextPreview {
  std::vector<PixelPoint> points;  // offsets of the lit pixels from the anchor
  int height = 8;
};

struct CanvasScene {
  CompositePtr pixels;        // the active frame's composite (RGBA, straight alpha)
  CompositePtr tilePixels;    // the tile rings' picture; null = the composite
  int width = 0, height = 0;  // document pixels
  std::string currentTool = "pen";
  std::optional<Selection> selection;
  SelectionMode selectionMode = SelectionMode::New;
  std::optional<FloatingPixels> floating;
  std::shared_ptr<const Selection> colorUsage;  // the colour-usage highlight; null = off
  bool showGrid = true;
  bool showOnion = false;
  std::optional<BaseGrid> baseGrid;
  std::optional<TerrainSettings> terrainOverlay;
  bool showIsoGuide = false;
  bool isoSnap = false;
  std::optional<Symmetry> symmetry;
  std::optional<TileMode> tile;
  std::vector<Slice> slices;
  bool showSlices = false;
  std::optional<EntityId> selectedSliceId;
  std::vector<CompositePtr> onionPrev, onionNext;  // nearest first
  std::optional<std::string> currentColor;
  std::optional<ShapeDither> shapeDither;
  std::optional<GradientSpec> gradientSpec;
  std::optional<BrushSpec> brush;
  std::optional<TextPreview> textPreview;
  bool transformPending = false;  // a free transform shows its corners
  std::string textDraft;
  std::optional<UnderlayView> underlay;  // the placed reference picture while it shows
  std::optional<Rect> moveFrame;
  int whiffNonce = 0;
  bool canPaste = false;
  bool canPasteImage = false;
  bool moveArmed = false;
  bool modalOpen = false;
  bool spacePan = false;
  bool spaceZoom = false;
  std::string penRightClick = "menu";   // "menu", "eyedropper" or "eraser"
  std::optional<bool> underlayVisible;  // set while a reference picture is placed
  bool canvasResizeDraft = false;
  OverlayScene overlays;  // the sessions the vector overlays show
};

// What the canvas reads of the settings, resolved.
struct CanvasLook {
  std::string gridColor = "#14141a24";
  int gridMinZoom = 1;
  std::string baseGridColor = "#14141a4d";
  int baseGridMinZoom = 1;
  std::string isoGuideColor = "#14141a30";
  int isoGuideMinZoom = 1;
  int isoGuideTileW = 16;
  int isoGuideRatioW = 2, isoGuideRatioH = 1;
  IsoSnapOptions isoSnap;
  std::string onionPrevColor = "#3f589652";
  std::string onionNextColor = "#d6584e52";
  int tileRings = 1;
  int tileDim = 100;
  bool tileSeam = false;
  int checkerSize = 8;
  std::string checkerColor1 = "#e0e2e8";
  std::string checkerColor2 = "#ffffff";
  friend bool operator==(const CanvasLook&, const CanvasLook&) = default;
};

}  // namespace zek
