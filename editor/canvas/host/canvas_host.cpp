#include "canvas/host/canvas_host.hpp"

#include <algorithm>

#include "canvas/host/canvas_look.hpp"
#include "core/text/text_raster.hpp"
#include "core/tools/resolve_brush.hpp"
#include "core/util/json.hpp"

namespace zek {

namespace {

constexpr std::array<std::string_view, 9> kDrawingTools{
    "pen", "fill", "gradient", "line", "polyline", "rect", "rect-fill", "ellipse", "ellipse-fill"};

constexpr std::string_view kTextFont = "k5x7";

bool isDrawingTool(std::string_view tool) {
  return std::find(kDrawingTools.begin(), kDrawingTools.end(), tool) != kDrawingTools.end();
}

}  // namespace

CanvasHost::CanvasHost(CanvasView& view, EditorController& controller,
                       const SettingsReader& settings)
    : view_(view), controller_(controller), settings_(settings) {
  bind();
  view_.setAfterInput([this] { refreshIfChanged(); });
  subscription_ = controller_.subscribe([this](const DocumentViewPtr&) { refresh(); });
  settingsChanged();
}

CanvasHost::~CanvasHost() {
  controller_.unsubscribe(subscription_);
  view_.setAfterInput({});
}

void CanvasHost::setDecor(std::function<CanvasDecor()> decor) {
  decor_ = std::move(decor);
  refresh();
}

void CanvasHost::setShowGrid(bool on) {
  showGrid_ = on;
  refresh();
}

void CanvasHost::setShowOnion(bool on) {
  showOnion_ = on;
  refresh();
}

void CanvasHost::settingsChanged() {
  view_.setLook(readCanvasLook(settings_));
  refresh();
}

void CanvasHost::refresh() {
  build(currentDecor());
}

bool CanvasHost::refreshIfChanged() {
  CanvasDecor decor = currentDecor();
  if (sameInputs(decor)) return false;
  build(std::move(decor));
  return true;
}

CanvasDecor CanvasHost::currentDecor() const {
  if (decor_) return decor_();
  CanvasDecor d;
  d.showGrid = showGrid_;
  if (showOnion_) {
    d.onionBefore = settings_.integer("onion.before", 1);
    d.onionAfter = settings_.integer("onion.after", 1);
  }
  d.textDraft = {textDraft_, std::string(kTextFont)};
  return d;
}

// Compares in place, so that the check after a pointer move copies nothing.
bool CanvasHost::sameInputs(const CanvasDecor& decor) const {
  if (!builtFrom_) return false;
  const Inputs& in = *builtFrom_;
  const EditorController& c = controller_;
  return in.view == c.view().get() && in.tools == c.tools().version() &&
         in.selection == c.selectionAndMove().version() &&
         in.transform == c.transforms().version() && in.layer == c.activeLayerId() &&
         in.frame == c.activeFrameId() && in.slice == c.selectedSliceId() &&
         in.selectedLayers == c.selectedLayerIds() && in.decor == decor;
}

void CanvasHost::build(CanvasDecor decor) {
  const EditorController& c = controller_;
  if (isDrawingTool(c.currentTool())) lastDrawingTool_ = c.currentTool();
  CanvasScene scene = buildScene(decor);
  builtFrom_ =
      Inputs{c.view().get(),           c.tools().version(),  c.selectionAndMove().version(),
             c.transforms().version(), c.activeLayerId(),    c.activeFrameId(),
             c.selectedSliceId(),      c.selectedLayerIds(), std::move(decor)};
  ++built_;
  view_.setScene(std::move(scene));
}

void CanvasHost::pickColor(const std::string& color) {
  if (color == "transparent") return;
  controller_.tools().setCurrentColor(color);
  if (controller_.currentTool() == "eyedropper") controller_.setCurrentTool(lastDrawingTool_);
  refresh();
}

CanvasScene CanvasHost::buildScene(const CanvasDecor& decor) const {
  const EditorController& c = controller_;
  const ToolSettings& tools = c.tools();
  const DocumentViewPtr& view = c.view();
  CanvasScene s;
  s.pixels = view->shownPixels();
  s.tilePixels = view->tileScopedPixels;
  s.colorUsage = view->colorUsageCells;
  if (view->canvasSize) s.width = view->canvasSize->width, s.height = view->canvasSize->height;
  s.currentTool = tools.currentTool();
  s.selection = c.selection();
  s.selectionMode = c.selectionMode();
  s.floating = c.floating();
  s.symmetry = tools.symmetry();
  s.tile = tools.tile() ? parseTileMode(*tools.tile()) : std::nullopt;
  s.slices = view->slices;
  s.showSlices = settings_.flag("slice.overlay", true);
  s.selectedSliceId = c.selectedSliceId();
  s.currentColor = tools.currentColor();
  s.penRightClick = settings_.text("pen.rightClick", "menu");
  s.canPaste = c.canPaste();
  s.moveArmed = c.moveArmed();
  s.transformPending = c.transformCorners().has_value();
  s.moveFrame = c.moveFrameBounds();
  OverlayScene& o = s.overlays;
  o.transformCorners = c.transformCorners();
  o.transformPivot = c.transformPivot().value_or(Point{});
  o.pins = c.puppetPins();
  o.mesh = c.meshData();
  o.path = c.pathSession();
  if (s.currentTool == "pen" || s.currentTool == "eraser") {
    const ToolBrush& brush = s.currentTool == "pen" ? tools.brushes().pen : tools.brushes().eraser;
    s.brush = resolveBrush(brush, tools.customBrushes());
  }
  if (tools.inks().inks.shape == "dither")
    s.shapeDither =
        ShapeDither{ditherMask(tools.inks().pattern),
                    tools.inks().ditherBg == "bg" ? tools.backgroundColor() : "transparent"};
  GradientSpec gradient{{tools.currentColor(), tools.backgroundColor()},
                        tools.gradientOpts().bands};
  if (tools.gradientOpts().source == "ramp")
    for (const RampRow& ramp : view->ramps)
      if (tools.activeRampId() && ramp.id == *tools.activeRampId() && ramp.colors.size() >= 2)
        gradient.colors = ramp.colors;
  if (tools.gradientOpts().reverse) std::reverse(gradient.colors.begin(), gradient.colors.end());
  s.gradientSpec = gradient;
  for (const LayerRow& row : view->layers)
    if (row.id == c.activeLayerId() && row.terrain && !row.terrainError)
      s.terrainOverlay = row.terrain;

  // The window's part.
  s.showGrid = decor.showGrid;
  s.showIsoGuide = decor.showIsoGuide;
  s.isoSnap = decor.isoSnap;
  s.baseGrid = decor.baseGrid;
  if (decor.onionBefore > 0 || decor.onionAfter > 0) {
    const auto& frames = view->frames;
    const auto at = std::find_if(frames.begin(), frames.end(),
                                 [&](const Frame& f) { return f.id == c.activeFrameId(); });
    const int index = static_cast<int>(at - frames.begin());
    const int count = static_cast<int>(frames.size());
    for (int n = 1; n <= decor.onionBefore && index - n >= 0; ++n)
      s.onionPrev.push_back(c.frameComposite(frames[static_cast<std::size_t>(index - n)].id));
    for (int n = 1; n <= decor.onionAfter && index + n < count; ++n)
      s.onionNext.push_back(c.frameComposite(frames[static_cast<std::size_t>(index + n)].id));
  }
  s.showOnion = decor_ ? !s.onionPrev.empty() || !s.onionNext.empty() : showOnion_;
  s.spacePan = decor.spacePan;
  s.spaceZoom = decor.spaceZoom;
  if (decor.hideMoveFrame) s.moveFrame.reset();
  s.canvasResizeDraft = decor.resizeDraft.has_value();
  if (decor.resizeDraft) o.resizeDraft = decor.resizeDraft;
  // The draft in its font, hollow boxes where the font has no glyph.
  const EditorController::TextStamp& text = decor.textDraft;
  s.textDraft = text.text;
  if (s.currentTool == "text" && !text.text.empty())
    if (const BitmapFont* font = getFont(text.font)) {
      TextRaster raster = rasterizeText(
          text.text, *font, {text.scale, text.letterSpacing, text.lineHeight, /*tofu=*/true});
      s.textPreview = TextPreview{std::move(raster.points), raster.height};
    }
  s.whiffNonce = decor.whiffNonce;
  s.modalOpen = decor.modalOpen;
  s.underlay = decor.underlay;
  s.underlayVisible = decor.underlayVisible;
  o.underlayRect = decor.underlayRect;
  return s;
}

void CanvasHost::bind() {
  CanvasCallbacks& cb = view_.callbacks();
  EditorController& c = controller_;
  cb.onStrokeStart = [&c] { c.startStroke(); };
  cb.onPixelDraw = [&c](int x, int y, bool erase, bool alt) { c.setPixel(x, y, erase, alt); };
  cb.onStrokeEnd = [&c] { c.endStroke(); };
  cb.onCommitTransform = [&c] { c.commitTransform(); };
  cb.onFill = [&c](int x, int y) { c.fill(x, y); };
  cb.onEyedrop = [this](int x, int y) {
    if (const auto color = controller_.getPixelColor(x, y)) pickColor(*color);
  };
  cb.onDrawShape = [&c](int x0, int y0, int x1, int y1, const std::optional<LinePattern>& iso) {
    c.drawShape(x0, y0, x1, y1, iso);
  };
  cb.onDrawGradient = [&c](int x0, int y0, int x1, int y1) { c.drawGradient(x0, y0, x1, y1); };
  cb.onTextDraftChange = [this](const std::string& text) { textDraft_ = text; };
  cb.onTextStamp = [this](int x, int y) {
    if (!textDraft_.empty()) controller_.stampText(x, y, {textDraft_, std::string(kTextFont)});
  };
  cb.onSelectionChange = [&c](std::optional<Selection> s) { c.setSelection(std::move(s)); };
  cb.onSelectSimilar = [&c](int x, int y, SelectionMode m) { c.selectSimilarAt(x, y, m); };
  cb.onWandPreview = [&c](int x, int y, SelectionMode m, double t) {
    c.previewSimilar(x, y, m, t);
  };
  cb.onWandPreviewCommit = [&c] { c.commitSimilarPreview(); };
  cb.onWandPreviewCancel = [&c] { c.cancelSimilarPreview(); };
  cb.onClearSelection = [&c] { c.clearSelection(); };
  cb.onInvertSelection = [&c] { c.invertSelection(); };
  cb.onBeginMove = [&c](int x, int y, bool pick, std::optional<bool> all) {
    return c.beginMove(x, y, pick, all);
  };
  cb.onBeginCopyDrag = [&c] { return c.beginCopyDrag(); };
  cb.onArmMoveTarget = [&c](int x, int y, bool pick) { return c.armMoveTarget(x, y, pick); };
  cb.onDisarmMoveTarget = [&c] { c.disarmMoveTarget(); };
  cb.onFloatingMove = [&c](int x, int y) { c.setFloatingPos(x, y); };
  cb.onCommitFloating = [&c] { c.commitFloating(); };
  cb.onCancelFloating = [&c] { c.cancelFloating(); };
  cb.onSymmetryCenterMove = [&c](double ax2, double by2) { c.moveSymmetryCenter(ax2, by2); };
  cb.onSymmetryCenterReset = [&c] { c.resetSymmetryCenter(); };
  cb.onCreateSlice = [&c](const Rect& r) { c.addSlice({r.x, r.y, r.w, r.h, std::nullopt}); };
  cb.onUpdateSlice = [&c](const EntityId& id, const Rect& r) {
    c.updateSlice(id, Json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
  };
  cb.onSelectSlice = [&c](const std::optional<EntityId>& id) { c.setSelectedSliceId(id); };
  bindOverlays();
}

void CanvasHost::bindOverlays() {
  CanvasCallbacks& cb = view_.callbacks();
  OverlayCallbacks& o = cb.overlays;
  EditorController& c = controller_;
  o.onCornersChange = [&c](const Quad& q) { c.setTransformCorners({q.begin(), q.end()}); };
  o.onPivotChange = [&c](Point p) { c.setTransformPivot(p.x, p.y); };
  o.onGestureStart = [&c] { c.armWarpCheckpoint(); };
  o.onOutsideDown = [&cb] { fire(cb.onCommitTransform); };
  // The move frame becomes a free transform of what the move tool would take.
  o.onActivate = [&c] {
    if (c.floating()) c.commitFloating();
    if (!c.beginTransformFromMoveFrame()) return false;
    c.armWarpCheckpoint();
    c.setCurrentTool("transform");
    return true;
  };
  o.onAddPin = [&c](Point p) { c.addPin(p.x, p.y); };
  o.onMovePin = [&c](int index, Point p) { c.movePin(index, p.x, p.y); };
  o.onMoveAnchors = [&c](const std::vector<AnchorMove>& moves) { c.moveMeshAnchors(moves); };
  o.onMoveHandle = [&c](std::string_view edge, int index, std::string_view handle, Point p) {
    c.moveMeshHandle(edge, index, handle, p.x, p.y);
  };
  o.onSplitEdge = [&c](std::string_view edge, int index, double t) {
    c.splitMeshEdge(edge, index, t);
  };
  o.onDeleteLine = [&c](std::string_view edge, int index) { c.deleteMeshLine(edge, index); };
  o.onAddPoint = [&c](int x, int y) { c.addPathPoint(x, y); };
  o.onMovePoint = [&c](int index, int x, int y) { c.movePathPoint(index, x, y); };
  o.onRemoveLast = [&c] { c.removeLastPathPoint(); };
}

}  // namespace zek
