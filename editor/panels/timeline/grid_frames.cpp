// The frame axis of the timeline grid: the loop selection, frame moves and copies, duration
// editing, the tag bands (click, rename, drag) and the frame and tag menus.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

#include "controller/roles/timeline_document.hpp"
#include "panels/layers/layer_properties.hpp"
#include "panels/timeline/timeline_grid.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

using namespace timeline;

namespace {

// Runs `onEscape` for an Escape press in the watched field and takes the key.
class EscapeKey : public QObject {
 public:
  EscapeKey(QObject* parent, std::function<void()> onEscape)
      : QObject(parent), onEscape_(std::move(onEscape)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // Only an Escape press is taken. Returning false lets other events reach the field, so typing,
    // Return and focus changes work as usual.
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
      return false;
    // The callback may schedule the watched field, which owns this filter, for deletion. That has
    // to go through deleteLater, because the filter is still running here and a direct delete
    // would destroy it in the middle of the call.
    onEscape_();
    return true;
  }

 private:
  std::function<void()> onEscape_;
};

}  // namespace

// Records which gesture the press may turn into; moveFrameAxis updates it and releaseFrameAxis
// decides between click and drag. A press on a collapsed column expands its tag at once and starts
// no gesture, since the column stands for no single frame.
void TimelineGrid::pressHead(int column, QMouseEvent* event) {
  const TimelineColumn& col = columns_[column];
  if (col.collapsed) {
    setTagCollapsed(tagsShown_[col.tag].id, false);
    return;
  }
  // A press inside the loop range picks up the whole range, and one outside starts a new
  // selection. With a loop of frames 2 to 5, pressing frame 3 prepares a move of 2 to 5 with 3
  // kept as the pressed frame, while pressing frame 7 starts a selection at 7.
  const auto loop = loopIndices();
  if (loop && col.fi >= loop->first && col.fi <= loop->second) {
    frameMove_ =
        FrameMove{loop->first,      loop->second, col.fi,
                  event->pos().x(), false,        event->modifiers().testFlag(Qt::AltModifier),
                  std::nullopt};
    return;
  }
  loopSelect_ = LoopSelect{col.fi, col.fi};
}

void TimelineGrid::pressTag(int tag, QMouseEvent* event) {
  // The band under an open rename field starts no move.
  if (tagRename_ && renamingTag_ == tagsShown_[tag].id) return;
  tagMove_ = TagMove{tag, event->pos().x(), false, std::nullopt};
}

void TimelineGrid::moveFrameAxis(QMouseEvent* event) {
  const QPoint pos = event->pos();
  if (loopSelect_) {
    // The y is pinned just inside the header row, so the selection keeps following the pointer's x
    // when the drag strays above or below it. Over the name column, past the last column or on a
    // collapsed column the end stays where it was.
    const GridHit hit =
        hitGrid(metrics_, pos.x(), metrics_.headerTop() + 1, scroll().x(), scroll().y());
    if (hit.area == GridArea::Header && !columns_[hit.column].collapsed &&
        columns_[hit.column].fi != loopSelect_->b) {
      loopSelect_->b = columns_[hit.column].fi;
      viewport()->update();
    }
  }
  // An x in scrolled content, counted from the left edge of the first column, as the gaps are.
  // With a name column of 200 and a scroll of 80, viewport x 260 becomes 140.
  const int gridX = pos.x() + scroll().x() - metrics_.nameWidth;
  if (frameMove_) {
    FrameMove& m = *frameMove_;
    // Read again at each mouse move so the cursor shows whether Alt now makes the drag a copy.
    m.copy = event->modifiers().testFlag(Qt::AltModifier);
    // Once set, active stays set: dragging back to the start does not turn the gesture into a
    // click again.
    if (std::abs(pos.x() - m.startX) > kTimelineMoveThreshold) m.active = true;
    if (m.active) {
      m.gap = nearestGap(allowedGaps(frameGaps(columns_, frameCount()), tagsShown_, m.from, m.to),
                         gridX);
      viewport()->setCursor(m.copy ? Qt::DragCopyCursor : Qt::ClosedHandCursor);
      viewport()->update();
    }
  }
  if (tagMove_) {
    TagMove& m = *tagMove_;
    if (std::abs(pos.x() - m.startX) > kTimelineMoveThreshold) m.active = true;
    if (m.active) {
      const TagRow& t = tagsShown_[m.tag];
      m.gap = nearestGap(allowedGaps(frameGaps(columns_, frameCount()), tagsShown_, t.from, t.to),
                         gridX);
      viewport()->update();
    }
  }
}

// Ends whichever gesture is in progress and returns true, or returns false if there was none. Each
// branch copies its gesture and resets the member before touching the document, so code that runs
// in response to the change finds the gesture already over.
bool TimelineGrid::releaseFrameAxis(QMouseEvent* event) {
  TimelineDocument& c = document_;
  const auto& frames = this->frames();
  if (loopSelect_) {
    const LoopSelect s = *loopSelect_;
    loopSelect_.reset();
    // Ending on the starting frame counts as a click and activates it. Otherwise the ends are put
    // in order, so a drag from frame 6 back to 2 still gives the loop 2 to 6.
    if (s.a == s.b)
      c.setActiveFrame(frames[s.a].id);
    else
      setLoopRange(TimelineLoop{frames[std::min(s.a, s.b)].id, frames[std::max(s.a, s.b)].id});
    refresh();
    return true;
  }
  if (frameMove_) {
    const FrameMove m = *frameMove_;
    frameMove_.reset();
    viewport()->unsetCursor();
    // A press that never passed the threshold is a click on the pressed frame, which becomes
    // active; the block stays in place.
    if (!m.active) {
      c.setActiveFrame(frames[m.press].id);
      return true;
    }
    if (!m.gap) return true;
    const auto ids = frameIds(m.from, m.to);
    std::optional<Failure> error;
    // Alt as held at the release decides between copy and move, whatever the last mouse move
    // stored in the gesture. Only a move is checked with gapMovesBlock; a copy adds frames at any
    // gap.
    if (event->modifiers().testFlag(Qt::AltModifier))
      error = c.copyFramesTo(ids, m.gap->g);
    else if (gapMovesBlock(m.gap->g, m.from, m.to))
      error = c.moveFrames(ids, m.gap->g);
    if (error) commands_->showOpError(*error);
    return true;
  }
  if (tagMove_) {
    const TagMove m = *tagMove_;
    tagMove_.reset();
    if (!m.active) {
      clickTag(m.tag);
      return true;
    }
    // The release that ends a move is no click on the band.
    const TagRow& t = tagsShown_[m.tag];
    // A tag is dragged by moving the frames it covers, through the same moveFrames call as a frame
    // move. There is no copy form here, so Alt has no effect.
    if (m.gap && gapMovesBlock(m.gap->g, t.from, t.to))
      if (auto error = c.moveFrames(frameIds(t.from, t.to), m.gap->g))
        commands_->showOpError(*error);
    return true;
  }
  return false;
}

// Expands a collapsed tag, or makes an expanded tag's frames the loop range. It does one or the
// other, so a collapsed tag takes a second click to set the loop.
void TimelineGrid::clickTag(int tag) {
  const TagRow& t = tagsShown_[tag];
  if (collapsed_.count(t.id)) {
    setTagCollapsed(t.id, false);
  } else {
    const auto& frames = this->frames();
    // The tag's bounds are checked against the current frames before they are used as indices: a
    // tag over 4 to 9 with only 8 frames sets no loop.
    if (t.from >= 0 && t.to < static_cast<int>(frames.size()))
      setLoopRange(TimelineLoop{frames[t.from].id, frames[t.to].id});
  }
  refresh();
}

void TimelineGrid::openDuration(int column) {
  const TimelineColumn& col = columns_[column];
  if (col.collapsed) return;
  TimelineDocument& c = document_;
  // A copy, so the id and duration stay readable whatever setActiveFrame does to the frame list.
  const Frame frame = frames()[col.fi];
  c.setActiveFrame(frame.id);
  if (duration_) duration_->deleteLater();
  auto* field = new QLineEdit(QString::number(frame.durationMs), viewport());
  field->setObjectName("frameDuration");
  field->setAccessibleName(commands_->text("timeline.durationAria"));
  field->setGeometry(headRect(column).adjusted(1, 8, -1, -8));
  duration_ = field;
  // Shared by the copies of finish held by the signal and the Escape filter, so that only the
  // first outcome counts. QLineEdit can report editingFinished for Return and again when it loses
  // focus, and a cancelled field may still lose focus afterwards.
  auto done = std::make_shared<bool>(false);
  auto finish = [this, field, id = frame.id, done](bool commit) {
    if (*done) return;
    *done = true;
    // Text that parseDuration rejects is dropped and the frame keeps its duration.
    if (commit)
      if (auto ms = parseDuration(field->text().toStdString())) document_.setFrameDuration(id, *ms);
    field->deleteLater();
  };
  connect(field, &QLineEdit::editingFinished, field, [finish] { finish(true); });
  field->installEventFilter(new EscapeKey(field, [finish] { finish(false); }));
  field->show();
  field->setFocus();
  field->selectAll();
}

void TimelineGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->pos();
  const GridHit hit = hitGrid(metrics_, pos.x(), pos.y(), scroll().x(), scroll().y());
  switch (hit.area) {
    case GridArea::Header:
      openDuration(hit.column);
      break;
    case GridArea::Tags:
      if (int t = tagAt(pos); t >= 0) startTagRename(tagsShown_[t].id);
      break;
    case GridArea::ResizeHandle:
      // Puts the name column back to its default width. The scroll bars and corner buttons are
      // then updated to match before the repaint.
      metrics_.nameWidth = kNameWidth;
      updateScrollBars();
      placeCornerButtons();
      viewport()->update();
      break;
    // The name itself opens the rename field. Empty space and parts that are not buttons open the
    // layer's properties, while a double click on a button does nothing more here.
    case GridArea::Name: {
      const auto parts = nameParts(hit.row);
      const auto part = partAt(parts, pos.x());
      if (part == RowPart::Name)
        startLayerRename(rowLayer(hit.row).id);
      else if (!part || !isRowButton(*part))
        openLayerProperties(window(), *commands_, rowLayer(hit.row).id);
      break;
    }
    default:
      break;
  }
}

// Takes an id and looks up the position now, because a menu action may run after the tags have
// changed. An id no longer shown is ignored.
void TimelineGrid::startTagRename(const EntityId& tagId) {
  const auto it = std::find_if(tagsShown_.begin(), tagsShown_.end(),
                               [&](const TagRow& t) { return t.id == tagId; });
  if (it == tagsShown_.end()) return;
  const int tag = static_cast<int>(it - tagsShown_.begin());
  const std::string old = it->name;
  if (tagRename_) tagRename_->deleteLater();
  renamingTag_ = tagId;
  tagRename_ = new RenameField(
      QString::fromStdString(old),
      [this, tagId, old](std::optional<std::string> name) {
        // The rename state is cleared before the document changes, so paintTags draws the band
        // again and pressTag accepts it. No name, or the old one, leaves the document alone.
        if (tagRename_) tagRename_->deleteLater();
        tagRename_ = nullptr;
        renamingTag_.clear();
        if (name && *name != old)
          if (auto error = document_.renameTag(tagId, *name)) commands_->showNotice(*error, false);
        viewport()->update();
      },
      viewport());
  tagRename_->setAccessibleName(commands_->text("timeline.tagNameAria"));
  // The field covers the band with 2 pixels more above and below, and is at least 90 wide so short
  // tags can be edited: a band of 40 gets 90, one of 120 keeps 120.
  QRect r = tagRect(tag);
  tagRename_->setGeometry(
      r.adjusted(0, -2, 0, 2).united(QRect(r.x(), r.y() - 2, 90, r.height() + 4)));
  tagRename_->show();
  tagRename_->begin();
}

void TimelineGrid::addTagFromLoopRange() {
  const auto loop = loopIndices();
  if (!loop) return;
  const auto& frames = this->frames();
  if (auto id = document_.addTag(frames[loop->first].id, frames[loop->second].id)) {
    // Must come before the rename, which looks the new id up in tagsShown_ and gives up silently
    // if it is missing.
    refresh();
    startTagRename(*id);
  }
}

void TimelineGrid::jumpToTag(int tag) {
  // A copy, because expanding and refreshing below may rebuild tagsShown_.
  const TagRow t = tagsShown_[tag];
  // Expanding comes first: the scroll target depends on which tags are collapsed, and clickTag on
  // a collapsed tag would only expand it instead of setting the loop.
  if (collapsed_.count(t.id)) setTagCollapsed(t.id, false);
  const int left = tagJumpLeft(frameCount(), tagsShown_, collapsed_, tag);
  clickTag(tag);
  const auto& frames = this->frames();
  if (t.from >= 0 && t.from < static_cast<int>(frames.size()))
    document_.setActiveFrame(frames[t.from].id);
  refresh();
  // Set last because a scroll bar clamps to its current range, which has to fit the refreshed
  // columns first.
  horizontalScrollBar()->setValue(left);
}

// Builds the menu for one frame and, as a side effect, makes that frame active. The actions run
// later, so they hold ids by value instead of references into the frame list.
std::vector<ContextMenuItem> TimelineGrid::frameMenu(int fi) {
  TimelineDocument& c = document_;
  const auto& frames = this->frames();
  const EntityId id = frames[fi].id;
  c.setActiveFrame(id);
  const int n = frameCount();
  const auto loop = loopIndices();
  using Item = ContextMenuItem;
  auto action = [](QString label, std::function<void()> run) {
    return Item{.label = std::move(label), .onSelect = std::move(run)};
  };
  TimelineDocument* ctl = &c;
  const int fps = host_.fps();
  std::vector<Item> items;
  // A new frame lasts one tick of the host's frame rate, rounded to whole milliseconds: 83 at 12
  // fps, 42 at 24 fps.
  items.push_back(action(commands_->text("timeline.newFrame"),
                         [ctl, fps] { ctl->addFrame(std::round(1000.0 / fps)); }));
  items.push_back(
      action(commands_->text("timeline.duplicateFrame"), [ctl, id] { ctl->duplicateFrame(id); }));
  // The target is a gap, numbered as for a drop, with gap g lying before frame g. Gaps fi and fi +
  // 1 touch the frame itself, so one step left is fi - 1 and one step right is fi + 2: frame 3
  // goes to gap 2 or gap 5.
  auto nudge = [this, id](int to) {
    return [this, id, to] {
      if (auto error = document_.moveFrames({id}, to)) commands_->showOpError(*error);
    };
  };
  Item left = action(commands_->text("timeline.moveFrameLeft"), nudge(fi - 1));
  left.disabled = fi == 0;
  left.kbd = commands_->kbd(KeymapCommand::timelineMoveFrameLeft);
  items.push_back(std::move(left));
  Item right = action(commands_->text("timeline.moveFrameRight"), nudge(fi + 2));
  right.disabled = fi == n - 1;
  right.kbd = commands_->kbd(KeymapCommand::timelineMoveFrameRight);
  items.push_back(std::move(right));
  Item del = action(commands_->text("timeline.deleteFrame"), [ctl, id] { ctl->deleteFrame(id); });
  del.danger = true;
  del.disabled = n <= 1;
  items.push_back(std::move(del));
  // Offered only for a loop of two or more frames. A loop of 2 to 5 counts 4, and the item is
  // disabled when the count reaches the total, so that, as with the single delete, one frame
  // remains.
  if (loop && loop->second > loop->first) {
    const int count = loop->second - loop->first + 1;
    Item many = action(
        QString::fromStdString(commands_->strings().format("timeline.deleteFrames", {count})),
        [ctl, ids = frameIds(loop->first, loop->second)] { ctl->deleteFrames(ids); });
    many.danger = true;
    many.disabled = count >= n;
    items.push_back(std::move(many));
  }
  items.push_back(Item::separator());
  Item tag = action(commands_->text("timeline.loopToTag"), [this] { addTagFromLoopRange(); });
  tag.disabled = !loop;
  items.push_back(std::move(tag));
  Item clear = action(commands_->text("timeline.loopClear"), [this] {
    setLoopRange(std::nullopt);
    refresh();
  });
  clear.disabled = !loop;
  items.push_back(std::move(clear));
  return items;
}

// Builds the menu for one tag. The row is copied and each action captures the id, so nothing
// points into tagsShown_ by the time an action runs.
std::vector<ContextMenuItem> TimelineGrid::tagMenu(int tag) {
  const TagRow t = tagsShown_[tag];
  const bool collapsed = collapsed_.count(t.id) > 0;
  TimelineDocument* ctl = &document_;
  using Item = ContextMenuItem;
  auto action = [](QString label, std::function<void()> run) {
    return Item{.label = std::move(label), .onSelect = std::move(run)};
  };
  std::vector<Item> items;
  items.push_back(
      action(commands_->text("common.rename"), [this, id = t.id] { startTagRename(id); }));
  // The label and the action use the same state, read when the menu is built, so the item does
  // what it says even if the tag is toggled meanwhile.
  items.push_back(action(commands_->text(collapsed ? "timeline.tagExpand" : "timeline.tagCollapse"),
                         [this, id = t.id, collapsed] {
                           setTagCollapsed(id, !collapsed);
                           refresh();
                         }));
  items.push_back(Item::separator());
  items.push_back(Item::heading(commands_->text("timeline.tagDirectionLabel")));
  const std::pair<const char*, const char*> directions[] = {{"forward", "timeline.dirForward"},
                                                            {"reverse", "timeline.dirReverse"},
                                                            {"pingpong", "timeline.dirPingpong"}};
  for (const auto& [dir, key] : directions) {
    Item d = action(commands_->text(key),
                    [ctl, id = t.id, dir = std::string(dir)] { ctl->setTagDirection(id, dir); });
    // A direction outside these three leaves all the items unchecked.
    d.checked = t.direction == dir;
    items.push_back(std::move(d));
  }
  items.push_back(Item::separator());
  Item del =
      action(commands_->text("timeline.tagDelete"), [ctl, id = t.id] { ctl->deleteTag(id); });
  del.danger = true;
  items.push_back(std::move(del));
  return items;
}

}  // namespace zek
