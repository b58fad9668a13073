#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "panels/common/panel_theme.hpp"
#include "panels/common/rename_field.hpp"
#include "panels/dock/list_row.hpp"
#include "panels/dock/side_lists.hpp"

#include "ui/strings/string_table.hpp"

namespace zek {

void SideList::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) rebuild();
}

SideList::SideList(const strings::StringTable& strings, QWidget* parent)
    : QWidget(parent), strings_(strings) {
  stylePanel(*this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(2);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  body_ = new QWidget;
  body_->setProperty("panel", true);
  rowsLayout_ = new QVBoxLayout(body_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  rowsLayout_->addStretch(1);
  scroll->setWidget(body_);
  column_->addWidget(scroll, 1);
}

QString SideList::text(std::string_view key) const {
  return QString::fromStdString(strings_.text(key));
}

void SideList::setHeader(QWidget* header) {
  column_->insertWidget(0, header);
}
void SideList::setFooter(QWidget* footer) {
  column_->addWidget(footer);
}

ListRow* SideList::row(const std::string& id) const {
  for (const auto& [rid, r] : rows_)
    if (rid == id) return r;
  return nullptr;
}

QLineEdit* SideList::renameField() const {
  return body_->findChild<RenameField*>();
}

void SideList::clearRows() {
  for (auto& [id, r] : rows_) {
    rowsLayout_->removeWidget(r);
    r->hide();
    r->deleteLater();
  }
  rows_.clear();
}

void SideList::addRow(const std::string& id, ListRow* row) {
  rowsLayout_->insertWidget(static_cast<int>(rows_.size()), row);
  rows_.emplace_back(id, row);
}

void SideList::openRename(const std::string& id, const std::string& name,
                          std::function<void(std::optional<std::string>)> commit) {
  ListRow* r = row(id);
  if (!r) return;
  // The row's own name label gives way to the field, whatever else of the row reads the same
  // (a deformer named after its kind) or however the label marks the name (off the canvas).
  QLabel* label = r->nameLabel();
  auto* field = new RenameField(QString::fromStdString(name), std::move(commit), r);
  if (label) {
    const int at = r->row()->indexOf(label);
    label->hide();
    r->row()->insertWidget(at, field, 1);
  } else {
    r->row()->insertWidget(1, field, 1);
  }
  field->begin();
}

}  // namespace zek
