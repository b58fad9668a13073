#include "controller/view/view_subscribers.hpp"

#include <algorithm>

namespace zek {

ViewSubscription ViewSubscribers::add(ViewListener listener, ViewLetGo letGo) {
  entries_.push_back({++lastId_, std::make_shared<ViewListener>(std::move(listener)),
                      letGo ? std::make_shared<ViewLetGo>(std::move(letGo)) : nullptr});
  return lastId_;
}

void ViewSubscribers::remove(ViewSubscription id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

// The lists are copied first: a listener that removes itself (or another) is not called again
// afterwards, and its function stays alive until its own call returns.
void ViewSubscribers::notify(const DocumentViewPtr& view) {
  const std::vector<Entry> now = entries_;
  for (const Entry& entry : now)
    if (subscribed(entry.id)) (*entry.listener)(view);
}

void ViewSubscribers::letGo() {
  const std::vector<Entry> now = entries_;
  for (const Entry& entry : now)
    if (entry.letGo && subscribed(entry.id)) (*entry.letGo)();
}

bool ViewSubscribers::subscribed(ViewSubscription id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

}  // namespace zek
