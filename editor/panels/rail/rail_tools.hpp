#pragma once
// The tools of the rail, in order: single tools and the two groups (fill tools, shapes), each
// tool with its label, the shortcut command it shows and an optional hint; and how the rail
// words its labels.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/keymap/keymap_commands.hpp"

namespace zek {

struct RailTool {
  std::string_view id;
  std::string_view labelKey;
  KeymapCommand command;
  std::string_view hintKey;  // "" without a hint
  bool solid = false;        // the icon is drawn filled
};

struct RailEntry {
  std::string_view groupTitleKey;  // "" for a single tool
  std::string_view groupAriaKey;
  std::vector<RailTool> tools;  // one for a single tool
  bool isGroup() const { return !groupTitleKey.empty(); }
};

const std::vector<RailEntry>& railEntries();
// The rail tool of that id, or nullptr ("transform" has none).
const RailTool* findRailTool(std::string_view id);

// The texts a rail tool shows, from its label, hint and shortcut texts.
// Tooltip: "<label> — <hint>" or "<label>". Accessible label: "<label> (<kbd>)" (without the
// parenthesis when kbd is empty), then " — <hint>" when there is one.
std::string railTooltipText(std::string_view label, std::string_view hint);
std::string railAccessibleLabel(std::string_view label, std::string_view kbd,
                                std::string_view hint);

// A group button's label: "<title>: <shown> (<kbd>) — <label> <kbd> / <label> <kbd> / …".
struct GroupToolText {
  std::string label, kbd;
};
std::string groupAccessibleLabel(std::string_view title, const GroupToolText& shown,
                                 std::span<const GroupToolText> tools);

// How the rail lays out its buttons in a given height: a column of 40 px buttons when they
// all fit, else two columns of the largest buttons from 40 down to 28 px that fit, else two
// columns of 28 px buttons, which the rail then scrolls. `items` counts the rail's entries
// (tools and groups), `toggles` the view toggles under them; the help button stands at the
// foot.
struct RailArrangement {
  int columns = 1;
  int side = 40;
  friend bool operator==(const RailArrangement&, const RailArrangement&) = default;
};
inline constexpr int kRailMargin = 4;   // around the buttons
inline constexpr int kRailSpacing = 1;  // between them
RailArrangement railArrangement(int height, int items, int toggles);
// The height the arrangement's buttons take, and the rail's width.
int railHeight(const RailArrangement& arrangement, int items, int toggles);
int railWidth(const RailArrangement& arrangement);

// A group button's shown tool: it starts at the group's first tool and follows the current
// tool whenever that is one of the group's.
class GroupShownTool {
 public:
  explicit GroupShownTool(const RailEntry& group) : group_(group), shown_(group.tools[0].id) {}
  // Call with the current tool on every change; true when the shown tool changed.
  bool follow(std::string_view currentTool);
  bool contains(std::string_view tool) const;
  std::string_view shown() const { return shown_; }

 private:
  const RailEntry& group_;
  std::string_view shown_;
};

// The pointer gesture of a group button: a press selects the shown tool and opens the strip;
// moves find the strip tool under the pointer; the release chooses it, closes the strip when
// the pointer passed over it, or leaves the strip open for a click.
class GroupPress {
 public:
  void begin() {
    hot_.reset();
    passedOver_ = false;
    pressing_ = true;
  }
  void moveOver(std::optional<std::string> tool) {
    if (tool) passedOver_ = true;
    hot_ = std::move(tool);
  }
  struct Release {
    std::optional<std::string> choose;  // the tool to choose, when one was under the pointer
    bool closeStrip = false;
  };
  Release end(std::optional<std::string> toolUnderPointer);
  const std::optional<std::string>& hot() const { return hot_; }
  bool pressing() const { return pressing_; }

 private:
  std::optional<std::string> hot_;
  bool passedOver_ = false;
  bool pressing_ = false;
};

}  // namespace zek
