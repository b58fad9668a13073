#include "shell/app/window_layout.hpp"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "shell/app/pane_handle.hpp"
#include "shell/stage/stage_input.hpp"

namespace zek {

namespace {

constexpr std::size_t index(WindowSlot slot) {
  return static_cast<std::size_t>(slot);
}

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

WindowSize firstWindowSize(WindowSize configured, WindowSize available) {
  auto side = [](int wanted, int free, double share) {
    if (free <= 0) return wanted;
    return std::min(free, std::max(wanted, static_cast<int>(std::lround(free * share))));
  };
  return {side(configured.width, available.width, 0.8),
          side(configured.height, available.height, 0.85)};
}

WindowLayout::WindowLayout(QWidget& central, QWidget& top) : central_(central) {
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
  panelHandle_ = new PaneHandle(Qt::Vertical, &central);
  timelineHandle_ = new PaneHandle(Qt::Horizontal, &central);
  QObject::connect(panelHandle_, &PaneHandle::dragged, panelHandle_,
                   [this](QPoint pointer, QSize window) {
                     setPanelWidth(panelWidthFor(window.width(), pointer.x()));
                   });
  QObject::connect(timelineHandle_, &PaneHandle::dragged, timelineHandle_,
                   [this](QPoint pointer, QSize window) {
                     const int stageTop =
                         holders_[index(WindowSlot::Stage)]->mapTo(central_.window(), QPoint()).y();
                     setTimelineHeight(timelineHeightFor(window.height(), pointer.y(), stageTop));
                   });
  QObject::connect(timelineHandle_, &PaneHandle::reset, timelineHandle_,
                   [this] { setTimelineHeight(std::nullopt); });
  column->addWidget(holders_[index(WindowSlot::ToolOptions)]);
  // The right-hand column runs down to the status line; the timeline lies under the rail and
  // the stage only.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* left = new QVBoxLayout;
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  auto* work = new QHBoxLayout;
  work->setContentsMargins(0, 0, 0, 0);
  work->setSpacing(0);
  work->addWidget(holders_[index(WindowSlot::ToolRail)]);
  work->addWidget(holders_[index(WindowSlot::Stage)], 1);
  left->addLayout(work, 1);
  left->addWidget(timelineHandle_);
  left->addWidget(holders_[index(WindowSlot::Timeline)]);
  row->addLayout(left, 1);
  row->addWidget(panelHandle_);
  row->addWidget(holders_[index(WindowSlot::Dock)]);
  column->addLayout(row, 1);
  sync();
}

void WindowLayout::place(WindowSlot slot, QWidget* pane) {
  QWidget* place = holders_[index(slot)];
  pane->setParent(place);
  layouts_[index(slot)]->addWidget(pane, 1);
  pane->show();
  filled_[index(slot)] = true;
  sync();
}

QWidget& WindowLayout::holder(WindowSlot slot) const {
  return *holders_[index(slot)];
}

void WindowLayout::setFocusMode(bool on) {
  focus_ = on;
  sync();
}

void WindowLayout::setPanelWidth(int width) {
  panelWidth_ = std::clamp(width, 200, 640);
  sync();
}

void WindowLayout::setTimelineHeight(std::optional<int> height) {
  timelineHeight_ = height;
  sync();
}

void WindowLayout::sync() {
  for (std::size_t i = 0; i < kWindowSlotCount; ++i) {
    const bool hidden =
        focus_ && (i == index(WindowSlot::ToolRail) || i == index(WindowSlot::Dock));
    holders_[i]->setVisible(filled_[i] && !hidden);
  }
  QWidget* dock = holders_[index(WindowSlot::Dock)];
  dock->setFixedWidth(panelWidth_);
  panelHandle_->setVisible(dock->isVisibleTo(&central_));
  QWidget* timeline = holders_[index(WindowSlot::Timeline)];
  if (timelineHeight_) {
    timeline->setFixedHeight(*timelineHeight_);
  } else {
    timeline->setMinimumHeight(0);
    timeline->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  timelineHandle_->setVisible(timeline->isVisibleTo(&central_));
}

}  // namespace zek
