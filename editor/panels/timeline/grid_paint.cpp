// Painting the timeline grid: only the drawn rows and columns, the sticky parts last.
#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "controller/roles/timeline_document.hpp"
#include "core/model/cels.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/layers/layer_properties.hpp"
#include "panels/layers/row_glyphs.hpp"
#include "panels/timeline/timeline_grid.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

using namespace timeline;

namespace {

QColor tinted(QColor c, double alpha) {
  c.setAlphaF(alpha);
  return c;
}

// The frame's composite shrunk into the 34 × 34 box, scale = max(1, floor(34 ÷ max(w, h))).
QImage previewImage(const Bytes& rgba, int w, int h) {
  // A buffer shorter than w × h × 4 bytes is refused, since QImage would read past its end. The
  // null image returned shows as a bare checkerboard.
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) return {};
  // A picture over the composite's own bytes: a larger one is shrunk straight from them, so
  // only the 34 × 34 preview is ever made.
  const QImage image(rgba.data(), w, h, w * 4, QImage::Format_RGBA8888);
  // Small pictures grow by whole steps so their pixels stay even: 16 × 10 gets scale 2 and becomes
  // 32 × 20. For 100 × 50 the division gives 0, raised to 1, and fit shrinks the picture to 34 ×
  // 17.
  const int scale = std::max(1, 34 / std::max(w, h));
  // Both branches return an image with its own pixels. The copy matters at scale 1, where the
  // input only borrows the composite's bytes and must not outlive them.
  const auto fit = [](const QImage& out) {
    return out.width() > 34 || out.height() > 34
               ? out.scaled(34, 34, Qt::KeepAspectRatio, Qt::FastTransformation)
               : out.copy();
  };
  return scale == 1 ? fit(image)
                    : fit(image.scaled(w * scale, h * scale, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation));
}

}  // namespace

// Paints from back to front: the cels, then the tag, header and preview rows, then the names, and
// the corner last. The first three are clipped to their own region, so cells scrolled partly under
// a sticky part do not show through it.
void TimelineGrid::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const PanelTheme& theme = panelThemeFor(this);
  p.fillRect(viewport()->rect(), theme.surface);
  // Counts of this paint alone; paintCels adds to them for each row and cell it visits.
  paintedCels_ = paintedRows_ = 0;
  const QSize view = viewport()->size();
  const DrawnRange cols =
      drawnColumns(metrics_.columns, scroll().x(), view.width(), metrics_.nameWidth);
  const DrawnRange rows = drawnRows(metrics_.rows, scroll().y(), view.height(), metrics_.bodyTop());
  p.save();
  p.setClipRect(QRect(metrics_.nameWidth, metrics_.bodyTop(), view.width(), view.height()));
  paintCels(p, cols, rows);
  p.restore();
  p.save();
  p.setClipRect(QRect(metrics_.nameWidth, 0, view.width(), metrics_.bodyTop()));
  paintTags(p);
  paintHeader(p, cols);
  if (metrics_.preview) paintPreview(p, cols);
  if (const auto gap = dropGap()) {
    // Takes the gap from content to viewport coordinates and centres a 2 pixel line on it. With a
    // name column of 200, a gap at 80 and a scroll of 30, the line covers 249 and 250.
    const int x = metrics_.nameWidth + gap->x - 1 - scroll().x();
    // A tag drag marks the gap in the tag area only. Other drags mark it from the header down, and
    // the clip ends that line at the top of the body.
    if (tagMove_)
      p.fillRect(QRect(x, 0, 2, metrics_.tagArea), theme.accent);
    else
      p.fillRect(QRect(x, metrics_.headerTop(), 2, view.height()), theme.accent);
  }
  p.restore();
  p.save();
  p.setClipRect(QRect(0, metrics_.bodyTop(), metrics_.nameWidth, view.height()));
  paintNames(p, rows);
  p.restore();
  paintCorners(p);
  // Comes after the cels, so the thumbnails drawn in this paint have been asked for by then.
  thumbs_.sweep();
}

void TimelineGrid::paintTags(QPainter& p) {
  const PanelTheme& theme = panelThemeFor(this);
  const auto loop = loopIndices();
  const int active = activeTag(tagsShown_, loop ? std::optional(loop->first) : std::nullopt,
                               loop ? std::optional(loop->second) : std::nullopt);
  for (int t = 0; t < static_cast<int>(tagsShown_.size()); ++t) {
    const QRect r = tagRect(t);
    // A band being renamed is left out because the edit field stands in its place.
    if (r.isEmpty() || (tagRename_ && renamingTag_ == tagsShown_[t].id)) continue;
    const TagRow& tag = tagsShown_[t];
    p.save();
    if (tagMove_ && tagMove_->active && tagMove_->tag == t) p.setOpacity(0.45);
    p.fillRect(r, t == active ? theme.accent : QColor(QString::fromStdString(tag.color)));
    p.setPen(t == active ? theme.accentText : QColor(Qt::white));
    QString name = QString::fromStdString(tag.name);
    // The direction arrow joins the name before it is shortened, so on a narrow band the arrow is
    // the first thing cut off.
    if (tag.direction == "reverse")
      name += QString::fromUtf8(" \u2190");
    else if (tag.direction == "pingpong")
      name += QString::fromUtf8(" \u21c4");
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    // The 5 taken from the width is the 3 pixels of padding on the left plus the 2 on the right,
    // so the shortened text fits the box it is drawn in.
    p.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(name, Qt::ElideRight, r.width() - 5));
    p.restore();
  }
}

void TimelineGrid::paintHeader(QPainter& p, const DrawnRange& cols) {
  const PanelTheme& theme = panelThemeFor(this);
  const auto& frames = this->frames();
  const auto highlight = loopHighlight();
  const int active = activeFrameIndex();
  QFont small = p.font();
  small.setPixelSize(9);
  for (int ci = cols.first; ci <= cols.last; ++ci) {
    const TimelineColumn& col = columns_[ci];
    const QRect r = headRect(ci);
    p.save();
    p.setPen(theme.border);
    p.drawLine(r.topRight(), r.bottomRight());
    // A collapsed column shows its tag's colour and an ellipsis instead of a frame number and
    // duration. The painter is restored before moving on, to keep save and restore paired.
    if (col.collapsed) {
      p.fillRect(QRect(r.left(), r.top(), r.width(), 2),
                 QColor(QString::fromStdString(tagsShown_[col.tag].color)));
      p.setPen(theme.textDim);
      p.drawText(r, Qt::AlignCenter, QString::fromUtf8("\u2026"));
      p.restore();
      continue;
    }
    const bool inLoop = highlight && col.fi >= highlight->first && col.fi <= highlight->second;
    if (inLoop) {
      p.fillRect(r, tinted(theme.accent, 0.18));
      p.fillRect(QRect(r.left(), r.top(), r.width(), 2), theme.accent);
    }
    // Set after the loop's fill, so only the number and duration of the dragged frames fade and
    // the highlight behind them keeps its strength.
    if (frameMove_ && frameMove_->active && col.fi >= frameMove_->from && col.fi <= frameMove_->to)
      p.setOpacity(0.5);
    QFont f = p.font();
    f.setBold(col.fi == active);
    p.setFont(f);
    p.setPen(col.fi == active ? theme.accent : theme.text);
    p.drawText(QRect(r.left(), r.top() + 3, r.width(), 16), Qt::AlignCenter,
               QString::fromStdString(frameNumber(col.fi)));
    p.setFont(small);
    p.setPen(theme.textDim);
    p.drawText(QRect(r.left(), r.top() + 18, r.width(), 12), Qt::AlignCenter,
               QString::number(frames[col.fi].durationMs));
    p.restore();
  }
}

void TimelineGrid::paintPreview(QPainter& p, const DrawnRange& cols) {
  const PanelTheme& theme = panelThemeFor(this);
  TimelineDocument& c = document_;
  const auto& frames = this->frames();
  const auto view = c.view();
  // Without a view or a canvas size this is a default CanvasSize; previewImage returns a null
  // image for any size that is not positive.
  const CanvasSize canvas = view && view->canvasSize ? *view->canvasSize : CanvasSize{};
  const int active = activeFrameIndex();
  for (int ci = cols.first; ci <= cols.last; ++ci) {
    const TimelineColumn& col = columns_[ci];
    const QRect r = previewRect(ci);
    if (col.collapsed) {
      p.fillRect(r.adjusted(1, 1, -1, -1), QBrush(theme.border, Qt::BDiagPattern));
      continue;
    }
    if (col.fi == active) p.fillRect(r, tinted(theme.accent, 0.18));
    const QRect box(r.left() + 3, r.top() + 2, 34, 34);
    const EntityId& id = frames[col.fi].id;
    // Made at each paint: the shrink reads only the preview's own pixels, and a composite's
    // address says nothing of its pixels (the view cache draws a composite again in memory it
    // handed out before once nothing holds it).
    const CompositePtr composite = c.view()->compositeOf(id);
    // The composite is held in a local for the whole call, because previewImage reads its bytes
    // directly.
    const QImage preview =
        composite ? previewImage(*composite, canvas.width, canvas.height) : QImage();
    paintCheckerboard(p, box, 5);
    if (!preview.isNull()) {
      const QSize s = preview.size();
      // Centres the preview in the 34 pixel box: a 32 × 20 picture is moved 1 right and 7 down.
      p.drawImage(QPoint(box.left() + (34 - s.width()) / 2, box.top() + (34 - s.height()) / 2),
                  preview);
    }
  }
}

// Draws each visible cell in layers: grid lines, background tints, the thumbnail or a dot, the
// link and tween bars, then the drop and active outlines. Things that must not fade are drawn
// after the inner restore, which brings back full opacity.
void TimelineGrid::paintCels(QPainter& p, const DrawnRange& cols, const DrawnRange& rows) {
  if (cols.empty() || rows.empty()) return;
  const PanelTheme& theme = panelThemeFor(this);
  TimelineDocument& c = document_;
  const auto& frames = this->frames();
  const auto& layers = c.layers();
  const auto view = c.view();
  const CanvasSize canvas = view && view->canvasSize ? *view->canvasSize : CanvasSize{};
  const auto span = celSpan();
  const int active = activeFrameIndex();
  // The cells a range move would fill.
  std::optional<CelSpan> drop;
  // Worked out once before the loops. Either layer may be missing, and a missing or effectively
  // locked one counts as not editable when celDropAllowed decides whether to show a target.
  if (celMove_ && celMove_->active && celMove_->over) {
    const EntityId target = rowLayer(celMove_->over->first).id;
    const LayerRow* t = layer_rules::findRow(layers, target);
    const LayerRow* s = layer_rules::findRow(layers, celMove_->span.layerId);
    if (celDropAllowed({s && !layer_rules::effectivelyLocked(layers, *s),
                        t && !layer_rules::effectivelyLocked(layers, *t)},
                       celMove_->copy)) {
      const int start = celDropStart(celMove_->over->second, celMove_->press, celMove_->span.start);
      // The end is inclusive, hence the minus one: a span of 3 cels dropped at 5 fills 5 to 7.
      drop = CelSpan{target, start, start + celMove_->span.length() - 1};
    }
  }
  for (int ri = rows.first; ri <= rows.last; ++ri) {
    ++paintedRows_;
    const LayerRow& layer = rowLayer(ri);
    const bool isActiveRow = layer.id == c.activeLayerId();
    const bool group = layer.kind == LayerKind::Group;
    // Stays null for a layer without a crop, and is passed to the thumbnail that way.
    RectPtr crop;
    if (auto it = c.layerCrops().find(layer.id); it != c.layerCrops().end()) crop = it->second;
    for (int ci = cols.first; ci <= cols.last; ++ci) {
      ++paintedCels_;
      const TimelineColumn& col = columns_[ci];
      const QRect r = celRect(ri, ci);
      p.setPen(theme.border);
      p.drawLine(r.topRight(), r.bottomRight());
      p.drawLine(r.bottomLeft(), r.bottomRight());
      // Groups have no cels of their own and a collapsed column stands for several frames, so
      // these cells get a hatch and skip the lookups below, which need a single frame.
      if (group || col.collapsed) {
        p.fillRect(
            r.adjusted(1, 1, -1, -1),
            QBrush(tinted(theme.border, 0.8), group ? Qt::DiagCrossPattern : Qt::BDiagPattern));
        continue;
      }
      const int fi = col.fi;
      const CelKey key = celKey(layer.id, frames[fi].id);
      const bool activeCel = isActiveRow && fi == active;
      p.save();
      // The active cel stays at full strength even on a hidden layer, so the place being edited
      // remains readable.
      if (!layer.visible && !activeCel) p.setOpacity(0.4);
      // This replaces the hidden layer's opacity instead of multiplying it, so a dragged cel is at
      // 0.45 either way. A copy leaves its source in place and does not fade it.
      if (celMove_ && celMove_->active && !celMove_->copy && celMove_->span.contains(layer.id, fi))
        p.setOpacity(0.45);
      if (!activeCel && (isActiveRow || fi == active)) p.fillRect(r, tinted(theme.accent, 0.08));
      if (span && span->contains(layer.id, fi)) {
        p.fillRect(r, tinted(theme.accent, 0.2));
        QPen dash(theme.accent, 1, Qt::DashLine);
        p.setPen(dash);
        p.drawRect(r.adjusted(1, 1, -2, -2));
      }
      const auto tween = tweens_.find(key);
      // Tween cels after the first are dimmed on top of the opacity already set: on a hidden layer
      // 0.4 becomes 0.22.
      if (tween != tweens_.end() && !tween->second.first()) p.setOpacity(p.opacity() * 0.55);
      const QRect box(r.left() + 6, r.top() + 5, 28, 28);
      const auto cel = c.cels().find(key);
      if (cel != c.cels().end() && cel->second)
        thumbs_.draw(p, box, cel->second, canvas, crop);
      else
        p.fillRect(QRect(r.center().x() - 2, r.center().y() - 2, 5, 5), theme.textDim);
      p.restore();
      if (const LinkBar link = linkBar(c.view()->celLinks, layer.id, frames, fi); link.shown) {
        // On a linked side the bar runs to the cell's edge, so neighbouring bars join into one; on
        // the other it stops 6 pixels from the centre. QRect::right() is the last pixel inside, so
        // the exclusive end needs the plus one.
        const int left = link.toLeft ? r.left() : r.center().x() - 6;
        const int right = link.toRight ? r.right() + 1 : r.center().x() + 6;
        p.fillRect(QRect(left, r.bottom() - 3, right - left, 3), theme.accent);
      }
      if (tween != tweens_.end()) {
        const TweenMark& t = tween->second;
        // The tween line starts at the centre of its first cell and ends at the centre of its
        // last, crossing the cells between from edge to edge. Both end cells get a diamond, made
        // from a 6 pixel square turned by 45 degrees.
        const int left = t.first() ? r.center().x() : r.left();
        const int right = t.last() ? r.center().x() : r.right() + 1;
        p.fillRect(QRect(left, r.top(), right - left, 2), theme.textDim);
        if (t.first() || t.last()) {
          p.save();
          p.translate(r.center().x(), r.top() + 2);
          p.rotate(45);
          p.fillRect(QRect(-3, -3, 6, 6), theme.textDim);
          p.restore();
        }
      }
      // Drawn over the cel at full opacity, so the landing place is visible whatever the cell
      // already holds.
      if (drop && drop->contains(layer.id, fi)) {
        p.fillRect(r, tinted(theme.accent, 0.2));
        p.setPen(QPen(theme.accent, 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
      }
      if (activeCel) {
        p.setPen(QPen(theme.accent, 2));
        const QRect f = r.adjusted(1, 1, -1, -1);
        if (ci > 0) p.drawLine(f.topLeft(), f.bottomLeft());
        p.drawLine(f.topLeft(), f.topRight());
        p.drawLine(f.topRight(), f.bottomRight());
        p.drawLine(f.bottomLeft(), f.bottomRight());
      }
    }
  }
}

// Paints the name column for the drawn rows: the label tint, then the active or selected
// background, then the row's parts. It fills its own background first and draws its right border
// last, since the row fills would cover that line.
void TimelineGrid::paintNames(QPainter& p, const DrawnRange& rows) {
  if (rows.empty()) return;
  const PanelTheme& theme = panelThemeFor(this);
  TimelineDocument& c = document_;
  const auto& layers = c.layers();
  const auto& selected = c.selectedLayerIds();
  p.fillRect(QRect(0, metrics_.bodyTop(), metrics_.nameWidth, viewport()->height()), theme.surface);
  for (int ri = rows.first; ri <= rows.last; ++ri) {
    const LayerRow& layer = rowLayer(ri);
    const QRect r = nameRect(ri);
    const bool group = layer.kind == LayerKind::Group;
    const bool locked = layer_rules::effectivelyLocked(layers, layer);
    // Kept apart from locked, which also covers the layer's own lock, so that a lock coming from
    // an ancestor can be drawn fainter.
    const bool inherited = layer_rules::lockedByAncestor(layers, layer);
    p.save();
    if (layer.label) p.fillRect(r, tinted(QColor(QString::fromStdString(*layer.label)), 0.3));
    // The active row's outline takes precedence over the selection fill, which appears only when
    // more than one layer is selected.
    if (layer.id == c.activeLayerId()) {
      p.fillRect(r, tinted(theme.accent, 0.15));
      p.setPen(QPen(theme.accent, 2));
      p.drawRect(r.adjusted(1, 1, -1, -1));
    } else if (selected.size() > 1 &&
               std::find(selected.begin(), selected.end(), layer.id) != selected.end()) {
      p.fillRect(r, theme.hover);
    }
    // Set after the backgrounds, so only the parts of the dragged row fade.
    if (layerDrag_ && layerDrag_->fromRow == ri) p.setOpacity(0.45);
    // The same boxes serve the double click's hit test, so what is drawn and what reacts stay in
    // line.
    const auto parts = nameParts(ri);
    for (const PartBox& box : parts) {
      const QRect at(box.x, r.top() + (r.height() - 20) / 2, box.w, 20);
      switch (box.part) {
        case RowPart::Disclosure:
          glyphs::disclosure(p, at, !layer.collapsed, theme.text);
          break;
        case RowPart::Visibility:
          glyphs::eye(p, at, layer.visible, theme.text);
          break;
        case RowPart::Lock: {
          // The dimming multiplies the current opacity and is undone afterwards, so later parts of
          // the row are unaffected. In a dragged row an inherited lock is drawn at 0.45 × 0.5 =
          // 0.225.
          const double was = p.opacity();
          if (inherited) p.setOpacity(was * 0.5);
          glyphs::lock(p, at, locked, locked ? theme.text : theme.textDim);
          p.setOpacity(was);
          break;
        }
        case RowPart::ClipMark:
          glyphs::clipMark(p, at, theme.text);
          break;
        case RowPart::AlphaMark:
          glyphs::alphaMark(p, at, theme.text);
          break;
        case RowPart::Picture:
          glyphs::folder(p, at, theme.text);
          break;
        case RowPart::TerrainBadge:
          if (layer.terrainError)
            glyphs::warning(p, at, theme.errorText);
          else
            glyphs::terrain(p, at, theme.text);
          break;
        case RowPart::Name: {
          // The break leaves only the switch: the name is skipped while its edit field is open and
          // the row's other parts are still drawn.
          if (layerRename_ && renamingLayer_ == layer.id) break;
          QFont f = p.font();
          f.setBold(group);
          p.setFont(f);
          p.setPen(layer.visible ? theme.text : theme.textDim);
          const QRect nameBox(box.x, r.top(), box.w, r.height());
          p.drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft,
                     p.fontMetrics().elidedText(QString::fromStdString(layer.name), Qt::ElideRight,
                                                box.w));
          break;
        }
        case RowPart::OpacityBadge:
          // The badge shows whole percent, rounded: 0.5 reads 50% and 0.996 reads 100%.
          p.setPen(theme.textDim);
          p.drawText(QRect(box.x, r.top(), box.w, r.height()), Qt::AlignCenter,
                     QString("%1%").arg(std::lround(layer.opacity * 100)));
          break;
        case RowPart::OutlineBadge:
          p.setPen(theme.textDim);
          p.drawRect(QRect(box.x + 2, r.center().y() - 4, 8, 8));
          p.drawText(QRect(box.x + 12, r.top(), box.w - 12, r.height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     QString::number(layer.outline ? layer.outline->width : 0));
          break;
        default:
          break;
      }
    }
    p.restore();
    // Drawn after the restore so the drop line has full opacity. The row being dragged gets none,
    // as dropping it on itself is no target.
    if (layerDrag_ && layerDrag_->overRow == ri && layerDrag_->fromRow != ri)
      p.fillRect(QRect(r.left(), r.top(), r.width(), 2), theme.accent);
  }
  p.fillRect(QRect(metrics_.nameWidth - 1, metrics_.bodyTop(), 1, viewport()->height()),
             theme.border);
}

// Covers the top left corner, where nothing scrolls, and then draws the lines that separate the
// sticky parts from the cells. It runs without a clip and changes the painter's font without
// restoring it, so it belongs at the end of the paint.
void TimelineGrid::paintCorners(QPainter& p) {
  const PanelTheme& theme = panelThemeFor(this);
  p.fillRect(QRect(0, 0, metrics_.nameWidth, metrics_.bodyTop()), theme.surface);
  QFont f = p.font();
  f.setPixelSize(10);
  f.setCapitalization(QFont::AllUppercase);
  p.setFont(f);
  p.setPen(theme.textDim);
  p.drawText(QRect(8, metrics_.headerTop(), metrics_.nameWidth - 16, kHeaderHeight),
             Qt::AlignVCenter | Qt::AlignLeft, commands_->text("layers.title"));
  if (metrics_.preview)
    p.drawText(QRect(8, metrics_.previewTop(), metrics_.nameWidth - 16, kPreviewHeight),
               Qt::AlignVCenter | Qt::AlignLeft, commands_->text("timeline.previewLabel"));
  // Spans the full width, unlike the corner's fill, and sits on the last pixel row above the body,
  // over the header or preview cells painted earlier.
  p.fillRect(QRect(0, metrics_.bodyTop() - 1, viewport()->width(), 1), theme.border);
  p.fillRect(QRect(metrics_.nameWidth - 1, 0, 1, metrics_.bodyTop()), theme.border);
}

// Picks the menu for the part under the pointer and hands it to the ContextMenuProvider. Parts
// without a menu, collapsed columns and cels of group rows leave the list empty, and the event
// ends there.
void TimelineGrid::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint pos = event->pos();  // viewport coordinates, as for the mouse events
  const GridHit hit = hitGrid(metrics_, pos.x(), pos.y(), scroll().x(), scroll().y());
  std::vector<ContextMenuItem> items;
  auto previewToggle = [this] {
    ContextMenuItem item{.label = commands_->text("timeline.previewRow"), .onSelect = [this] {
                           host_.togglePreview();
                           emit shellStateChanged();
                         }};
    // The check mark follows the row's state in the current layout, not a state kept by the menu.
    item.checked = metrics_.preview;
    return std::vector<ContextMenuItem>{item};
  };
  switch (hit.area) {
    case GridArea::Header:
    case GridArea::Preview:
      // Header and preview share one menu, which needs a single frame and so is skipped for a
      // collapsed column.
      if (!columns_[hit.column].collapsed) items = frameMenu(columns_[hit.column].fi);
      break;
    case GridArea::Tags:
      if (int t = tagAt(pos); t >= 0) items = tagMenu(t);
      break;
    case GridArea::PreviewCorner:
    case GridArea::HeaderCorner:
      items = previewToggle();
      break;
    case GridArea::Name: {
      // Copied, because the actions run after the menu closes, when the row may hold another
      // layer.
      const EntityId id = rowLayer(hit.row).id;
      items = commands_->menuFor(
          id, [this, id] { openLayerProperties(window(), *commands_, id); },
          [this, id] { startLayerRename(id); });
      break;
    }
    case GridArea::Cel:
      if (!columns_[hit.column].collapsed && rowLayer(hit.row).kind != LayerKind::Group)
        items = celMenu(hit.row, columns_[hit.column].fi);
      break;
    default:
      break;
  }
  if (items.empty()) return;
  if (auto provider = ContextMenuProvider::of(this); provider.ok())
    (*provider)->open(viewport(), event, std::move(items));
  // Repaints even if no provider was found, because building a frame menu has already changed the
  // active frame.
  viewport()->update();
}

}  // namespace zek
