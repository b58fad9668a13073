#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "controller/roles/layer_document.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/common/rename_field.hpp"
#include "panels/layers/layer_properties.hpp"
#include "panels/layers/layers_panel.hpp"
#include "panels/layers/row_glyphs.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

constexpr double kDimmed = 0.45;

layer_rules::ClickModifiers clickModifiers(Qt::KeyboardModifiers m) {
  return {m.testFlag(Qt::ShiftModifier),
          m.testFlag(Qt::ControlModifier) || m.testFlag(Qt::MetaModifier)};
}

Qt::CursorShape dragCursor(Qt::KeyboardModifiers m) {
  return m.testFlag(Qt::AltModifier) ? Qt::DragCopyCursor : Qt::ClosedHandCursor;
}

}  // namespace

LayerRowsView::LayerRowsView(LayerCommands& commands, QWidget* parent)
    : QWidget(parent), commands_(commands) {
  setObjectName("layerRows");
  setMouseTracking(true);
}

void LayerRowsView::setRows(std::vector<Row> rows, CanvasSize canvas, DocumentViewPtr view) {
  rows_ = std::move(rows);
  view_ = std::move(view);
  canvas_ = canvas;
  setMinimumHeight(kRowHeight * rowCount());
  if (rename_ && !std::any_of(rows_.begin(), rows_.end(),
                              [&](const Row& r) { return r.layer.id == renaming_; }))
    reset();
  update();
}

void LayerRowsView::letGoOfView() {
  rows_.clear();
  view_.reset();
}

void LayerRowsView::reset() {
  if (rename_) rename_->deleteLater();
  rename_ = nullptr;
  renaming_.clear();
  if (drag_) endDrag();
}

QRect LayerRowsView::rowRect(int row) const {
  return {0, row * kRowHeight, width(), kRowHeight};
}

std::vector<PartBox> LayerRowsView::parts(int i) const {
  const LayerRow& l = rows_[i].layer;
  return layoutRow({.width = width(),
                    .depth = rows_[i].depth,
                    .group = l.kind == LayerKind::Group,
                    .terrain = l.kind == LayerKind::Terrain});
}

QRect LayerRowsView::partRect(int row, RowPart part) const {
  const auto laid = parts(row);
  const PartBox* box = findPart(laid, part);
  if (!box) return {};
  const QRect r = rowRect(row);
  return part == RowPart::Picture || part == RowPart::Name
             ? QRect(box->x, r.y() + 2, box->w, r.height() - 4)
             : QRect(box->x, r.y() + (r.height() - 20) / 2, box->w, 20);
}

std::optional<int> LayerRowsView::rowAt(QPoint pos) const {
  if (pos.y() < 0 || pos.x() < 0 || pos.x() >= width()) return std::nullopt;
  const int i = pos.y() / kRowHeight;
  return i < rowCount() ? std::optional<int>(i) : std::nullopt;
}

QString LayerRowsView::titleAt(QPoint pos) const {
  const auto i = rowAt(pos);
  if (!i) return {};
  const Row& r = rows_[*i];
  const auto part = partAt(parts(*i), pos.x());
  if (!part) return {};
  return *part == RowPart::Name ? QString::fromStdString(r.layer.name)
                                : commands_.partTitle(r.layer, *part);
}

void LayerRowsView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const PanelTheme& theme = panelThemeFor(this);
  p.fillRect(event->rect(), theme.surface);
  painted_ = 0;
  if (rows_.empty()) return;
  const int first = std::max(0, event->rect().top() / kRowHeight);
  const int last = std::min(rowCount() - 1, event->rect().bottom() / kRowHeight);
  for (int i = first; i <= last; ++i) paintRow(p, i);
  thumbs_.sweep();
}

void LayerRowsView::paintRow(QPainter& p, int i) {
  ++painted_;
  const PanelTheme& theme = panelThemeFor(this);
  const Row& r = rows_[i];
  const QRect rect = rowRect(i);
  const bool source = drag_ && drag_->fromRow == i;
  p.save();
  if (r.active)
    p.fillRect(rect, activeRowColor(theme));
  else if (r.selected)
    p.fillRect(rect, theme.hover);
  if (r.layer.label) {
    QColor label(QString::fromStdString(*r.layer.label));
    label.setAlphaF(0.14);
    p.fillRect(rect, label);
    label.setAlphaF(1);
    p.fillRect(QRect(rect.left(), rect.top(), 3, rect.height()), label);
  }
  p.setOpacity(source || !r.layer.visible ? kDimmed : 1.0);
  const QColor ink = theme.text;
  for (const PartBox& box : parts(i)) {
    const QRect at = partRect(i, box.part);
    switch (box.part) {
      case RowPart::Disclosure:
        glyphs::disclosure(p, at, !r.layer.collapsed, ink);
        break;
      case RowPart::Visibility:
        glyphs::eye(p, at, r.layer.visible, ink);
        break;
      case RowPart::Lock: {
        const double was = p.opacity();
        if (r.inheritedLock) p.setOpacity(was * 0.5);
        glyphs::lock(p, at, r.locked, r.locked ? ink : theme.textDim);
        p.setOpacity(was);
        break;
      }
      case RowPart::Picture: {
        const QRect box30(at.x(), rect.y() + (rect.height() - 30) / 2, 30, 30);
        if (r.layer.kind == LayerKind::Group)
          glyphs::folder(p, box30, ink);
        else if (r.picture)
          thumbs_.draw(p, box30, r.picture, canvas_, r.crop);
        else {
          p.setPen(theme.border);
          p.setBrush(Qt::NoBrush);
          p.drawRect(box30.adjusted(0, 0, -1, -1));
        }
        break;
      }
      case RowPart::TerrainBadge:
        if (r.layer.terrainError)
          glyphs::warning(p, at, theme.errorText);
        else
          glyphs::terrain(p, at, ink);
        break;
      case RowPart::Name:
        if (rename_ && renaming_ == r.layer.id) break;
        p.setPen(ink);
        p.drawText(at, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(QString::fromStdString(r.layer.name), Qt::ElideRight,
                                              at.width()));
        break;
      default:
        break;
    }
  }
  p.restore();
  if (drag_ && drag_->overRow == i && drag_->fromRow != i)
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 2), theme.accent);
}

void LayerRowsView::mousePressEvent(QMouseEvent* event) {
  const auto i = rowAt(event->pos());
  if (!i || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const auto part = partAt(parts(*i), event->pos().x());
  if (part && isRowButton(*part)) {
    pressedButton_ = {{*i, *part}};
    return;
  }
  drag_ = Drag{rows_[*i].layer.id, *i, *i};
  QApplication::setOverrideCursor(dragCursor(event->modifiers()));
  update();
}

void LayerRowsView::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) return;
  if (const auto i = rowAt(event->pos()); i && *i != drag_->overRow) {
    drag_->overRow = *i;
    update();
  }
  QApplication::changeOverrideCursor(dragCursor(event->modifiers()));
}

void LayerRowsView::endDrag() {
  drag_.reset();
  QApplication::restoreOverrideCursor();
  update();
}

void LayerRowsView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (pressedButton_) {
    const auto pressed = *pressedButton_;
    pressedButton_.reset();
    const auto i = rowAt(event->pos());
    if (i && *i == pressed.first && partAt(parts(*i), event->pos().x()) == pressed.second)
      pressButton(pressed.first, pressed.second);
    return;
  }
  if (!drag_) return;
  const Drag d = *drag_;
  endDrag();
  const auto i = rowAt(event->pos());
  if (d.overRow != d.fromRow && d.overRow < rowCount()) {
    commands_.drop(d.layerId, rows_[d.overRow].layer.id,
                   event->modifiers().testFlag(Qt::AltModifier));
  } else if (i && *i == d.fromRow) {
    commands_.click(d.layerId, clickModifiers(event->modifiers()));
  }
}

void LayerRowsView::pressButton(int row, RowPart part) {
  LayerDocument& c = commands_.document();
  const Row& r = rows_[row];
  const EntityId id = r.layer.id;
  switch (part) {
    case RowPart::Disclosure:
      c.toggleLayerCollapsed(id);
      break;
    case RowPart::Visibility:
      c.toggleLayerVisibility(id);
      break;
    case RowPart::Lock:
      if (!r.inheritedLock) c.toggleLayerLocked(id);
      break;
    default:
      break;
  }
}

void LayerRowsView::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto i = rowAt(event->pos());
  if (!i || event->button() != Qt::LeftButton) return;
  const auto part = partAt(parts(*i), event->pos().x());
  if (part == RowPart::Name)
    startRename(rows_[*i].layer.id);
  else if (!part || !isRowButton(*part))
    openLayerProperties(window(), commands_, rows_[*i].layer.id);
}

void LayerRowsView::startRename(const EntityId& layerId) {
  const auto it =
      std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.layer.id == layerId; });
  if (it == rows_.end()) return;
  reset();
  const int i = static_cast<int>(it - rows_.begin());
  const std::string old = it->layer.name;
  renaming_ = layerId;
  rename_ = new RenameField(
      QString::fromStdString(old),
      [this, layerId, old](std::optional<std::string> name) {
        if (rename_) rename_->deleteLater();
        rename_ = nullptr;
        renaming_.clear();
        if (name && *name != old) commands_.document().renameLayer(layerId, *name);
        update();
      },
      this);
  rename_->setAccessibleName(commands_.text("timeline.layerNameAria"));
  rename_->setGeometry(partRect(i, RowPart::Name).adjusted(0, 4, 0, -4));
  rename_->show();
  rename_->begin();
  update();
}

void LayerRowsView::contextMenuEvent(QContextMenuEvent* event) {
  const auto i = rowAt(event->pos());
  if (!i) return;
  auto provider = ContextMenuProvider::of(this);
  if (!provider.ok()) return;
  const EntityId id = rows_[*i].layer.id;
  auto items = commands_.menuFor(
      id, [this, id] { openLayerProperties(window(), commands_, id); },
      [this, id] { startRename(id); });
  (*provider)->open(this, event, std::move(items));
}

bool LayerRowsView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString title = titleAt(help->pos());
    if (title.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), title, this);
    return true;
  }
  return QWidget::event(event);
}

}  // namespace zek
