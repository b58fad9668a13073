#include "shell/app/window_layout.hpp"

#include <QBoxLayout>
#include <QWidget>

namespace zek {

namespace {

constexpr std::size_t index(WindowSlot slot) { return static_cast<std::size_t>(slot); }

struct SlotLook {
  const char* objectName;
  QBoxLayout::Direction direction;
};
constexpr std::array<SlotLook, kWindowSlotCount> kSlotLooks{{
    {"toolOptionsPlace", QBoxLayout::LeftToRight},
    {"toolRailPlace", QBoxLayout::TopToBottom},
    {"stagePlace", QBoxLayout::TopToBottom},
    {"dockPlace", QBoxLayout::TopToBottom},
    {"timelinePlace", QBoxLayout::TopToBottom},
}};

}  // namespace

WindowLayout::WindowLayout(QWidget& central, QWidget& top) {
  auto* column = new QVBoxLayout(&central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(&top);
  for (std::size_t i = 0; i < kWindowSlotCount; ++i) {
    holders_[i] = new QWidget(&central);
    holders_[i]->setObjectName(kSlotLooks[i].objectName);
    layouts_[i] = new QBoxLayout(kSlotLooks[i].direction, holders_[i]);
    layouts_[i]->setContentsMargins(0, 0, 0, 0);
    layouts_[i]->setSpacing(0);
    holders_[i]->setVisible(false);
  }
  column->addWidget(holders_[index(WindowSlot::ToolOptions)]);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(holders_[index(WindowSlot::ToolRail)]);
  row->addWidget(holders_[index(WindowSlot::Stage)], 1);
  row->addWidget(holders_[index(WindowSlot::Dock)]);
  column->addLayout(row, 1);
  column->addWidget(holders_[index(WindowSlot::Timeline)]);
}

void WindowLayout::place(WindowSlot slot, QWidget* pane) {
  QWidget* place = holders_[index(slot)];
  pane->setParent(place);
  layouts_[index(slot)]->addWidget(pane, 1);
  pane->show();
  place->setVisible(true);
}

QWidget& WindowLayout::holder(WindowSlot slot) const { return *holders_[index(slot)]; }

}  // namespace zek
