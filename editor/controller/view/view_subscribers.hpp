#pragma once
// Who is told of each new DocumentView. A subscriber may subscribe or unsubscribe from inside
// its own call; one added during a notification first hears of the next view.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "controller/view/document_view.hpp"

namespace zek {

using ViewListener = std::function<void(const DocumentViewPtr&)>;
using ViewSubscription = std::uint64_t;

class ViewSubscribers {
 public:
  ViewSubscription add(ViewListener listener);
  // Unknown ids (and ids already removed) are ignored.
  void remove(ViewSubscription id);
  void notify(const DocumentViewPtr& view);

 private:
  struct Entry {
    ViewSubscription id;
    std::shared_ptr<ViewListener> listener;
  };
  std::vector<Entry> entries_;
  ViewSubscription lastId_ = 0;
};

}  // namespace zek
