#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace zek {

// Callbacks registered under ids. notify() runs over a copy, so an observer may subscribe or
// unsubscribe while it is being told.
template <typename... Args>
class ObserverList {
 public:
  using Observer = std::function<void(Args...)>;

  int subscribe(Observer observer) {
    const int id = nextId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
  }
  void unsubscribe(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
  }
  void notify(Args... args) const {
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(args...);
  }

 private:
  int nextId_ = 1;
  std::vector<std::pair<int, Observer>> observers_;
};

}  // namespace zek
