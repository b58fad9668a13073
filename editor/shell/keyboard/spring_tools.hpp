#pragma once
// The spring-loaded tool switcher: a tool key held down switches to its tool only while it is
// held (and back on release after use or a long hold; a short tap keeps the new tool), the
// pair keys alternate between the two members of their pair, and Space (with Command or Alt)
// gives the temporary hand and zoom.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controller/seams/clock.hpp"
#include "ui/keymap/keymap.hpp"

namespace zek {

// One key press or release as the switcher reads it.
struct SpringKey {
  KeyEvent event;
  int code = 0;  // the physical key
  bool autoRepeat = false;
  bool inTextField = false;
};

struct SpringHooks {
  std::function<std::string()> currentTool;
  std::function<bool()> enabled;  // off while a modal dialog or the resize draft is open
  std::function<void(const std::string&)> setToolDirect;
  std::function<void(const std::string&)> switchTool;
  // A short tap ended: settles the tool that was current before it.
  std::function<void(const std::string& previous)> commitTap;
};

// The tool a tool command selects: pair commands give the other member when the current tool
// is in the pair, else the pair's remembered member.
class ToolPairs {
 public:
  // After a change of tool: the pair holding it remembers it.
  void note(const std::string& tool);
  std::string target(KeymapCommand command, const std::string& current) const;

 private:
  std::array<std::string, 4> remembered_{"fill", "line", "rect", "ellipse"};
};

// The tool commands in the order they are tried.
const std::array<KeymapCommand, 18>& springToolCommands();
bool isPermanentTool(const std::string& tool);

class SpringTools {
 public:
  SpringTools(const Clock& clock, SpringHooks hooks) : clock_(clock), hooks_(std::move(hooks)) {}

  // True when the press was taken (its default is prevented).
  bool press(const SpringKey& key, const Keymap& keymap);
  void release(const SpringKey& key);
  // A pointer went down anywhere in the window.
  void pointerDown() {
    if (held_) held_->used = true;
  }
  void focusLost();
  void noteTool(const std::string& tool) { pairs_.note(tool); }

  bool spacePan() const { return spaceHeld_ && !spaceMod_ && hooks_.enabled(); }
  bool spaceZoom() const { return spaceHeld_ && spaceMod_ && hooks_.enabled(); }
  bool springHeld() const { return held_.has_value(); }

 private:
  struct Held {
    std::string previous;
    std::string target;
    int code = 0;
    std::int64_t at = 0;
    bool used = false;
  };
  void setDirect(const std::string& tool);

  const Clock& clock_;
  SpringHooks hooks_;
  ToolPairs pairs_;
  bool spaceHeld_ = false;
  bool spaceMod_ = false;
  std::optional<Held> held_;
};

}  // namespace zek
