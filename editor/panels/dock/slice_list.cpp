#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/export/export_names.hpp"
#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/common/segmented.hpp"
#include "panels/dock/dock_rules.hpp"
#include "panels/dock/list_row.hpp"
#include "panels/dock/side_lists.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {
namespace {

bool offCanvas(const Slice& s, int w, int h) {
  return !clipRectToCanvas({s.x, s.y, s.w, s.h}, w, h).has_value();
}

void setActive(QPushButton* b, bool on) {
  // Styled and tinted again only when the state changes: every new view passes through here.
  if (const QVariant was = b->property("active"); was.isValid() && was.toBool() == on) return;
  b->setProperty("active", on);
  b->setAccessibleDescription(on ? "pressed" : QString());
  restyle(b);
  retintThemedIcons(*b);
}

}  // namespace

SliceList::SliceList(const strings::StringTable& strings, QWidget* parent)
    : SideList(strings, parent) {
  setObjectName("sliceList");
  overlay_ = rowButton(
      "frames", {}, [this] { emit overlayToggleRequested(); }, this);
  setHeader(listHeader({overlay_}, this));
  exportAll_ = new QPushButton(this);
  setKeyedText(exportAll_, "slice.exportAll", strings_);
  exportAll_->setProperty("class", "mini");
  QObject::connect(exportAll_, &QPushButton::clicked, this, &SliceList::exportAllRequested);
  setFooter(listHeader({exportAll_}, this));
}

void SliceList::setRenamingId(const std::optional<std::string>& id) {
  if (!id || renaming_ == *id) return;
  for (const auto& s : slices_) {
    if (s.id != *id) continue;
    renaming_ = *id;
    openRename(s.id, s.name, [this, sid = s.id](std::optional<std::string> name) {
      renaming_.clear();
      // The shell forgets the field first, so the update the new name brings does not open
      // it again.
      emit renamingEnded();
      if (name) emit updateRequested(sid, {.name = *name});
      key_.clear();
      rebuild();
    });
  }
}

void SliceList::setSlices(std::vector<Slice> slices, std::optional<std::string> selectedId,
                          int canvasWidth, int canvasHeight, bool overlayShown) {
  slices_ = std::move(slices);
  canvasW_ = canvasWidth;
  canvasH_ = canvasHeight;
  overlayShown_ = overlayShown;
  selected_ = std::move(selectedId);
  setActive(overlay_, overlayShown);
  overlay_->setToolTip(text(overlayShown ? "slice.overlayHide" : "slice.overlayShow"));
  overlay_->setAccessibleName(overlay_->toolTip());
  bool anyExported = false;
  for (const auto& s : slices_) anyExported = anyExported || s.exported;
  exportAll_->setEnabled(anyExported);
  exportAll_->setToolTip(anyExported ? QString() : text("slice.noExportTargets"));
  // The geometry of the selected slice changes in place, so a field being typed in stays.
  std::string key = selected_.value_or("") + '\x1e';
  for (const auto& s : slices_) {
    key += s.id + '\x1f' + s.name + (s.exported ? "1" : "0");
    key += offCanvas(s, canvasW_, canvasH_) ? "o" : "-";
    key += '\x1e';
  }
  if (key != key_ || !renaming_.empty()) {
    if (renaming_.empty()) {
      key_ = key;
      rebuild();
    }
  }
  refreshFields();
}

QLineEdit* SliceList::geometryField(const std::string& name) const {
  for (const auto& [n, f] : fields_)
    if (n == name) return f;
  return nullptr;
}

void SliceList::refreshFields() {
  const Slice* selected = nullptr;
  for (const auto& s : slices_)
    if (selected_ && s.id == *selected_) selected = &s;
  if (!selected) return;
  const int values[] = {selected->x, selected->y, selected->w, selected->h};
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    QLineEdit* f = fields_[i].second;
    if (!f->hasFocus()) f->setText(QString::number(values[i]));
  }
}

void SliceList::rebuild() {
  clearRows();
  fields_.clear();
  for (const Slice& s : slices_) {
    auto* row = new ListRow;
    const bool off = offCanvas(s, canvasW_, canvasH_);
    auto* flag = rowButton(
        "flag", text(s.exported ? "slice.flagOn" : "slice.flagOff"),
        [this, id = s.id, on = s.exported] { emit updateRequested(id, {.exported = !on}); }, row);
    setActive(flag, s.exported);
    row->row()->addWidget(flag);
    QLabel* name = row->addName(QString::fromStdString(s.name),
                                text(off ? "slice.offCanvas" : "slice.renameHint"));
    name->setProperty("dim", !s.exported);
    if (off) name->setText(name->text() + QString::fromUtf8(" \u26a0"));
    auto* one = rowButton(
        "export", text("slice.exportOne"), [this, id = s.id] { emit exportRequested(id); }, row);
    one->setEnabled(!off);
    row->row()->addWidget(one);
    row->row()->addWidget(rowButton(
        "trash", text("common.delete"), [this, id = s.id] { emit deleteRequested(id); }, row));
    const bool selected = selected_ && *selected_ == s.id;
    row->setSelected(selected);
    row->onClick = [this, id = s.id, selected](Qt::KeyboardModifiers) {
      emit sliceChosen(selected ? std::nullopt : std::optional<std::string>(id));
    };
    row->onRename = [this, id = s.id] { setRenamingId(id); };
    row->menu = [this, id = s.id, exported = s.exported] {
      emit sliceChosen(id);
      std::vector<ContextMenuItem> items;
      items.push_back(
          {.label = text("slice.rename"), .onSelect = [this, id] { setRenamingId(id); }});
      items.push_back({.label = text(exported ? "slice.flagOff" : "slice.flagOn"),
                       .onSelect = [this, id, exported] {
                         emit updateRequested(id, {.exported = !exported});
                       }});
      items.push_back(
          {.label = text("slice.exportOne"), .onSelect = [this, id] { emit exportRequested(id); }});
      items.push_back(ContextMenuItem::separator());
      items.push_back({.label = text("common.delete"), .danger = true, .onSelect = [this, id] {
                         emit deleteRequested(id);
                       }});
      return items;
    };
    addRow(s.id, row);
    if (!selected) continue;
    // The selected slice's geometry: every integer typed is sent at once.
    auto* geometry = new ListRow;
    for (const char* field : {"x", "y", "w", "h"}) {
      auto* label = new QLabel(field, geometry);
      auto* edit = new QLineEdit(geometry);
      edit->setFixedWidth(44);
      edit->setAccessibleName(field);
      edit->setToolTip(text("slice.geometryHint"));
      QObject::connect(
          edit, &QLineEdit::textEdited, this,
          [this, id = s.id, f = std::string(field)](const QString& t) {
            const auto v = sliceFieldValue(t.toStdString());
            if (!v) return;
            SlicePatch patch;
            (f == "x" ? patch.x : f == "y" ? patch.y : f == "w" ? patch.w : patch.h) = *v;
            emit updateRequested(id, patch);
          });
      geometry->row()->addWidget(label);
      geometry->row()->addWidget(edit);
      fields_.emplace_back(field, edit);
    }
    geometry->row()->addStretch(1);
    addRow(s.id + "#geometry", geometry);
  }
  refreshFields();
}

}  // namespace zek
