#pragma once
// A press on a tab of the strip: it selects the tab on release, or, once the pointer has
// gone 18 px up or down, drags a ghost of the tab that opens the tab as a float where it is
// let go.
#include <optional>
#include <string>

namespace zek {

inline constexpr int kTabDetachDistance = 18;
inline constexpr int kTabGhostOffset = 8;

struct TabGhost {
  std::string title;
  int x = 0, y = 0;  // window point of the ghost's top-left
};

struct TabPressOutcome {
  enum class Kind { None, Select, Detach };
  Kind kind = Kind::None;
  std::string id;
  int x = 0, y = 0;  // the release point (detach)
};

class TabPress {
 public:
  void press(std::string id, std::string title, int pointerId, int x, int y);
  // True when the ghost changed.
  bool move(int pointerId, int x, int y);
  TabPressOutcome release(int pointerId, int x, int y);
  void cancel();

  bool pressed() const { return press_.has_value(); }
  const std::optional<TabGhost>& ghost() const { return ghost_; }

 private:
  struct Press {
    std::string id, title;
    int pointerId = 0, x0 = 0, y0 = 0;
  };
  std::optional<Press> press_;
  std::optional<TabGhost> ghost_;
};

}  // namespace zek
