#pragma once
// Who is told of each new DocumentView. A subscriber may subscribe or unsubscribe from inside
// its own call; one added during a notification first hears of the next view. A subscriber
// that holds pixels of the view between views may also be told, just before a rebuild, to let
// go of them, so that the rebuild can draw into the memory they held.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "controller/view/document_view.hpp"

namespace zek {

using ViewListener = std::function<void(const DocumentViewPtr&)>;
using ViewSubscription = std::uint64_t;
// Called before a rebuild; the next view follows before anything is drawn.
using ViewLetGo = std::function<void()>;

class ViewSubscribers {
 public:
  ViewSubscription add(ViewListener listener, ViewLetGo letGo = {});
  // Unknown ids (and ids already removed) are ignored.
  void remove(ViewSubscription id);
  void notify(const DocumentViewPtr& view);
  // Tells every subscriber given a ViewLetGo to let go of the pixels it holds.
  void letGo();

 private:
  struct Entry {
    ViewSubscription id;
    std::shared_ptr<ViewListener> listener;
    std::shared_ptr<ViewLetGo> letGo;  // null when not given
  };
  bool subscribed(ViewSubscription id) const;
  std::vector<Entry> entries_;
  ViewSubscription lastId_ = 0;
};

}  // namespace zek
