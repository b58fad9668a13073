/*
 * Paints the document from the last scene it was handed and keeps gestures, text box, overlays and
 * cursor in step with it. The setters store a value, pass it to the parts that depend on it and
 * ask for a repaint; paintEvent() then draws everything from the stored state. The origin and the
 * pixel size give artboard(), by which the painting is placed. Moving outlines run on a loop in
 * which needsAnimation() books a frame and animate() calls it again, until nothing is left to
 * animate.
 */
#include "canvas/view/canvas_view.hpp"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "canvas/cursors/cursor_pictures.hpp"
#include "canvas/geometry/canvas_colors.hpp"
#include "canvas/overlays/canvas_overlays.hpp"
#include "canvas/render/backdrop.hpp"
#include "canvas/render/overlay_painter.hpp"
#include "canvas/view/motion_watcher.hpp"

namespace zek {

namespace {

// Drops the colour's own alpha, so "#e0e2e8" gives 0xffe0e2e8. At full alpha the plain and the
// premultiplied values are the same, which lets the checkerboard go straight into premultiplied
// images.
std::uint32_t opaque(std::string_view text) {
  const CanvasRgba c = splitColorText(text);
  return 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b);
}

}  // namespace

void markCommitShield(QWidget* widget) {
  widget->setProperty("commitShield", true);
}

CanvasView::CanvasView(CanvasServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName("canvasView");
  // Without tracking, Qt sends moves only while a button is held, and hovering could not change
  // the cursor.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  // Qt no longer clears the widget before a paint, so paintEvent() has to cover the whole exposed
  // part itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  markCommitShield(this);
  // The desktop's preference, followed while the editor runs.
  reducedMotion_ = (new MotionWatcher([this](bool on) { setReducedMotion(on); }, this))->reduced();
  // On the application the filter sees the events of all widgets, not just this one's, so the
  // destructor must take it off again.
  qApp->installEventFilter(this);
  gestures_.setContext(scene_, look_, pixelSize_);
  // setScene(), setPixelSize() and setOrigin() use overlays_ unchecked, so it has to exist before
  // any of them is called.
  overlays_ = new CanvasOverlays(*this);
}

// A booked frame may come after the view is gone. Its callback shares the alive_ flag, finds it
// false and leaves the view alone.
CanvasView::~CanvasView() {
  *alive_ = false;
  qApp->removeEventFilter(this);
}

// The view does not own the receiver, which must outlive its use here; null switches to one that
// is shared. The gestures are bound to both receivers together, so changing either binds them
// again.
void CanvasView::setEdits(CanvasEdits* edits) {
  edits_ = edits ? edits : &ignoredCanvasEdits();
  gestures_.bind(*edits_, *canvasWindow_);
}

void CanvasView::setSessionEdits(SessionEdits* sessions) {
  sessions_ = sessions ? sessions : &ignoredSessionEdits();
}

void CanvasView::setCanvasWindow(CanvasWindow* window) {
  canvasWindow_ = window ? window : &ignoredCanvasWindow();
  gestures_.bind(*edits_, *canvasWindow_);
}

void CanvasView::setScene(CanvasScene scene) {
  scene_ = std::move(scene);
  // A changed number starts the whiff, so scenes that repeat it do not restart the effect. Zero is
  // remembered but starts nothing, and the start time is at least 1 even if the clock reads 0.
  if (scene_.whiffNonce != lastWhiffNonce_) {
    lastWhiffNonce_ = scene_.whiffNonce;
    if (scene_.whiffNonce > 0) whiffStart_ = std::max<std::int64_t>(1, services_.clock.nowMs());
  }
  // The gestures come first, because needsAnimation() and updateCursor() read their state.
  gestures_.setContext(scene_, look_, pixelSize_);
  syncTextBox();
  needsAnimation();
  updateCursor();
  overlays_->sync();
  update();
}

// Gives up the composites and the pictures made from them, though the onion composites stay in the
// scene. No repaint is asked for; the document shows again once setScene() brings pixels.
void CanvasView::letGoOfPixels() {
  scene_.pixels.reset();
  scene_.tilePixels.reset();
  pictures_.letGo();
}

void CanvasView::setLook(CanvasLook look) {
  if (look == look_) return;
  look_ = std::move(look);
  gestures_.setContext(scene_, look_, pixelSize_);
  update();
}

void CanvasView::setPixelSize(int pixelSize) {
  // The lower bound also protects paintStage(), which divides by the pixel size: 0 becomes 1.
  pixelSize = std::clamp(pixelSize, 1, 40);
  if (pixelSize == pixelSize_) return;
  pixelSize_ = pixelSize;
  gestures_.setContext(scene_, look_, pixelSize_);
  syncTextBox();
  overlays_->sync();
  update();
}

void CanvasView::setOrigin(QPoint origin) {
  // An unset origin equals no point, so the first call takes effect even when it names the centred
  // position. From then on the canvas no longer centres itself.
  if (origin_ == origin) return;
  origin_ = origin;
  syncTextBox();
  overlays_->sync();
  update();
}

// For a 400 px view, a 160 px canvas starts at 120, while a 600 px one would start at -100 and is
// held at 0.
QPoint CanvasView::origin() const {
  if (origin_) return *origin_;
  // Centred, keeping the top-left corner in view when the canvas is larger than the view.
  return {std::max(0, (width() - scene_.width * pixelSize_) / 2),
          std::max(0, (height() - scene_.height * pixelSize_) / 2)};
}

QRect CanvasView::artboard() const {
  return QRect(origin(), QSize(scene_.width * pixelSize_, scene_.height * pixelSize_));
}

void CanvasView::setReducedMotion(bool on) {
  reducedMotion_ = on;
  needsAnimation();  // the colour usage blinks again
  update();
}

// Reduced motion stops the blinking colour usage but not the outlines of selections and floating
// pixels. animating_ stays true while a frame is booked, so repeated calls book no second one.
void CanvasView::needsAnimation() {
  const bool animated = (scene_.selection && !scene_.selection->empty()) ||
                        gestures_.state().selection || scene_.floating ||
                        (scene_.colorUsage && !scene_.colorUsage->empty() && !reducedMotion_);
  if (!animated || animating_) return;
  animating_ = true;
  services_.scheduler.onNextFrame([this, alive = alive_] {
    if (*alive) animate();
  });
}

void CanvasView::animate() {
  // Cleared first, or needsAnimation() below would take the frame as still booked and the loop
  // would end.
  animating_ = false;
  // The phase stays below 8 and comes round after 20 frames: 7.8 + 0.4 wraps to 0.2.
  antsPhase_ = std::fmod(antsPhase_ + 0.4, 8.0);
  update();
  needsAnimation();
}

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The stage colour only where the canvas does not cover the exposed part.
  const QRegion stage = QRegion(event->rect()) - QRegion(artboard());
  for (const QRect& r : stage) painter.fillRect(r, palette().window());
  paintStage(painter, event->rect());
  // The marquee is kept in window coordinates and mapped here. normalized() lets it be drawn up or
  // to the left.
  if (nav_.marquee) {
    painter.setPen(dashedPen(canvasColor(canvas_colors::accent), 1, 4, 4, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRect(mapFrom(window(), nav_.start), mapFrom(window(), nav_.current)).normalized());
  }
  // Comes after the painting, which uses image pointers obtained from pictures_.
  pictures_.prune();
}

void CanvasView::paintStage(QPainter& painter, const QRect& exposed) {
  if (scene_.width <= 0 || scene_.height <= 0) return;
  const QRect board = artboard();
  const int d = pixelSize_;
  const QColor ink = canvasColor(canvas_colors::ink);
  if (scene_.tile) {
    paintTileRings(painter, exposed);
  } else {
    // The hard shadow shows only beside and below the canvas.
    const QRegion shadow = (QRegion(board.translated(4, 4)) - QRegion(board)) & QRegion(exposed);
    for (const QRect& r : shadow) painter.fillRect(r, ink);
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(ink, 1.5));
  painter.setBrush(Qt::NoBrush);
  // The 1.5 px line is centred 0.75 px outside the artboard, so it covers none of the document's
  // pixels.
  painter.drawRect(QRectF(board).adjusted(-0.75, -0.75, 0.75, 0.75));
  painter.setRenderHint(QPainter::Antialiasing, false);

  const QRect region = exposed & board;
  bool gridBaked = false;
  if (!region.isEmpty()) {
    // Kept between paints and remade only when the exposed part changes size.
    if (backdrop_.size() != region.size())
      backdrop_ = QImage(region.size(), QImage::Format_ARGB32_Premultiplied);
    const Checker checker{look_.checkerSize, opaque(look_.checkerColor1),
                          opaque(look_.checkerColor2)};
    std::vector<const QImage*> layers;
    // Lists hold the nearest frame first, so going backwards leaves the nearest on top. The tint
    // fades with distance: full strength, then 0.55, then about 0.30.
    const auto onion = [&](const std::vector<CompositePtr>& list, const std::string& tint) {
      for (std::size_t n = list.size(); n-- > 0;)
        if (const QImage* s = pictures_.silhouette(list[n], scene_.width, scene_.height,
                                                   scaleAlpha(tint, std::pow(0.55, double(n)))))
          layers.push_back(s);
    };
    onion(scene_.onionPrev, look_.onionPrevColor);
    onion(scene_.onionNext, look_.onionNextColor);
    // A picture under the document comes between the checkerboard and the layers, so the
    // layers are then drawn one by one instead of into the backdrop.
    const bool below = scene_.underlay && !scene_.underlay->above;
    // The document pixels under the exposed part (all of them for a picture drawn whole).
    const QRect shown =
        below ? QRect(0, 0, scene_.width, scene_.height)
              : QRect(QPoint((region.left() - board.left()) / d, (region.top() - board.top()) / d),
                      QPoint((region.right() - board.left()) / d,
                             (region.bottom() - board.top()) / d));
    // At 10 px per pixel, an exposed part from 25 to 47 px into the board asks for columns 2 to 4.
    // Coming last, the composite lies over the onion silhouettes.
    if (const QImage* composite =
            pictures_.picture(scene_.pixels, scene_.width, scene_.height, shown))
      layers.push_back(composite);
    // The grid goes into the picture when nothing drawn between the document and the grid
    // (gesture previews, the reference picture) is on screen.
    const GestureState& drafts = gestures_.state();
    // The result also goes to the overlay painter through OverlayInput, which tells it that the
    // grid is already in the picture.
    gridBaked = !layers.empty() && !scene_.underlay && scene_.showGrid && d >= look_.gridMinZoom &&
                !drafts.shape && !drafts.polyline && !drafts.gradient;
    std::optional<BakedGrid> grid;
    if (gridBaked) grid = BakedGrid{qPremultiply(canvasColor(look_.gridColor).rgba())};
    if (layers.empty() || below)
      paintChecker(backdrop_, region, checker);
    else
      paintBackdrop(backdrop_, region, board.topLeft(), d, layers, checker, grid);
    // The backdrop replaces what is there instead of being blended. SourceOver must return
    // afterwards, as the underlay and the overlays rely on blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(region.topLeft(), backdrop_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (scene_.underlay) {
      painter.save();
      painter.setClipRect(region);
      painter.translate(board.topLeft());
      underlay_.paint(painter, *scene_.underlay, d);
      // The backdrop held only the checkerboard in this case. The layers are stretched over the
      // whole board and the clip limits them to the exposed part.
      if (below)
        for (const QImage* layer : layers)
          painter.drawImage(QRect(QPoint(0, 0), board.size()), *layer);
      painter.restore();
    }
  }

  const OverlayInput in{scene_,
                        look_,
                        gestures_,
                        d,
                        {antsPhase_, services_.clock.nowMs(), whiffStart_, reducedMotion_},
                        gridBaked};
  painter.save();
  painter.translate(board.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), board.size()));
  paintOverlays(painter, in);
  painter.restore();
  painter.save();
  painter.translate(board.topLeft());
  // Runs without the artboard clip set above, so it can draw beyond the canvas edge.
  paintFloatOverflow(painter, in);
  painter.restore();
}

void CanvasView::paintTileRings(QPainter& painter, const QRect& exposed) {
  const QRect board = artboard();
  // An axis that does not wrap gets no rings. With one ring on both axes, a 160 px board gives a
  // surface 480 px wide that starts 160 px to its left.
  const int nx = wrapsX(scene_.tile) ? look_.tileRings : 0;
  const int ny = wrapsY(scene_.tile) ? look_.tileRings : 0;
  const int cw = board.width(), ch = board.height();
  const QRect surface(board.x() - nx * cw, board.y() - ny * ch, cw * (2 * nx + 1),
                      ch * (2 * ny + 1));
  const QRect region = exposed & surface;
  if (region.isEmpty()) return;
  QImage checker(region.size(), QImage::Format_ARGB32_Premultiplied);
  paintChecker(checker, region,
               {look_.checkerSize, opaque(look_.checkerColor1), opaque(look_.checkerColor2)});
  painter.drawImage(region.topLeft(), checker);
  const QImage* source = pictures_.picture(scene_.tilePixels, scene_.width, scene_.height);
  // Without a tile picture of their own, the rings repeat the composite.
  if (!source) source = pictures_.picture(scene_.pixels, scene_.width, scene_.height);
  if (source) {
    painter.save();
    painter.setClipRect(region);
    painter.setOpacity(look_.tileDim / 100.0);
    // The middle tile is left out, because paintStage() draws the artboard there afterwards at
    // full strength.
    for (int j = -ny; j <= ny; ++j)
      for (int i = -nx; i <= nx; ++i)
        if (i || j) painter.drawImage(board.translated(i * cw, j * ch), *source);
    painter.restore();
  }
  if (!look_.tileSeam) return;
  const QColor seam = canvasColor(canvas_colors::seam);
  // Seams fall between neighbouring tiles and not on the outer rim: one ring gives lines at one
  // and two board widths.
  for (int k = 1; k <= 2 * nx; ++k)
    painter.fillRect(surface.x() + k * cw, surface.y(), 1, surface.height(), seam);
  for (int k = 1; k <= 2 * ny; ++k)
    painter.fillRect(surface.x(), surface.y() + k * ch, surface.width(), 1, seam);
}

void CanvasView::updateCursor() {
  // Navigation wins over the tool's cursor, and the screen eyedropper applies only while the
  // pointer is outside the canvas.
  const std::string mode = navigationMode();
  // Around the canvas the stage samples the screen with the eyedropper.
  const bool screenPick =
      scene_.currentTool == "eyedropper" && hasCanvasWindow() && !gestures_.state().inside;
  const CanvasCursor cursor = !mode.empty() ? navigationCursor(mode, nav_.panning, nav_.alt)
                              : screenPick  ? CanvasCursor::Eyedropper
                                            : canvasCursor(scene_, gestures_.state());
  // A drawn cursor is a new pixmap: set it only when it is another one.
  if (shownCursor_ == cursor) return;
  shownCursor_ = cursor;
  setCursor(canvasQtCursor(cursor));
}

std::string CanvasView::navigationMode() const {
  // The held-key modes come before the tools, so they work with any tool chosen. An empty string
  // means that no navigation is on.
  if (scene_.spaceZoom) return "loupe";
  if (scene_.spacePan || scene_.currentTool == "hand") return "pan";
  if (scene_.currentTool == "zoom") return "zoom";
  return {};
}

}  // namespace zek
