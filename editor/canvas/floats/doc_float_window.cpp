/*
 * Shows one document in a floating frame and plays its frames. setState is the single entry for
 * new data: it stores the state, rebuilds the picture and restarts the timer only if what they
 * depend on changed, then lays the frame out. Buttons, menu rows and playback change no document
 * or frame index themselves; they emit requests, and the result comes back through setState. The
 * document pointer is borrowed, so detach drops it together with the keys that remember it.
 */
#include "canvas/floats/doc_float_window.hpp"

#include <QPainter>
#include <algorithm>

#include "canvas/render/document_pictures.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"
#include "core/util/rect.hpp"
#include "core/util/wrap.hpp"
#include "core/view/float_zoom.hpp"

namespace zek {

namespace {

// Two levels of optional hold three choices: no outer value is the active variant, an outer value
// without an inner one is the base, and a full one is the named variant.
VariantSelector selectorOf(const std::optional<std::optional<std::string>>& variant) {
  if (!variant) return VariantSelector::active();
  if (!*variant) return VariantSelector::base();
  return VariantSelector::named(**variant);
}

// Gives a null image for an empty size or too short a buffer; 2 × 2 needs 16 bytes.
QImage fromRgba(const Bytes& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
    return {};
  // The first QImage only borrows the bytes. The conversion makes an image with pixels of its own,
  // in the format showLive needs for updating in place.
  return QImage(rgba.data(), width, height, width * 4, QImage::Format_RGBA8888)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

DocFloatWindow::DocFloatWindow(FloatServices services, std::function<FloatLoop()> loop,
                               QWidget* parent)
    : FloatFrame(services, parent), loop_(std::move(loop)) {}

// The timer callback holds a copy of the shared flag, so it can still read it after the window is
// gone and then leaves `this` alone.
DocFloatWindow::~DocFloatWindow() {
  *alive_ = false;
  stopTimer();
}

void DocFloatWindow::detach() {
  stopTimer();
  playing_ = false;
  state_.doc = nullptr;
  state_.live.reset();
  // With the keys cleared, a later document is drawn and timed afresh even if it has the same
  // address and revision. started_ stays set, so autoplay does not apply a second time.
  made_ = {};
  timed_ = {};
}

// Every index into the frames here goes through this, since the requested index and the frame
// count can change apart. Callers still have to rule out an empty frame list.
int DocFloatWindow::shownPosition() const {
  return shownFramePosition(state_.frameIdx, frameCount());
}

TileRepeat DocFloatWindow::repeat() const {
  return state_.doc ? tileRepeat(state_.doc->tile, state_.tiled) : TileRepeat{};
}

// Counts the repeats but not the zoom: a 16 × 16 document repeated 3 by 1 is 48 × 16. Without a
// document it stays at 1 × 1, never zero.
FloatSize DocFloatWindow::contentSize() const {
  if (!state_.doc) return {1, 1};
  const TileRepeat r = repeat();
  return {static_cast<double>(state_.doc->width * r.x),
          static_cast<double>(state_.doc->height * r.y)};
}

// Needs a document; both callers test for one first.
Document DocFloatWindow::viewed() const {
  return withPaletteVariant(*state_.doc, selectorOf(state_.variantId));
}

void DocFloatWindow::setState(DocFloatState state) {
  state_ = std::move(state);
  // Autoplay counts only for the first state that brings a document. Later states leave alone what
  // the user chose with togglePlay.
  if (!started_ && state_.doc) {
    started_ = true;
    playing_ = state_.autoplay;
  }
  if (frameCount() <= 1) playing_ = false;
  setAccessibleName(QString::fromStdString(text("float.windowAria", {state_.title})));
  setFrameState(state_.frame);
  refreshPicture();
  // A state that changes only zoom, place or title leaves the timer running, so dragging the
  // window does not hold up the animation.
  const Timed timed{state_.doc, state_.revision, shownPosition(), frameCount()};
  if (!(timed == timed_)) {
    timed_ = timed;
    restartTimer();
  }
  // Comes last because the footer and title are built from the frame state, playing_ and position
  // set above.
  relayout();
}

void DocFloatWindow::refreshPicture() {
  if (!state_.doc) return;
  const Made made{state_.doc, state_.revision, shownPosition(), state_.variantId, state_.live};
  if (made == made_) return;
  // Taken before made_ is overwritten: it is the composite the picture shows now, the base for the
  // comparison in showLive. It is null if the picture was flattened from a frame.
  const CompositePtr shown = made_.live;
  made_ = made;
  const Document& doc = *state_.doc;
  if (state_.live) {
    showLive(shown);
  } else if (!doc.frames.empty()) {
    const Document seen = viewed();
    picture_ = fromRgba(flattenFrameWithOpacity(seen, doc.frames[shownPosition()].id), doc.width,
                        doc.height);
  } else {
    picture_ = {};
  }
  update();
}

// The picture shows `shown` when not null: only where the live pixels differ from it are they
// converted again, in place.
void DocFloatWindow::showLive(const CompositePtr& shown) {
  const Bytes& live = *state_.live;
  const int w = state_.doc->width, h = state_.doc->height;
  // Updating in place is right only if the picture still has the size and format that the older
  // composite was converted to; otherwise everything is converted anew.
  const bool follows = shown && shown->size() == live.size() && picture_.width() == w &&
                       picture_.height() == h &&
                       picture_.format() == QImage::Format_ARGB32_Premultiplied;
  if (!follows) {
    picture_ = fromRgba(live, w, h);
    return;
  }
  // Compared byte by byte: the columns found are a pixel's four bytes each.
  const auto bytes = differingRect(*shown, live, w * 4, h);
  // Equal pixels in a new composite: the picture is already right.
  if (!bytes) return;
  // Rounds outward to whole pixels. Differing bytes 6 to 10 of a row (x = 6, w = 5) give x0 = 1
  // and x1 = 10 / 4 = 2, so pixels 1 and 2 are converted.
  const int x0 = bytes->x / 4, x1 = (bytes->x + bytes->w - 1) / 4;
  convertRgbaRect(live, w, QRect(x0, bytes->y, x1 - x0 + 1, bytes->h), picture_);
}

void DocFloatWindow::drawContent(QPainter& painter) {
  if (!state_.doc || picture_.isNull()) return;
  const TileRepeat r = repeat();
  const double zoom = frameState().zoom;
  const double w = state_.doc->width * zoom, h = state_.doc->height * zoom;
  // The frame has put the origin at the centre of the area. Three repeats of a 16 px wide document
  // at zoom 2 start at -48, -16 and 16.
  const double left = -w * r.x / 2, top = -h * r.y / 2;
  // Keeps hard pixel edges when zoomed.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (int j = 0; j < r.y; ++j)
    for (int i = 0; i < r.x; ++i)
      painter.drawImage(QRectF(left + i * w, top + j * h, w, h), picture_);
}

std::optional<std::string> DocFloatWindow::pickColor(FloatPixel pixel) {
  if (!state_.doc || state_.doc->frames.empty()) return std::nullopt;
  const Document& doc = *state_.doc;
  const TileRepeat r = repeat();
  // Only a repeating axis wraps: with a width of 16, pixel 18 reads column 2. On the other axis
  // the coordinate is passed on as it is.
  if (r.x > 1) pixel.x = wrapCoord(pixel.x, doc.width);
  if (r.y > 1) pixel.y = wrapCoord(pixel.y, doc.height);
  // Read through the chosen variant, so the colour picked is the one that variant shows.
  auto color = colorAt(viewed(), doc.frames[shownPosition()].id, pixel.x, pixel.y);
  if (!color || *color == "transparent") return std::nullopt;
  return color;
}

void DocFloatWindow::titleDoubleClicked() {
  emit activateRequested();
}

void DocFloatWindow::togglePlay() {
  // Never starts with fewer than two frames. The restart below also serves for stopping, as it
  // cancels the timer first.
  playing_ = !playing_ && frameCount() > 1;
  pingpong_ = 1;
  restartTimer();
  relayout();
}

void DocFloatWindow::stopTimer() {
  if (timer_) scheduler().cancelTimer(timer_);
  timer_ = 0;
}

void DocFloatWindow::restartTimer() {
  stopTimer();
  if (!playing_ || !state_.doc || frameCount() <= 1) return;
  const double duration = state_.doc->frames[shownPosition()].durationMs;
  // At least 20 ms, and 100 ms for a frame without a positive duration: 5 gives 20, 0 gives 100.
  const int delay = static_cast<int>(std::max(20.0, duration > 0 ? duration : 100.0));
  timer_ = scheduler().startTimer(delay, [this, alive = alive_] {
    if (*alive) step();
  });
}

void DocFloatWindow::step() {
  // Cleared before the signal, so that the test at the end can tell whether a state set in answer
  // to it has already started the next timer.
  timer_ = 0;
  if (!playing_ || frameCount() <= 1) return;
  // Asked for at each step, so a changed range or direction takes effect while playing.
  const FloatLoop loop = loop_ ? loop_() : FloatLoop{};
  const PlaybackStep next =
      nextPlaybackFrame(shownPosition(), frameCount(), loop.range, loop.direction, pingpong_);
  pingpong_ = next.pingpongDir;
  emit frameRequested(next.next);
  // The same position again (a one-frame loop) brings no new state: keep the pace anyway.
  if (!timer_ && playing_) restartTimer();
}

std::vector<FloatFrame::FooterItem> DocFloatWindow::footerItems() {
  std::vector<FooterItem> items = orientationItems();
  const int count = frameCount();
  if (count > 1) {
    const auto label = [this](std::string_view key) { return QString::fromStdString(text(key)); };
    const int shown = shownPosition();
    std::vector<FooterItem> frames;
    frames.push_back({playing_ ? QStringLiteral("■") : QStringLiteral("▶"),
                      label(playing_ ? "float.playStop" : "float.play"),
                      label(playing_ ? "float.playStop" : "float.playHint"), playing_, true, false,
                      [this] { togglePlay(); }});
    // The position is captured as a value. relayout replaces the runs at every state, so the
    // buttons do not step from an old position.
    frames.push_back({QStringLiteral("‹"), label("float.prevFrame"), label("float.prevFrame"),
                      false, shown > 0, false, [this, shown] { emit frameRequested(shown - 1); }});
    // Has no run, which makes relayout build a label and not a button. Position 2 of 8 frames
    // reads "3/8".
    frames.push_back({QString("%1/%2").arg(shown + 1).arg(count),
                      label("float.frameCtl"),
                      label("float.frameCtl"),
                      false,
                      true,
                      false,
                      {}});
    frames.push_back({QStringLiteral("›"), label("float.nextFrame"), label("float.nextFrame"),
                      false, shown < count - 1, false,
                      [this, shown] { emit frameRequested(shown + 1); }});
    // orientationItems puts its reset button first when the view is turned or flipped; the frame
    // controls go right after it, otherwise to the front.
    const bool reset = oriented(frameState().orientation);
    items.insert(items.begin() + (reset ? 1 : 0), frames.begin(), frames.end());
  }
  return items;
}

std::vector<CanvasMenuRow> DocFloatWindow::menuRows() {
  std::vector<CanvasMenuRow> rows;
  const FloatFrameState& f = frameState();
  rows.push_back(floatMenuRow(
      text("float.pin"), [this] { emit pinToggleRequested(); }, f.pinned));
  const int reset = state_.doc ? defaultDocFloatZoom(state_.doc->width, state_.doc->height) : 1;
  rows.push_back(floatMenuRow(
      text("float.zoomReset", {reset}), [this, reset] { emit zoomRequested(reset); }, false,
      f.zoom == reset));
  rows.push_back(floatMenuRow(text("float.editTab"), [this] { emit activateRequested(); }));
  rows.push_back({});
  for (CanvasMenuRow& r : orientationRows()) rows.push_back(std::move(r));
  if (state_.doc && state_.doc->tile) {
    // An unset choice counts as on: comparing an empty optional with false gives unequal.
    const bool on = state_.tiled != false;
    rows.push_back(floatMenuRow(
        text("float.tiled"), [this, on] { emit tiledRequested(!on); }, on));
  }
  // The conditional makes a temporary optional, which the reference keeps alive to the end of the
  // method. The rows copy names and ids, so they may outlive it.
  const auto& variants = state_.doc ? state_.doc->palette.variants : std::nullopt;
  if (variants && !variants->empty()) {
    rows.push_back({});
    CanvasMenuRow heading;
    heading.label = text("float.variantLabel");
    heading.heading = true;
    rows.push_back(std::move(heading));
    using Choice = std::optional<std::optional<std::string>>;
    // The three kinds of choice mirror selectorOf: an empty outer value here, an empty inner one
    // for the base, an id for a variant.
    rows.push_back(floatMenuRow(
        text("float.variantFollow"), [this] { emit variantRequested(Choice()); },
        !state_.variantId));
    rows.push_back(floatMenuRow(
        text("palette.variantBase"),
        [this] { emit variantRequested(Choice(std::optional<std::string>())); },
        state_.variantId && !*state_.variantId));
    for (const PaletteVariant& v : *variants)
      rows.push_back(floatMenuRow(
          v.name, [this, id = v.id] { emit variantRequested(Choice(id)); },
          state_.variantId && *state_.variantId == v.id));
  }
  rows.push_back({});
  rows.push_back(floatMenuRow(text("float.closeWindow"), [this] { emit closeRequested(); }));
  return rows;
}

}  // namespace zek
