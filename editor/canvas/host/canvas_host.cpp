/*
 * Keeps a canvas view supplied with scenes. Document publications, setting changes and switch
 * changes rebuild at once, while input events first compare the recorded inputs with the current
 * ones. Each build gathers controller state and the decor into one CanvasScene, records what it
 * was built from and hands the scene to the view. Anything new that buildScene reads from changing
 * state needs a matching entry in Inputs, or a trigger that calls refresh, to show up after input.
 */
#include "canvas/host/canvas_host.hpp"

#include <algorithm>

#include "canvas/host/canvas_look.hpp"
#include "core/text/text_raster.hpp"
#include "core/tools/resolve_brush.hpp"

namespace zek {

// Binds the edits and callbacks first, then ends with settingsChanged, which sets the look and
// builds the first scene.
CanvasHost::CanvasHost(CanvasView& view, const CanvasParts& parts, const SettingsReader& settings)
    : view_(view), parts_(parts), settings_(settings), edits_(parts.edits) {
  view_.setEdits(&edits_);
  view_.setSessionEdits(&edits_);
  view_.setAfterInput([this] { refreshIfChanged(); });
  // A published view rebuilds without comparing; the second callback makes the view let go of its
  // pixels.
  subscription_ = parts_.edits.document.subscribe([this](const DocumentViewPtr&) { refresh(); },
                                                  [this] { view_.letGoOfPixels(); });
  settingsChanged();
}

// The callbacks capture this host, so they are removed before it goes. The edits are unbound only
// where the view still points at this host's own, which leaves a binding made later by someone
// else in place.
CanvasHost::~CanvasHost() {
  parts_.edits.document.unsubscribe(subscription_);
  view_.setAfterInput({});
  if (&view_.edits() == &edits_) view_.setEdits(nullptr);
  if (&view_.sessionEdits() == &edits_) view_.setSessionEdits(nullptr);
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

// The look is replaced before the scene is rebuilt, because buildScene reads some settings itself,
// such as the slice overlay and the pen's right click.
void CanvasHost::settingsChanged() {
  view_.setLook(readCanvasLook(settings_));
  refresh();
}

void CanvasHost::refresh() {
  build(currentDecor());
}

// The decor is fetched once, so the comparison and the build see the same value.
bool CanvasHost::refreshIfChanged() {
  CanvasDecor decor = currentDecor();
  if (sameInputs(decor)) return false;
  build(std::move(decor));
  return true;
}

CanvasDecor CanvasHost::currentDecor() const {
  // A decor callback replaces the host's own switches entirely, so setShowGrid and setShowOnion
  // then have no effect on the scene.
  if (decor_) return decor_();
  CanvasDecor d;
  d.showGrid = showGrid_;
  d.showOnion = showOnion_;
  if (showOnion_) {
    d.onionBefore = settings_.integer("onion.before", 1);
    d.onionAfter = settings_.integer("onion.after", 1);
  }
  d.textDraft = edits_.textStamp();
  return d;
}

// Compares in place, so that the check after a pointer move copies nothing.
bool CanvasHost::sameInputs(const CanvasDecor& decor) const {
  // Before the first build there is nothing to compare with, which counts as changed.
  if (!builtFrom_) return false;
  const Inputs& in = *builtFrom_;
  const CanvasEditParts& e = parts_.edits;
  const CanvasDocument& doc = e.document;
  // The view is compared by address and the tool, selection and transform states by version
  // counter, so no document content is walked. The lists and the decor are compared by value.
  return in.view == doc.view().get() && in.tools == e.tools.version() &&
         in.selection == e.selection.version() && in.transform == parts_.transforms.version() &&
         in.layer == doc.activeLayerId() && in.frame == doc.activeFrameId() &&
         in.slice == e.slices.selectedSliceId() &&
         in.selectedLayers == parts_.layers.selectedLayerIds() && in.decor == decor;
}

void CanvasHost::build(CanvasDecor decor) {
  const CanvasEditParts& e = parts_.edits;
  const CanvasDocument& doc = e.document;
  // Tells the edits which tool is shown, so that the eyedropper knows where to return.
  edits_.followTool(e.tools.currentTool());
  CanvasScene scene = buildScene(decor);
  // Recorded after buildScene, since the decor is moved away here. The initialisers are positional
  // and must follow the order of the fields in Inputs.
  builtFrom_ = Inputs{doc.view().get(),
                      e.tools.version(),
                      e.selection.version(),
                      parts_.transforms.version(),
                      doc.activeLayerId(),
                      doc.activeFrameId(),
                      e.slices.selectedSliceId(),
                      parts_.layers.selectedLayerIds(),
                      std::move(decor)};
  ++built_;
  view_.setScene(std::move(scene));
}

CanvasScene CanvasHost::buildScene(const CanvasDecor& decor) const {
  const CanvasEditParts& e = parts_.edits;
  const CanvasDocument& doc = e.document;
  const ToolSettings& tools = e.tools;
  const DocumentViewPtr& view = doc.view();
  CanvasScene s;
  s.pixels = view->shownPixels();
  s.tilePixels = view->tileScopedPixels;
  s.colorUsage = view->colorUsageCells;
  // Without a canvas size the scene keeps its default width and height.
  if (view->canvasSize) s.width = view->canvasSize->width, s.height = view->canvasSize->height;
  s.currentTool = tools.currentTool();
  const SelectionAndMove& selection = e.selection;
  s.selection = selection.selection();
  s.selectionMode = selection.selectionMode();
  s.floating = selection.floating();
  s.symmetry = tools.symmetry();
  s.tile = tools.tile() ? parseTileMode(*tools.tile()) : std::nullopt;
  s.slices = view->slices;
  s.showSlices = settings_.flag("slice.overlay", true);
  s.selectedSliceId = e.slices.selectedSliceId();
  s.currentColor = tools.currentColor();
  s.penRightClick = settings_.text("pen.rightClick", "menu");
  s.canPaste = selection.clipboard().has_value();
  s.moveArmed = selection.moveArmed();
  s.transformPending = e.transformActions.transformCorners().has_value();
  s.moveFrame = e.move.moveFrameBounds();
  OverlayScene& o = s.overlays;
  o.transformCorners = e.transformActions.transformCorners();
  o.transformPivot = e.transformActions.transformPivot().value_or(Point{});
  o.pins = e.transformActions.puppetPins();
  o.mesh = parts_.transforms.meshData();
  o.path = parts_.tweenSessions.path;
  // Other tools leave the scene's brush at its default.
  if (s.currentTool == "pen" || s.currentTool == "eraser") {
    const ToolBrush& brush = s.currentTool == "pen" ? tools.brushes().pen : tools.brushes().eraser;
    s.brush = resolveBrush(brush, tools.customBrushes());
  }
  if (tools.inks().inks.shape == "dither")
    s.shapeDither =
        ShapeDither{ditherMask(tools.inks().pattern),
                    tools.inks().ditherBg == "bg" ? tools.backgroundColor() : "transparent"};
  // Starts from foreground to background. An active ramp with at least two colours replaces that
  // pair; a shorter or unknown one leaves it. Reversal comes last, so it applies to either source.
  GradientSpec gradient{{tools.currentColor(), tools.backgroundColor()},
                        tools.gradientOpts().bands};
  if (tools.gradientOpts().source == "ramp")
    for (const RampRow& ramp : view->ramps)
      if (tools.activeRampId() && ramp.id == *tools.activeRampId() && ramp.colors.size() >= 2)
        gradient.colors = ramp.colors;
  if (tools.gradientOpts().reverse) std::reverse(gradient.colors.begin(), gradient.colors.end());
  s.gradientSpec = gradient;
  // A terrain with an error gets no overlay.
  for (const LayerRow& row : view->layers)
    if (row.id == doc.activeLayerId() && row.terrain && !row.terrainError)
      s.terrainOverlay = row.terrain;

  // The window's part.
  s.showGrid = decor.showGrid;
  s.showIsoGuide = decor.showIsoGuide;
  s.isoSnap = decor.isoSnap;
  s.baseGrid = decor.baseGrid;
  if (decor.onionBefore > 0 || decor.onionAfter > 0) {
    const auto& frames = view->frames;
    const auto at = std::find_if(frames.begin(), frames.end(),
                                 [&](const Frame& f) { return f.id == doc.activeFrameId(); });
    // Skins are collected from the nearest frame outwards and stop at the ends. With the third of
    // five frames active (index 2) and a reach of 3 each way, the previous ones are frames 1 and 0
    // and the next ones 3 and 4.
    const int index = static_cast<int>(at - frames.begin());
    const int count = static_cast<int>(frames.size());
    for (int n = 1; n <= decor.onionBefore && index - n >= 0; ++n)
      s.onionPrev.push_back(view->compositeOf(frames[static_cast<std::size_t>(index - n)].id));
    for (int n = 1; n <= decor.onionAfter && index + n < count; ++n)
      s.onionNext.push_back(view->compositeOf(frames[static_cast<std::size_t>(index + n)].id));
  }
  s.showOnion = decor.showOnion;
  s.spacePan = decor.spacePan;
  s.spaceZoom = decor.spaceZoom;
  // Has to follow the assignment of moveFrame above, which it overrides.
  if (decor.hideMoveFrame) s.moveFrame.reset();
  s.canvasResizeDraft = decor.resizeDraft.has_value();
  if (decor.resizeDraft) o.resizeDraft = decor.resizeDraft;
  // The draft in its font, hollow boxes where the font has no glyph.
  const TextStamp& text = decor.textDraft;
  // The draft text reaches the scene under every tool; the raster preview needs the text tool, a
  // non-empty draft and a known font.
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

}  // namespace zek
