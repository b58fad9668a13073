/*
 * Turns key presses and releases into tool changes. press finds the command a key matches, asks
 * ToolPairs which tool it leads to, and either switches for good or records a Held; a release of
 * the same physical key, or focusLost, ends that hold. One hold exists at a time, and Space is
 * tracked apart from it in two flags. Tool changes made through setDirect also update the pair
 * memory.
 */
#include "shell/keyboard/spring_tools.hpp"

#include <algorithm>
#include <string_view>

namespace zek {

namespace {

struct ToolKey {
  KeymapCommand command;
  const char* tool;  // the tool, or the first member of a pair
  int pair;          // index of the pair, −1 for a single tool
};

constexpr std::array<ToolKey, 18> kToolKeys{{
    {KeymapCommand::toolPen, "pen", -1},
    {KeymapCommand::toolEraser, "eraser", -1},
    {KeymapCommand::toolFill, "fill", 0},
    {KeymapCommand::toolEyedropper, "eyedropper", -1},
    {KeymapCommand::toolSelectRect, "select-rect", -1},
    {KeymapCommand::toolSelectLasso, "select-lasso", -1},
    {KeymapCommand::toolSelectWand, "select-wand", -1},
    {KeymapCommand::toolSlice, "slice", -1},
    {KeymapCommand::toolText, "text", -1},
    {KeymapCommand::toolLine, "line", 1},
    {KeymapCommand::toolShapeRect, "rect", 2},
    {KeymapCommand::toolShapeEllipse, "ellipse", 3},
    {KeymapCommand::toolTransform, "transform", -1},
    {KeymapCommand::toolPuppet, "puppet", -1},
    {KeymapCommand::toolMesh, "mesh", -1},
    {KeymapCommand::toolMove, "move", -1},
    {KeymapCommand::toolZoom, "zoom", -1},
    {KeymapCommand::toolHand, "hand", -1},
}};

struct Pair {
  const char* first;
  const char* second;
};
// A row's position here is the number ToolKey::pair holds and the slot ToolPairs::remembered_
// uses, so the three orders have to agree.
constexpr std::array<Pair, 4> kPairs{{{"fill", "gradient"},
                                      {"line", "polyline"},
                                      {"rect", "rect-fill"},
                                      {"ellipse", "ellipse-fill"}}};

int pairOf(const std::string& tool) {
  for (std::size_t i = 0; i < kPairs.size(); ++i)
    if (tool == kPairs[i].first || tool == kPairs[i].second) return static_cast<int>(i);
  return -1;
}

bool commandDown(const KeyEvent& e) {
  return e.meta || e.ctrl;
}
bool isCommandKey(std::string_view key) {
  return key == "Meta" || key == "Control";
}

}  // namespace

const std::array<KeymapCommand, 18>& springToolCommands() {
  static const std::array<KeymapCommand, 18> commands = [] {
    std::array<KeymapCommand, 18> out{};
    for (std::size_t i = 0; i < kToolKeys.size(); ++i) out[i] = kToolKeys[i].command;
    return out;
  }();
  return commands;
}

bool isPermanentTool(const std::string& tool) {
  return tool == "text" || tool == "transform" || tool == "puppet" || tool == "mesh";
}

void ToolPairs::note(const std::string& tool) {
  const int pair = pairOf(tool);
  if (pair >= 0) remembered_[static_cast<std::size_t>(pair)] = tool;
}

// From "fill" the fill command gives "gradient", and from "gradient" it gives "fill". From "pen"
// it gives slot 0 of remembered_, the member of the pair noted last. A command without a row
// leaves the current tool.
std::string ToolPairs::target(KeymapCommand command, const std::string& current) const {
  for (const ToolKey& key : kToolKeys) {
    if (key.command != command) continue;
    if (key.pair < 0) return key.tool;
    const Pair& pair = kPairs[static_cast<std::size_t>(key.pair)];
    if (current == pair.first) return pair.second;
    if (current == pair.second) return pair.first;
    return remembered_[static_cast<std::size_t>(key.pair)];
  }
  return current;
}

void SpringTools::setDirect(const std::string& tool) {
  hooks_.setToolDirect(tool);
  pairs_.note(tool);
}

bool SpringTools::press(const SpringKey& key, const Keymap& keymap) {
  if (!hooks_.enabled() || key.inTextField) return false;
  const KeyEvent& e = key.event;
  if (e.key == " ") {
    // Space is handled before the auto-repeat test, so its repeats are taken as well and their
    // default action stays prevented.
    spaceHeld_ = true;
    spaceMod_ = commandDown(e) || e.alt;
    return true;
  }
  // A modifier pressed while Space is already down turns the pan into a zoom. The key is not taken
  // here and goes on to the command lookup.
  if (isCommandKey(e.key) || e.key == "Alt") spaceMod_ = commandDown(e) || e.alt;
  if (key.autoRepeat) return false;
  const std::string current = hooks_.currentTool();
  // Noted before the target is looked up, so a pair member chosen by other means is remembered
  // too.
  pairs_.note(current);
  for (KeymapCommand command : springToolCommands()) {
    if (!keymap.matches(e, command)) continue;
    const std::string target = pairs_.target(command, current);
    // A second tool key during a hold is taken but changes nothing, which keeps held_->previous
    // the tool from before the first key.
    if (held_ || target == current) return true;
    // A switch to or from one of these tools creates no hold, so releasing the key does not undo
    // it.
    if (isPermanentTool(current) || isPermanentTool(target)) {
      hooks_.switchTool(target);
      pairs_.note(target);
      return true;
    }
    held_ = Held{current, target, key.code, clock_.nowMs(), false};
    setDirect(target);
    return true;
  }
  return false;
}

void SpringTools::release(const SpringKey& key) {
  const KeyEvent& e = key.event;
  if (e.key == " " || isCommandKey(e.key)) {
    // Releasing Command or Control ends the Space state even with Space still down; a repeated
    // Space press sets it again.
    spaceHeld_ = false;
    spaceMod_ = false;
  } else if (e.key == "Alt") {
    spaceMod_ = commandDown(e);
  }
  if (!held_ || held_->code != key.code) return;
  // Copied first, because reset destroys the strings that are still needed below.
  const Held held = *held_;
  held_.reset();
  // If the tool was changed during the hold, that later choice stands.
  if (hooks_.currentTool() != held.target) return;
  // With no pointer press, a release after 300 ms still counts as a tap, and one after 301 ms goes
  // back to the previous tool.
  if (held.used || clock_.nowMs() - held.at > 300) {
    setDirect(held.previous);
  } else {
    hooks_.commitTap(held.previous);
  }
}

// Ends the hold without waiting for a key release, which may not arrive once the focus is gone.
void SpringTools::focusLost() {
  spaceHeld_ = false;
  spaceMod_ = false;
  if (!held_) return;
  const std::string previous = held_->previous;
  held_.reset();
  setDirect(previous);
}

}  // namespace zek
