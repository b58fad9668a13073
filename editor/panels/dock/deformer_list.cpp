/*
 * Shows the deformers as rows with a kind, a name and buttons, and turns clicks and menu choices
 * into signals that carry the deformer's id. It changes no deformer itself: the owner answers a
 * signal and hands in a new list through setDeformers. That call compares a key of ids, names and
 * kinds with the last one and rebuilds the rows only when it differs.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>

#include "panels/dock/dock_rules.hpp"
#include "panels/dock/list_row.hpp"
#include "panels/dock/side_lists.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

DeformerList::DeformerList(const strings::StringTable& strings, QWidget* parent)
    : SideList(strings, parent) {
  setObjectName("deformerList");
}

void DeformerList::setDeformers(std::vector<DeformerItem> deformers) {
  std::string key;
  // The key is built before the move below, which empties the argument.
  for (const auto& d : deformers) key += d.id + '\x1f' + d.name + '\x1f' + d.kind + '\x1e';
  deformers_ = std::move(deformers);
  if (key == key_) return;
  key_ = key;
  rebuild();
}

void DeformerList::startRename(const std::string& id) {
  for (const auto& d : deformers_)
    if (d.id == id)
      openRename(id, d.name, [this, id, old = d.name](std::optional<std::string> name) {
        if (name) emit renameRequested(id, *name);
        // Clearing the key makes setDeformers rebuild even when nothing changed, as after Escape,
        // so the rows are made afresh once the field has ended. If the owner set a new list during
        // the signal, that list is the one drawn.
        key_.clear();
        setDeformers(deformers_);
      });
}

// Editing counts as available while something is connected to editRequested. The row's button
// reads this when it is built, so a connection made later shows there at the next rebuild; the
// menu asks each time it is made.
bool DeformerList::editable() const {
  return isSignalConnected(QMetaMethod::fromSignal(&DeformerList::editRequested));
}

void DeformerList::rebuild() {
  clearRows();
  for (const auto& d : deformers_) {
    auto* row = new ListRow;
    const std::string_view kindKey = deformerKindKey(d.kind);
    // A kind without a string key is shown as its own text, and as plain text so that no markup in
    // it is interpreted.
    auto* kind = new QLabel(kindKey.empty() ? QString::fromStdString(d.kind) : text(kindKey), row);
    kind->setTextFormat(Qt::PlainText);
    kind->setProperty("dim", true);
    row->row()->addWidget(kind);
    row->addName(QString::fromStdString(d.name), text("deform.renameHint"));
    const bool rotate = d.kind == "rotate";
    // Makes a callback that emits the given signal with this row's id. The id is copied, since d
    // refers into deformers_, which the next setDeformers replaces.
    auto call = [this, id = d.id](void (DeformerList::*signal)(const std::string&)) {
      return [this, id, signal] { emit(this->*signal)(id); };
    };
    auto* edit = rowButton("open-session",
                           text(rotate ? "deform.rotateNoSession" : "deform.openSessionHint"),
                           call(&DeformerList::editRequested), row);
    edit->setEnabled(!rotate && editable());
    row->row()->addWidget(edit);
    row->row()->addWidget(
        rowButton("apply", text("deform.apply"), call(&DeformerList::applyRequested), row));
    row->row()->addWidget(rowButton("duplicate", text("common.duplicate"),
                                    call(&DeformerList::duplicateRequested), row));
    row->row()->addWidget(
        rowButton("trash", text("common.delete"), call(&DeformerList::deleteRequested), row));
    row->onRename = [this, id = d.id] { startRename(id); };
    row->menu = [this, id = d.id, rotate, call] {
      std::vector<ContextMenuItem> items;
      items.push_back({.label = text("deform.openSession"),
                       .disabled = rotate || !editable(),
                       .onSelect = call(&DeformerList::editRequested)});
      items.push_back(
          {.label = text("deform.apply"), .onSelect = call(&DeformerList::applyRequested)});
      items.push_back(
          {.label = text("common.duplicate"), .onSelect = call(&DeformerList::duplicateRequested)});
      items.push_back(
          {.label = text("common.rename"), .onSelect = [this, id] { startRename(id); }});
      items.push_back(ContextMenuItem::separator());
      items.push_back({.label = text("common.delete"),
                       .danger = true,
                       .onSelect = call(&DeformerList::deleteRequested)});
      return items;
    };
    addRow(d.id, row);
  }
}

}  // namespace zek
