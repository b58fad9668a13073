#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "panels/common/panel_theme.hpp"
#include "panels/dock/dock_rules.hpp"
#include "panels/dock/list_row.hpp"
#include "panels/dock/side_lists.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

SavedSelectionList::SavedSelectionList(const strings::StringTable& strings, QWidget* parent)
    : SideList(strings, parent) {
  setObjectName("savedSelectionList");
  save_ = rowButton(
      "plus", {}, [this] { emit saveRequested(); }, this);
  setHeader(listHeader({save_}, this));
}

bool SavedSelectionList::stale(const std::string& id) const {
  for (const auto& s : selections_)
    if (s.id == id)
      return savedSelectionStale({s.mask.size(), s.maskWidth, s.maskHeight}, canvasW_, canvasH_);
  return true;
}

QImage SavedSelectionList::thumbnail(const std::string& id) const {
  for (const auto& s : selections_) {
    if (s.id != id) continue;
    const QColor ink = panelThemeFor(this).text;
    if (stale(id)) {
      QImage one(1, 1, QImage::Format_ARGB32);
      one.fill(Qt::transparent);
      return one;
    }
    QImage image(s.maskWidth, s.maskHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (std::size_t i = 0; i < s.mask.size(); ++i)
      if (s.mask[i])
        image.setPixelColor(static_cast<int>(i % static_cast<std::size_t>(s.maskWidth)),
                            static_cast<int>(i / static_cast<std::size_t>(s.maskWidth)), ink);
    return image;
  }
  return {};
}

void SavedSelectionList::setRenamingId(const std::optional<std::string>& id) {
  if (!id || renaming_ == *id) return;
  for (const auto& s : selections_) {
    if (s.id != *id) continue;
    renaming_ = *id;
    openRename(s.id, s.name, [this, sid = s.id](std::optional<std::string> name) {
      renaming_.clear();
      // The shell forgets the field first: the update the new name brings must not open it
      // again, which would leave the list waiting on a field that is gone.
      emit renamingEnded();
      if (name) emit renameRequested(sid, *name);
      key_.clear();
      rebuild();
    });
  }
}

void SavedSelectionList::setSelections(std::vector<SavedSelectionItem> selections, int canvasWidth,
                                       int canvasHeight, bool hasSelection) {
  selections_ = std::move(selections);
  canvasW_ = canvasWidth;
  canvasH_ = canvasHeight;
  hasSelection_ = hasSelection;
  save_->setEnabled(hasSelection);
  save_->setToolTip(text(hasSelection ? "sel.saveHint" : "sel.noSelection"));
  std::string key = std::to_string(canvasW_) + "x" + std::to_string(canvasH_) + '\x1e';
  for (const auto& s : selections_)
    key += s.id + '\x1f' + s.name + '\x1f' + std::string(s.mask.begin(), s.mask.end()) + '\x1e';
  if (key == key_ || !renaming_.empty()) return;
  key_ = key;
  rebuild();
}

void SavedSelectionList::rebuild() {
  clearRows();
  for (const auto& s : selections_) {
    const bool isStale = stale(s.id);
    auto* row = new ListRow;
    auto* thumb = new QLabel(row);
    const QImage image = thumbnail(s.id);
    const ThumbSize size = maskThumbSize(image.width(), image.height());
    // Pixelated: scaled by whole cells where it grows.
    thumb->setPixmap(QPixmap::fromImage(
        image.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    thumb->setFixedSize(30, 30);
    thumb->setAlignment(Qt::AlignCenter);
    thumb->setObjectName("thumb");
    row->row()->addWidget(thumb);
    QLabel* name = row->addName(
        QString::fromStdString(s.name) + (isStale ? QString::fromUtf8(" \u26a0") : QString()),
        text(isStale ? "sel.stale" : "sel.load"));
    name->setProperty("dim", isStale);
    row->setToolTip(text(isStale ? "sel.stale" : "sel.load"));
    row->row()->addWidget(rowButton(
        "trash", text("common.delete"), [this, id = s.id] { emit deleteRequested(id); }, row));
    row->onClick = [this, id = s.id, isStale](Qt::KeyboardModifiers m) {
      if (isStale) return;
      emit loadRequested(
          id, std::string(selectionLoadMode(m & Qt::ShiftModifier, m & Qt::AltModifier)));
    };
    row->onRename = [this, id = s.id] { setRenamingId(id); };
    row->menu = [this, id = s.id, isStale] {
      auto load = [this, id](const char* mode) {
        return [this, id, mode] { emit loadRequested(id, mode); };
      };
      std::vector<ContextMenuItem> items;
      items.push_back(
          {.label = text("sel.loadReplace"), .disabled = isStale, .onSelect = load("new")});
      items.push_back({.label = text("sel.loadAdd"), .disabled = isStale, .onSelect = load("add")});
      items.push_back(
          {.label = text("sel.loadSubtract"), .disabled = isStale, .onSelect = load("subtract")});
      items.push_back(
          {.label = text("sel.loadIntersect"), .disabled = isStale, .onSelect = load("intersect")});
      items.push_back(ContextMenuItem::separator());
      items.push_back({.label = text("sel.rename"), .onSelect = [this, id] { setRenamingId(id); }});
      items.push_back({.label = text("common.delete"), .danger = true, .onSelect = [this, id] {
                         emit deleteRequested(id);
                       }});
      return items;
    };
    addRow(s.id, row);
  }
}

}  // namespace zek
