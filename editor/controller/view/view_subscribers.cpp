#include "controller/view/view_subscribers.hpp"

#include <algorithm>

namespace zek {

ViewSubscription ViewSubscribers::add(ViewListener listener) {
  entries_.push_back({++lastId_, std::make_shared<ViewListener>(std::move(listener))});
  return lastId_;
}

void ViewSubscribers::remove(ViewSubscription id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

// The list is copied first: a listener that removes itself (or another) is not called again
// afterwards, and its function stays alive until its own call returns.
void ViewSubscribers::notify(const DocumentViewPtr& view) {
  const std::vector<Entry> now = entries_;
  for (const Entry& entry : now) {
    const bool still = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.id == entry.id; });
    if (still) (*entry.listener)(view);
  }
}

}  // namespace zek
