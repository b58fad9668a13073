/*
 * Holds the timeline grid's state and geometry and routes its mouse input. A refresh copies tags
 * and collapse state from the document and the shell, derives columns, rows, lanes and metrics
 * from them, and the rectangles and hit tests then read those cached values together with the
 * scroll position. Frames and layers are still read live from the document, so the cached indices
 * fit only until it changes, and a refresh has to follow. A press picks a gesture by the area hit,
 * and moves and the release are offered to the gesture handlers. Changes to shell state go to the
 * host first and are then signalled.
 */
#include "panels/timeline/timeline_grid.hpp"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

#include "controller/roles/timeline_document.hpp"
#include "core/model/cels.hpp"
#include "panels/common/panel_theme.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

using namespace timeline;

TimelineGrid::TimelineGrid(std::shared_ptr<LayerCommands> commands, TimelineDocument& document,
                           TimelineHost& host, QWidget* parent)
    : QAbstractScrollArea(parent),
      commands_(std::move(commands)),
      document_(document),
      host_(host) {
  setObjectName("timelineGrid");
  setFrameShape(QFrame::NoFrame);
  // Without tracking, Qt sends move events only while a button is held.
  viewport()->setMouseTracking(true);
  // The callback captures this, so the destructor has to unregister it: the commands are shared
  // and can outlive the grid.
  listener_ = commands_->listen([this] { viewport()->update(); });
  TimelineDocument* c = &document_;
  auto corner = [this](const char* key, const char* glyph, std::function<void()> run) {
    // As children of the viewport, the buttons lie over the painted grid and use its coordinates.
    auto* b = new QPushButton(QString::fromUtf8(glyph), viewport());
    b->setObjectName(key);
    b->setProperty("class", "mini");
    setKeyedText(b, key, commands_->strings(), TextRole::ToolTip);
    setKeyedText(b, key, commands_->strings(), TextRole::AccessibleName);
    b->setFixedSize(24, 24);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, b, [run = std::move(run)] { run(); });
    return b;
  };
  addGroup_ = corner("timeline.addGroup", "\u25a3", [c] { c->addGroup(); });
  addLayer_ = corner("timeline.addLayer", "+", [this] { commands_->addLayer(); });
  // This comes after both buttons exist, because refresh places them through their pointers.
  refresh();
}

TimelineGrid::~TimelineGrid() {
  commands_->unlisten(listener_);
}

// Rebuilds what is cached from the document and the shell. The order matters: columns need the
// tags and the collapsed set, metrics need the columns, rows and lanes, and the scroll bars and
// buttons need the metrics.
void TimelineGrid::refresh() {
  TimelineDocument& c = document_;
  const auto collapsedIds = host_.collapsedTagIds();
  collapsed_ = std::set<EntityId>(collapsedIds.begin(), collapsedIds.end());
  tagsShown_ = c.view()->tags;
  columns_ = timelineColumns(frameCount(), tagsShown_, collapsed_);
  rows_ = layer_rules::shownRows(c.layers());
  lanes_ = tagLanes(tagsShown_);
  tweens_ = tweenIndex(c.view() ? c.view()->tweens : std::vector<TweenRow>{});
  metrics_.tagArea = tagAreaHeight(lanes_.count);
  metrics_.preview = host_.showPreview();
  metrics_.columns = static_cast<int>(columns_.size());
  metrics_.rows = static_cast<int>(rows_.size());
  // A cel range whose frames no longer resolve is dropped through the setter, so the host and the
  // signal's listeners hear of it.
  if (celRange_ && !resolveCelRange(celRange_, frames())) setCelRange(std::nullopt);
  // The layer being renamed is gone, so its field goes too. The QPointer becomes null by itself
  // once the field is destroyed.
  if (layerRename_ && !layer_rules::findRow(c.layers(), renamingLayer_))
    layerRename_->deleteLater();
  updateScrollBars();
  placeCornerButtons();
  viewport()->update();
  hintChanged();
}

void TimelineGrid::hintChanged() {
  // The layout is told only of a real change. shownHint_ starts as an invalid size, so the first
  // call gets through.
  if (sizeHint() == shownHint_) return;
  shownHint_ = sizeHint();
  updateGeometry();
}

QSize TimelineGrid::sizeHint() const {
  // The limit is 224 with the preview row and 224 - 38 = 186 without it, so hiding the row
  // shortens the grid and leaves the room for layers as it was.
  const int limit =
      metrics_.preview ? kScrollMaxWithPreview : kScrollMaxWithPreview - kPreviewHeight;
  int height = metrics_.contentHeight();
  // The sideways bar takes height from the viewport, so its height is added to keep the last row
  // from being covered.
  if (metrics_.contentWidth() > viewport()->width())
    height += horizontalScrollBar()->sizeHint().height();
  return {QAbstractScrollArea::sizeHint().width(), std::min(height, limit)};
}

// At most one header and one layer row, 34 + 38 = 72 pixels, and less when the hint itself is
// smaller.
QSize TimelineGrid::minimumSizeHint() const {
  return {QAbstractScrollArea::minimumSizeHint().width(),
          std::min(sizeHint().height(), kHeaderHeight + kRowHeight)};
}

// Depends on the tag area and the name column's width, so it runs again after either changes. With
// a width of 186 and buttons 24 wide, the right edge is 178, add-layer starts at 154 and add-group
// at 128.
void TimelineGrid::placeCornerButtons() {
  // Their size is the style's; they stay clear of the column's resize handle.
  const int y = metrics_.headerTop() + (kHeaderHeight - addLayer_->height()) / 2;
  const int right = metrics_.nameWidth - 8;
  addLayer_->move(right - addLayer_->width(), y);
  addGroup_->move(addLayer_->x() - 2 - addGroup_->width(), y);
}

const std::vector<TagRow>& TimelineGrid::tags() const {
  return tagsShown_;
}

const std::vector<Frame>& TimelineGrid::frames() const {
  return document_.view()->frames;
}

int TimelineGrid::frameCount() const {
  return static_cast<int>(frames().size());
}

// The index of the document's active frame, or -1 if no frame has that id.
int TimelineGrid::activeFrameIndex() const {
  const auto& frames = this->frames();
  for (int i = 0; i < static_cast<int>(frames.size()); ++i)
    if (frames[i].id == document_.activeFrameId()) return i;
  return -1;
}

std::vector<EntityId> TimelineGrid::frameIds(int from, int to) const {
  return timeline::frameIdsOf(frames(), from, to);
}

// Lays out a row's name cell from the layer's current state. Tooltips, part rectangles and the
// rename field all go through here, so they agree on where a part is.
std::vector<PartBox> TimelineGrid::nameParts(int row) const {
  const LayerRow& layer = rowLayer(row);
  const bool group = layer.kind == LayerKind::Group;
  // Rounded before the test for a badge: an opacity of 0.996 counts as 100 and gets none, 0.99
  // gives 99 and does.
  const int percent = static_cast<int>(std::lround(layer.opacity * 100));
  return layoutRow({.width = metrics_.nameWidth,
                    .depth = rows_[row].depth,
                    .indentExtra = layer.clipped ? 10 : 0,
                    .group = group,
                    .terrain = layer.kind == LayerKind::Terrain,
                    .clipMark = layer.clipped,
                    .alphaMark = !group && layer.alphaLocked,
                    .pictureSize = group ? 16 : 0,
                    .opacityBadgeWidth = !group && percent < 100 ? 30 : 0,
                    .outlineBadgeWidth = layer.outline ? 26 : 0});
}

// A shown row holds an index into the document's layers, not a copy. The row must be valid, and
// the index fits only while the layers are as they were at the last refresh.
const LayerRow& TimelineGrid::rowLayer(int row) const {
  return document_.layers()[rows_[row].index];
}

// A selection still being dragged takes precedence over the stored range. Its ends are put in
// order, since the drag may run leftwards.
std::optional<CelSpan> TimelineGrid::celSpan() const {
  if (celSelect_) {
    auto [a, b] = std::minmax(celSelect_->a, celSelect_->b);
    return CelSpan{celSelect_->layerId, a, b};
  }
  return resolveCelRange(celRange_, frames());
}

void TimelineGrid::setCelRange(std::optional<CelRange> range) {
  // An unchanged range stops here, so the host and listeners aren't told twice.
  if (range == celRange_) return;
  celRange_ = std::move(range);
  reportCelRange();
  viewport()->update();
}

// Sends the range as frame ids rather than indices. A range that doesn't resolve is reported as
// none.
void TimelineGrid::reportCelRange() {
  const auto span = resolveCelRange(celRange_, frames());
  std::optional<CelRangeReport> report;
  if (span) report = CelRangeReport{span->layerId, frameIds(span->start, span->end)};
  host_.celRangeChanged(report);
  emit celRangeChanged(report);
}

// The host is changed before the signal goes out, so a listener that reads the shell's state gets
// the new loop.
void TimelineGrid::setLoopRange(std::optional<TimelineLoop> loop) {
  host_.setLoopRange(std::move(loop));
  emit shellStateChanged();
}

void TimelineGrid::setTagCollapsed(const EntityId& tagId, bool collapsed) {
  host_.setTagCollapsed(tagId, collapsed);
  emit shellStateChanged();
}

std::optional<std::pair<int, int>> TimelineGrid::loopIndices() const {
  const auto loop = host_.loopRange();
  if (!loop) return std::nullopt;
  // Only the frame ends are wanted, so the layer id is left empty. The stored ids are looked up in
  // the current frames, which lets the loop follow frames that moved.
  const auto span = resolveCelRange(CelRange{"", loop->fromId, loop->toId}, frames());
  if (!span) return std::nullopt;
  return std::pair{span->start, span->end};
}

// While a loop is being dragged out, its range is shown instead of the stored one. With both ends
// on the same frame nothing is highlighted, not even the stored loop.
std::optional<std::pair<int, int>> TimelineGrid::loopHighlight() const {
  if (loopSelect_) {
    if (loopSelect_->a == loopSelect_->b) return std::nullopt;
    return std::minmax(loopSelect_->a, loopSelect_->b);
  }
  return loopIndices();
}

// A pressed frame or tag has no gap to show until its move has become active.
std::optional<FrameGap> TimelineGrid::dropGap() const {
  if (frameMove_ && frameMove_->active) return frameMove_->gap;
  if (tagMove_ && tagMove_->active) return tagMove_->gap;
  return std::nullopt;
}

QPoint TimelineGrid::scroll() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// The scroll bars hold the values to their range, so after a change of content the range must be
// updated before scrolling.
void TimelineGrid::scrollTo(int left, int top) {
  horizontalScrollBar()->setValue(left);
  verticalScrollBar()->setValue(top);
}

void TimelineGrid::updateScrollBars() {
  const QSize view = viewport()->size();
  // The range is the part of the content that doesn't fit: 1000 pixels in a view of 600 scroll
  // from 0 to 400. Content that fits gives 0.
  horizontalScrollBar()->setRange(0, std::max(0, metrics_.contentWidth() - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setSingleStep(kColumnWidth);
  verticalScrollBar()->setRange(0, std::max(0, metrics_.contentHeight() - view.height()));
  verticalScrollBar()->setPageStep(view.height());
  verticalScrollBar()->setSingleStep(kRowHeight);
}

void TimelineGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
  placeCornerButtons();
  hintChanged();  // a narrower view may need the sideways bar
}

// The whole viewport is repainted rather than shifted, because the header stays fixed vertically
// and the name column sideways.
void TimelineGrid::scrollContentsBy(int, int) {
  viewport()->update();
}

// Only x follows the scroll position, so the header stays at the top while the rows move under it.
QRect TimelineGrid::headRect(int column) const {
  return {columnX(metrics_, column, scroll().x()), metrics_.headerTop(), kColumnWidth,
          kHeaderHeight};
}
QRect TimelineGrid::previewRect(int column) const {
  return {columnX(metrics_, column, scroll().x()), metrics_.previewTop(), kColumnWidth,
          kPreviewHeight};
}
QRect TimelineGrid::celRect(int row, int column) const {
  return {columnX(metrics_, column, scroll().x()), rowY(metrics_, row, scroll().y()), kColumnWidth,
          kRowHeight};
}
// The counterpart of the header: y follows the scroll position and x stays 0.
QRect TimelineGrid::nameRect(int row) const {
  return {0, rowY(metrics_, row, scroll().y()), metrics_.nameWidth, kRowHeight};
}

QRect TimelineGrid::partRect(int row, RowPart part) const {
  const auto parts = nameParts(row);
  const PartBox* box = findPart(parts, part);
  return box ? QRect(box->x, nameRect(row).top(), box->w, kRowHeight) : QRect();
}

QRect TimelineGrid::tagRect(int tag) const {
  const TagRow& t = tagsShown_[tag];
  const auto span = columnSpan(columns_, t.from, t.to);
  // A tag whose frames lie outside all columns gets an empty rectangle, which tagAt can't hit.
  if (!span) return {};
  // A tag over three columns in lane 1 starts at y 16 + 2 = 18 and is 3 * 40 - 3 = 117 wide; the 3
  // pixels part it from a neighbour. A folded run counts as one column.
  return {columnX(metrics_, span->first, scroll().x()), lanes_.lane[tag] * kLanePitch + 2,
          kColumnWidth * (span->last - span->first + 1) - 3, kBandHeight};
}

int TimelineGrid::tagAt(QPoint pos) const {
  for (int t = 0; t < static_cast<int>(tagsShown_.size()); ++t)
    if (tagRect(t).contains(pos)) return t;
  return -1;
}

void TimelineGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->pos();
  const GridHit hit = hitGrid(metrics_, pos.x(), pos.y(), scroll().x(), scroll().y());
  switch (hit.area) {
    case GridArea::ResizeHandle:
      // Keeps the pointer's x and the width at the press, from which each move works out the new
      // width.
      resize_ = ColumnResize{pos.x(), metrics_.nameWidth};
      break;
    case GridArea::Header:
      pressHead(hit.column, event);
      break;
    case GridArea::Tags:
      if (int t = tagAt(pos); t >= 0) pressTag(t, event);
      break;
    case GridArea::Preview:
      // A collapsed column stands for several frames, so a press on its preview expands the tag
      // instead of choosing a frame.
      if (const auto& col = columns_[hit.column]; col.collapsed) {
        setTagCollapsed(tagsShown_[col.tag].id, false);
      } else {
        document_.setActiveFrame(frames()[col.fi].id);
      }
      break;
    case GridArea::Name:
      pressName(hit.row, event);
      break;
    case GridArea::Cel:
      pressCel(hit.row, hit.column, event);
      break;
    default:
      break;
  }
}

void TimelineGrid::mouseMoveEvent(QMouseEvent* event) {
  if (resize_) {
    // Measured from the press, not from the last move, so a pointer that overshoots the limits and
    // comes back meets the edge again. From a width of 186, a move of +200 gives 386, held at 320.
    metrics_.nameWidth = std::clamp(resize_->startWidth + (event->pos().x() - resize_->startX),
                                    kNameWidthMin, kNameWidthMax);
    updateScrollBars();
    placeCornerButtons();
    viewport()->update();
    return;
  }
  moveFrameAxis(event);
  moveCels(event);
  moveOpacity(event);
  if (layerDrag_) {
    // The fixed x of 1 tests the name column wherever the pointer is sideways. Off the rows,
    // overRow keeps the last row hit.
    const GridHit hit = hitGrid(metrics_, 1, event->pos().y(), scroll().x(), scroll().y());
    if (hit.area == GridArea::Name) layerDrag_->overRow = hit.row;
    // Set again on each move, so pressing or letting go of Alt during the drag switches between
    // copy and move.
    QApplication::changeOverrideCursor(
        event->modifiers().testFlag(Qt::AltModifier) ? Qt::DragCopyCursor : Qt::ClosedHandCursor);
    viewport()->update();
  }
}

void TimelineGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (resize_) {
    resize_.reset();
    return;
  }
  // The handlers are tried in turn and the first to return true ends the chain, so the later ones
  // don't see that release.
  if (releaseFrameAxis(event) || releaseCels(event) || releaseName(event)) viewport()->update();
}

bool TimelineGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString title = titleAt(help->pos());
    if (title.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), title, viewport());
    // The event counts as handled even without a title, so the base class doesn't deal with it as
    // well.
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace zek
