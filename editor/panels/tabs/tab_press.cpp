#include "panels/tabs/tab_press.hpp"

#include <cstdlib>

namespace zek {

void TabPress::press(std::string id, std::string title, int pointerId, int x, int y) {
  press_ = Press{std::move(id), std::move(title), pointerId, x, y};
  ghost_.reset();
}

bool TabPress::move(int pointerId, int x, int y) {
  if (!press_ || press_->pointerId != pointerId) return false;
  if (!ghost_ && std::abs(y - press_->y0) < kTabDetachDistance) return false;
  ghost_ = TabGhost{press_->title, x + kTabGhostOffset, y + kTabGhostOffset};
  return true;
}

TabPressOutcome TabPress::release(int pointerId, int x, int y) {
  if (!press_ || press_->pointerId != pointerId) return {};
  TabPressOutcome out;
  out.id = press_->id;
  if (ghost_) {
    out.kind = TabPressOutcome::Kind::Detach;
    out.x = x;
    out.y = y;
  } else {
    out.kind = TabPressOutcome::Kind::Select;
  }
  cancel();
  return out;
}

void TabPress::cancel() {
  press_.reset();
  ghost_.reset();
}

}  // namespace zek
