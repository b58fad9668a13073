// The timeline grid's titles and the layer rename field of its name column.
#include "controller/roles/timeline_document.hpp"
#include "core/model/cels.hpp"
#include "panels/timeline/timeline_grid.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

using namespace timeline;

namespace {

// Any direction other than "reverse" and "pingpong", an empty or unknown one included, reads as
// forward.
std::string directionText(const LayerCommands& c, const std::string& direction) {
  return c.strings().text(direction == "reverse"    ? "timeline.dirReverse"
                          : direction == "pingpong" ? "timeline.dirPingpong"
                                                    : "timeline.dirForward");
}

}  // namespace

// The tooltip for a viewport position, worked out afresh by hit testing each time viewportEvent
// asks. An empty result means there is nothing to say, and the caller then hides the tooltip.
QString TimelineGrid::titleAt(QPoint pos) const {
  const GridHit hit = hitGrid(metrics_, pos.x(), pos.y(), scroll().x(), scroll().y());
  const auto& s = commands_->strings();
  auto q = [](const std::string& t) { return QString::fromStdString(t); };
  auto collapsedName = [&](const TimelineColumn& col) { return tagsShown_[col.tag].name; };
  switch (hit.area) {
    case GridArea::ResizeHandle:
      return commands_->text("timeline.colResizeHint");
    case GridArea::Header: {
      const TimelineColumn& col = columns_[hit.column];
      if (!col.collapsed) return commands_->text("timeline.headHint");
      // Both ends are inclusive, hence the + 1: a column folding frame indices 2 to 5 reads
      // "03–06" and counts 4 frames.
      return q(
          s.format("timeline.collapsedHeadHint",
                   {collapsedName(col), frameRangeText(col.from, col.to), col.to - col.from + 1}));
    }
    case GridArea::Preview:
    case GridArea::Cel: {
      const TimelineColumn& col = columns_[hit.column];
      // The fold is tested before any frame lookup, because a collapsed column's fi names just the
      // first frame of its run.
      if (col.collapsed) return q(s.format("timeline.collapsedCelHint", {collapsedName(col)}));
      if (hit.area == GridArea::Preview) return commands_->text("timeline.previewCellHint");
      const LayerRow& layer = rowLayer(hit.row);
      const CelKey key = celKey(layer.id, frames()[col.fi].id);
      // Tweens are looked up before links, so a cel that is both shows its tween hint.
      if (auto t = tweens_.find(key); t != tweens_.end())
        return commands_->text(t->second.first() ? "timeline.tweenStartHint"
                                                 : "timeline.tweenLockedHint");
      if (document_.view()->celLinks.count(key)) return commands_->text("timeline.linkedCelHint");
      return {};
    }
    case GridArea::Tags: {
      const int t = tagAt(pos);
      if (t < 0) return {};
      const TagRow& tag = tagsShown_[t];
      return q(s.format(
          collapsed_.count(tag.id) ? "timeline.tagBandCollapsedHint" : "timeline.tagBandHint",
          {tag.name, directionText(*commands_, tag.direction), frameRangeText(tag.from, tag.to)}));
    }
    case GridArea::Name: {
      // A mark, badge or button names what a click on it does; the rest of the cell the row.
      const LayerRow& layer = rowLayer(hit.row);
      // The name column stays put when the grid scrolls sideways, so the viewport x is compared
      // with the parts directly.
      if (const auto part = partAt(nameParts(hit.row), pos.x()))
        if (QString title = commands_->partTitle(layer, *part); !title.isEmpty()) return title;
      return q(s.format("timeline.layerRowHint", {layer.name}));
    }
    default:
      return {};
  }
}

// Opens an edit field over the layer's name. A layer without a shown row, such as an unknown id,
// is left alone.
void TimelineGrid::startLayerRename(const EntityId& layerId) {
  int row = -1;
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (rowLayer(i).id == layerId) row = i;
  if (row < 0) return;
  const LayerRow& layer = rowLayer(row);
  // A copy, since the closure below outlives this call and compares the typed name with the one
  // the field opened with.
  const std::string old = layer.name;
  if (layerRename_) layerRename_->deleteLater();
  renamingLayer_ = layerId;
  layerRename_ = new RenameField(
      QString::fromStdString(old),
      [this, layerId, old](std::optional<std::string> name) {
        // The field is let go and the renaming state cleared before the document changes, so a
        // refresh set off by the rename finds no open field. An absent or unchanged name leaves
        // the document untouched.
        if (layerRename_) layerRename_->deleteLater();
        layerRename_ = nullptr;
        renamingLayer_.clear();
        if (name && *name != old) document_.renameLayer(layerId, *name);
        viewport()->update();
      },
      viewport());
  layerRename_->setAccessibleName(commands_->text("timeline.layerNameAria"));
  const auto parts = nameParts(row);
  const PartBox* name = findPart(parts, RowPart::Name);
  const QRect r = nameRect(row);
  // The field covers the name part, or the whole cell if the row has no such part. Taking 8 pixels
  // off the top and bottom of a 38 pixel row leaves 22.
  layerRename_->setGeometry(name ? name->x : 0, r.top() + 8, name ? name->w : r.width(),
                            r.height() - 16);
  layerRename_->show();
  layerRename_->begin();
  viewport()->update();
}

}  // namespace zek
