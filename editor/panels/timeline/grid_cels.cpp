// The layer axis of the timeline grid: cel presses (opaque-pixel selection, ranges, range
// moves and copies), the cel menu, and the name column's clicks, buttons and layer drag.
#include <QApplication>
#include <QMouseEvent>
#include <utility>

#include "controller/roles/timeline_document.hpp"
#include "core/clipboard/cel_clipboard.hpp"
#include "core/model/cels.hpp"
#include "panels/timeline/badge_popovers.hpp"
#include "panels/timeline/timeline_grid.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

using namespace timeline;

namespace {

// Qt reports Command as the Control modifier on macOS, so one test serves both platforms.
PressKeys pressKeys(Qt::KeyboardModifiers m) {
  return {m.testFlag(Qt::ControlModifier), m.testFlag(Qt::ShiftModifier),
          m.testFlag(Qt::AltModifier)};
}

// A layer that is no longer in the list counts as unusable, just like a locked one.
bool layerUsable(const std::vector<LayerRow>& layers, const EntityId& id) {
  const LayerRow* l = layer_rules::findRow(layers, id);
  return l && !layer_rules::effectivelyLocked(layers, *l);
}

}  // namespace

// Handles a press that hitGrid placed on a cel. Loading a selection and extending a range finish
// here, while moving and selecting only record state for moveCels and releaseCels. The column is
// an index into columns_, not a frame index; the frame is the column's fi.
void TimelineGrid::pressCel(int row, int column, QMouseEvent* event) {
  const TimelineColumn& col = columns_[column];
  // A collapsed tag's column only expands the tag, whichever row was pressed.
  if (col.collapsed) {
    setTagCollapsed(tagsShown_[col.tag].id, false);
    return;
  }
  const LayerRow& layer = rowLayer(row);
  if (layer.kind == LayerKind::Group) return;  // inert spacer cells
  TimelineDocument& c = document_;
  const int fi = col.fi;
  const auto span = celSpan();
  const int active = activeFrameIndex();
  const PressKeys keys = pressKeys(event->modifiers());
  switch (celPressAction(
      {keys, layer.id == c.activeLayerId(), active >= 0, span && span->contains(layer.id, fi)})) {
    case CelPress::LoadSelection:
      // The mode can be dereferenced because celPressAction gives LoadSelection only when these
      // same keys yield one.
      c.selectCelOpaque(layer.id, frames()[fi].id, *selectionModeFromKeys(keys));
      break;
    case CelPress::ExtendFromActive:
      // The active frame may lie on either side of the pressed one; celRangeOf puts them in order.
      setCelRange(celRangeOf(layer.id, frames(), active, fi));
      break;
    case CelPress::MoveRange:
      // MoveRange implies that the span exists and contains this cel. The drop position begins at
      // the pressed cel, and the gesture stays inactive until the pointer has travelled far
      // enough.
      celMove_ = CelMove{*span, fi, event->pos(), false, keys.alt, std::pair{row, fi}};
      break;
    case CelPress::SelectRange:
      // The first index is the fixed end of the selection; moveCels shifts the second.
      celSelect_ = CelSelect{layer.id, fi, fi};
      viewport()->update();
      break;
  }
}

// Updates whichever cel gesture is under way. Nothing is sent to the document here, so the result
// is settled only in releaseCels.
void TimelineGrid::moveCels(QMouseEvent* event) {
  if (!celSelect_ && !celMove_) return;
  const QPoint pos = event->pos();
  const GridHit hit = hitGrid(metrics_, pos.x(), pos.y(), scroll().x(), scroll().y());
  // A collapsed column is not accepted as a target, so the last expanded cel stays in effect while
  // the pointer crosses it.
  const bool onCel = hit.area == GridArea::Cel && !columns_[hit.column].collapsed;
  // The range belongs to one layer, so pointer positions on other rows leave its moving end where
  // it was.
  if (celSelect_ && onCel && rowLayer(hit.row).id == celSelect_->layerId)
    celSelect_->b = columns_[hit.column].fi;
  if (celMove_) {
    CelMove& m = *celMove_;
    m.copy = event->modifiers().testFlag(Qt::AltModifier);
    // Passing the threshold on either axis is enough, and the flag is not cleared again: bringing
    // the pointer back to its start does not turn the drag into a click.
    if (std::abs(pos.x() - m.start.x()) > kTimelineMoveThreshold ||
        std::abs(pos.y() - m.start.y()) > kTimelineMoveThreshold)
      m.active = true;
    // Off the cels, the last target is kept, so a release outside the grid still drops there.
    if (onCel) m.over = std::pair{hit.row, columns_[hit.column].fi};
    // This check only picks the cursor. The release makes its own, because the modifier may change
    // without another mouse move.
    if (m.active && m.over) {
      const auto& layers = document_.layers();
      const bool allowed = celDropAllowed(
          {layerUsable(layers, m.span.layerId), layerUsable(layers, rowLayer(m.over->first).id)},
          m.copy);
      viewport()->setCursor(!allowed ? Qt::ForbiddenCursor
                            : m.copy ? Qt::DragCopyCursor
                                     : Qt::ClosedHandCursor);
    }
  }
  viewport()->update();
}

// Ends a cel gesture and returns whether there was one, so false means the release was not for a
// cel.
bool TimelineGrid::releaseCels(QMouseEvent* event) {
  TimelineDocument& c = document_;
  if (celSelect_) {
    const CelSelect s = *celSelect_;
    // The state is copied and cleared before the document is called, so nothing triggered by those
    // calls finds the gesture still running.
    celSelect_.reset();
    // A selection that ends on its starting cel counts as a click and activates that layer and
    // frame. A longer one changes the range but leaves the active layer and frame alone.
    if (s.a == s.b) {
      c.setActiveLayer(s.layerId);
      c.setActiveFrame(frames()[s.a].id);
      commands_->changed();
    }
    setCelRange(celRangeOf(s.layerId, frames(), s.a, s.b));
    return true;
  }
  if (!celMove_) return false;
  const CelMove m = *celMove_;
  celMove_.reset();
  viewport()->unsetCursor();
  // A press inside the range could have begun a drag, so its click is handled only now: it
  // activates the pressed cel and shrinks the range to it.
  if (!m.active) {
    c.setActiveLayer(m.span.layerId);
    c.setActiveFrame(frames()[m.press].id);
    commands_->changed();
    setCelRange(celRangeOf(m.span.layerId, frames(), m.press, m.press));
    return true;
  }
  if (!m.over) return true;
  const bool copy = event->modifiers().testFlag(Qt::AltModifier);
  // The id is copied, not referenced, because the drop may change the layer rows before it is used
  // again.
  const EntityId target = rowLayer(m.over->first).id;
  const int dropStart = celDropStart(m.over->second, m.press, m.span.start);
  // A move onto its own place ends quietly, without a call to the document.
  if (!celDropSends(copy, target == m.span.layerId, dropStart, m.span.start)) return true;
  const auto& layers = c.layers();
  // Worked out before the drop, while the layers are still as the user saw them. It does not hold
  // the call back: the document still gets the drop and can answer with an error to show.
  const bool allowed =
      celDropAllowed({layerUsable(layers, m.span.layerId), layerUsable(layers, target)}, copy);
  // The frame count is taken before the drop as well, so the range can be cut by the larger of the
  // old and new counts.
  const int count = frameCount();
  const auto error =
      c.dropCels({m.span.layerId, frameIds(m.span.start, m.span.end)}, {target, dropStart}, copy);
  if (error) {
    commands_->showOpError(*error);
    return true;  // a refused drop leaves the range where it was
  }
  // The range follows the cels only for an allowed drop. celRangeOf then turns the positions into
  // ids of the frames now present and clamps them once more.
  if (allowed) {
    const CelSpan moved =
        spanAfterDrop(target, dropStart, m.span.length(), std::max(count, frameCount()));
    setCelRange(celRangeOf(target, frames(), moved.start, moved.end));
  }
  return true;
}

// Sorts a press in the name column into three gestures: an opacity drag on the badge, an armed
// button that acts on release, or a layer drag from anywhere else. Each stores its own state,
// which releaseName checks in the same order.
void TimelineGrid::pressName(int row, QMouseEvent* event) {
  const LayerRow& layer = rowLayer(row);
  const auto parts = nameParts(row);
  const auto part = partAt(parts, event->pos().x());
  if (part == RowPart::OpacityBadge) {
    opacityDrag_ = OpacityDrag{layer.id, event->pos().x(), layer.opacity, false};
    return;
  }
  if (part && isRowButton(*part)) {
    pressedButton_ = std::pair{row, *part};
    return;
  }
  // Both rows start equal, which is how the release tells a click from a drop.
  layerDrag_ = LayerDrag{layer.id, row, row};
  // Qt stacks override cursors, so this call must be matched by exactly one restoreOverrideCursor;
  // releaseName makes it when the layer drag ends.
  QApplication::setOverrideCursor(
      event->modifiers().testFlag(Qt::AltModifier) ? Qt::DragCopyCursor : Qt::ClosedHandCursor);
}

void TimelineGrid::moveOpacity(QMouseEvent* event) {
  if (!opacityDrag_) return;
  OpacityDrag& d = *opacityDrag_;
  // The distance is measured from the press and added to the opacity at the press, so rounding
  // does not build up over many moves: from 0.50, 7 pixels right gives 0.57 however many events it
  // took.
  if (const auto value = draggedOpacity(d.startValue, event->pos().x() - d.startX, d.moved)) {
    // Once set, this lifts the 3-pixel threshold and keeps the release from opening the popover.
    d.moved = true;
    document_.setLayerOpacity(d.layerId, *value);
  }
}

bool TimelineGrid::releaseName(QMouseEvent* event) {
  TimelineDocument& c = document_;
  if (opacityDrag_) {
    const OpacityDrag d = *std::exchange(opacityDrag_, std::nullopt);
    // A press that never moved opens the popover at the pointer.
    if (!d.moved)
      openOpacityPopover(window(), *commands_, d.layerId,
                         viewport()->mapTo(window(), event->pos()));
    return true;
  }
  if (pressedButton_) {
    const auto [row, part] = *pressedButton_;
    pressedButton_.reset();
    // The rows may have shrunk since the press, so the stored index is checked before use.
    if (row >= static_cast<int>(rows_.size())) return true;
    const LayerRow& layer = rowLayer(row);
    const GridHit hit =
        hitGrid(metrics_, event->pos().x(), event->pos().y(), scroll().x(), scroll().y());
    // Leaving the row or the name column before the release cancels the button.
    if (hit.area != GridArea::Name || hit.row != row) return true;
    // The id is copied because a toggle can change the layer list that the row reference points
    // into.
    const EntityId id = layer.id;
    switch (part) {
      case RowPart::Disclosure:
        c.toggleLayerCollapsed(id);
        break;
      case RowPart::Visibility:
        c.toggleLayerVisibility(id);
        break;
      case RowPart::Lock:
        // While an ancestor holds the lock, a click does not change the layer's own flag.
        if (!layer_rules::lockedByAncestor(c.layers(), layer)) c.toggleLayerLocked(id);
        break;
      case RowPart::ClipMark:
        c.toggleLayerClipped(id);
        break;
      case RowPart::AlphaMark:
        c.toggleLayerAlphaLocked(id);
        break;
      case RowPart::OutlineBadge:
        // An empty rectangle means there is no badge to anchor to. The corner is mapped from the
        // viewport to the window because the popover is placed in window coordinates.
        if (const QRect badge = partRect(row, RowPart::OutlineBadge); !badge.isEmpty())
          openOutlinePopover(window(), *commands_, id,
                             QRect(viewport()->mapTo(window(), badge.topLeft()), badge.size()));
        break;
      default:
        break;
    }
    return true;
  }
  if (!layerDrag_) return false;
  const LayerDrag d = *layerDrag_;
  layerDrag_.reset();
  QApplication::restoreOverrideCursor();
  // The fixed x of 1 makes only the height count, so a release to the right of the names can still
  // be a click on the pressed row.
  const GridHit hit = hitGrid(metrics_, 1, event->pos().y(), scroll().x(), scroll().y());
  // A different row makes this a drop, provided that row still exists. Otherwise the release must
  // be on the pressed row to count as a click, and anywhere else does nothing.
  if (d.overRow != d.fromRow && d.overRow < static_cast<int>(rows_.size()))
    commands_->drop(d.layerId, rowLayer(d.overRow).id,
                    event->modifiers().testFlag(Qt::AltModifier));
  else if (hit.area == GridArea::Name && hit.row == d.fromRow)
    commands_->click(d.layerId, {event->modifiers().testFlag(Qt::ShiftModifier),
                                 event->modifiers().testFlag(Qt::ControlModifier) ||
                                     event->modifiers().testFlag(Qt::MetaModifier)});
  return true;
}

// Builds the context menu for one cel. Inside the current range, the cel actions apply to the
// whole range; outside it, the pressed cel becomes active, the range is cleared and the actions
// apply to that cel alone. Opening the menu can therefore change state. The actions run later, so
// they capture ids and target lists by value.
std::vector<ContextMenuItem> TimelineGrid::celMenu(int row, int fi) {
  TimelineDocument& c = document_;
  const LayerRow& layer = rowLayer(row);
  const EntityId layerId = layer.id;
  const auto span = resolveCelRange(celRange_, frames());
  const bool kept = span && span->contains(layerId, fi);
  if (!kept) {
    c.setActiveLayer(layerId);
    c.setActiveFrame(frames()[fi].id);
    commands_->changed();
    setCelRange(std::nullopt);
  }
  // The targets are never empty: a kept span has at least the pressed cel, and otherwise the list
  // holds just that one.
  const auto targets = kept ? frameIds(span->start, span->end) : frameIds(fi, fi);
  const EntityId frameId = frames()[fi].id;
  const int n = static_cast<int>(targets.size());
  // One linked cel among the targets is enough to enable unlinking.
  const bool anyLinked = std::any_of(targets.begin(), targets.end(), [&](const EntityId& f) {
    return c.view()->celLinks.count(celKey(layerId, f)) > 0;
  });
  const bool anyTween = std::any_of(targets.begin(), targets.end(), [&](const EntityId& f) {
    return tweens_.count(celKey(layerId, f)) > 0;
  });
  TimelineDocument* ctl = &c;
  using Item = ContextMenuItem;
  auto action = [](QString label, std::function<void()> run) {
    return Item{.label = std::move(label), .onSelect = std::move(run)};
  };
  auto text = [this](const char* key) { return commands_->text(key); };
  std::vector<Item> items;
  // Loads the pressed cel only, even when the menu stands for a range.
  Item load = action(text("timeline.loadCelSelection"), [ctl, layerId, frameId] {
    ctl->selectCelOpaque(layerId, frameId, SelectionMode::New);
  });
#ifdef Q_OS_MACOS
  load.kbd = QString::fromUtf8("\u2318");
#else
  load.kbd = "Ctrl";
#endif
  items.push_back(std::move(load));
  items.push_back(Item::separator());
  Item link = action(text("timeline.linkCels"), [this, ctl, layerId, targets] {
    ctl->linkCels(layerId, targets);
    setCelRange(std::nullopt);
  });
  // A link needs at least two cels.
  link.disabled = n < 2;
  items.push_back(std::move(link));
  Item unlink = action(text("timeline.unlinkCels"), [this, ctl, layerId, targets] {
    ctl->unlinkCels(layerId, targets);
    setCelRange(std::nullopt);
  });
  unlink.disabled = !anyLinked;
  items.push_back(std::move(unlink));
  items.push_back(Item::separator());
  items.push_back(action(
      n > 1 ? QString::fromStdString(commands_->strings().format("timeline.copyCels", {n}))
            : text("timeline.copyCel"),
      [this, ctl, layerId, targets] {
        // The notice waits for a positive count, so a copy that took nothing says nothing.
        if (int copied = ctl->copyCelsToClipboard(layerId, targets); copied > 0)
          commands_->showNotice(commands_->strings().format("notice.celsCopied", {copied}), false);
      }));
  // Pasting is offered only while the clipboard holds cels; other kinds leave the item out.
  if (const auto& clip = getCelClipboard(); clip && clip->kind == CelClipboard::Kind::Cels)
    items.push_back(action(QString::fromStdString(commands_->strings().format(
                               "timeline.pasteCelsHere", {static_cast<int>(clip->entries.size())})),
                           [this, ctl, layerId, fi] {
                             const auto answer = ctl->pasteCelsFromClipboard(layerId, fi);
                             // No answer ends quietly; otherwise the user sees either the error or
                             // the counts of cels pasted and frames added.
                             if (!answer) return;
                             if (answer->error)
                               commands_->showOpError(*answer->error);
                             else
                               commands_->showNotice(
                                   commands_->strings().format(
                                       "notice.celsPasted", {answer->count, answer->framesAdded}),
                                   false);
                           }));
  items.push_back(Item::separator());
  items.push_back(
      action(text("timeline.duplicateFrame"), [ctl, frameId] { ctl->duplicateFrame(frameId); }));
  Item del = action(text("timeline.deleteFrame"), [ctl, frameId] { ctl->deleteFrame(frameId); });
  del.danger = true;
  // The timeline keeps at least one frame.
  del.disabled = frameCount() <= 1;
  items.push_back(std::move(del));
  // Only a kept range of two or more frames gets these items. They act on all its frames, unlike
  // the single-frame items above.
  if (kept && n >= 2) {
    Item many =
        action(QString::fromStdString(commands_->strings().format("timeline.deleteFrames", {n})),
               [this, ctl, targets] {
                 ctl->deleteFrames(targets);
                 setCelRange(std::nullopt);
               });
    many.danger = true;
    // The same rule for many: with 3 frames in the timeline, a range of 3 cannot be deleted, but a
    // range of 2 can.
    many.disabled = n >= frameCount();
    items.push_back(std::move(many));
    items.push_back(Item::separator());
    items.push_back(Item::heading(text("timeline.keyframeLabel")));
    const std::pair<const char*, const char*> kinds[] = {{"freeTransform", "timeline.keyframeFree"},
                                                         {"mesh", "timeline.keyframeMesh"},
                                                         {"puppet", "timeline.keyframePuppet"}};
    for (const auto& [kind, key] : kinds) {
      Item k = action(text(key), [this, layerId, targets, kind = std::string(kind)] {
        host_.keyframeRange(layerId, targets, kind);
      });
      // A single cel already in a tween disables the keyframe, path and wave items for the whole
      // range.
      k.disabled = anyTween;
      items.push_back(std::move(k));
    }
    Item path = action(text("timeline.pathAnimate"),
                       [this, layerId, targets] { host_.pathRange(layerId, targets); });
    path.disabled = anyTween;
    items.push_back(std::move(path));
    Item wave = action(text("timeline.waveAnimate"),
                       [this, layerId, targets] { host_.waveRange(layerId, targets); });
    wave.disabled = anyTween;
    items.push_back(std::move(wave));
  }
  // This section follows the pressed cel alone, whatever the range covers.
  if (auto t = tweens_.find(celKey(layerId, frameId)); t != tweens_.end()) {
    // The stored span is an index into the view's tweens, so tweens_ must have been built from
    // that same list. The row is copied, and the actions below keep its id, which outlasts a
    // change of order.
    const TweenRow spanRow = c.view()->tweens[t->second.span];
    items.push_back(Item::separator());
    items.push_back(Item::heading(QString::fromStdString(
        commands_->strings().format("timeline.tweenLabel", {t->second.count}))));
    Item edit =
        action(text("timeline.tweenEdit"), [this, id = spanRow.id] { host_.openTweenSession(id); });
    edit.disabled = spanRow.kind == "rotate";
    items.push_back(std::move(edit));
    items.push_back(
        action(text("timeline.tweenBake"), [this, id = spanRow.id] { host_.bakeTween(id); }));
    items.push_back(Item::heading(text("timeline.easingLabel")));
    const std::pair<const char*, const char*> easings[] = {{"linear", "timeline.easingLinear"},
                                                           {"easeIn", "timeline.easingIn"},
                                                           {"easeOut", "timeline.easingOut"},
                                                           {"easeInOut", "timeline.easingInOut"}};
    for (const auto& [easing, key] : easings) {
      Item e = action(text(key), [ctl, id = spanRow.id, easing = std::string(easing)] {
        ctl->setTweenEasing(id, easing);
      });
      // Marks the easing the tween had when the menu was built.
      e.checked = spanRow.easing == easing;
      items.push_back(std::move(e));
    }
  }
  return items;
}

}  // namespace zek
