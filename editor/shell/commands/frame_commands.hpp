#pragma once
// The timeline's keys without a menu entry: the active frame stepped to the previous, next,
// first or last frame (inside the playback's loop range when the active frame is in it), and
// the active frame moved one place left or right, a refusal shown as a notice.
#include <string>

namespace zek {

class Playback;
class ShellNotices;
class TimelineDocument;

struct FrameCommandParts {
  TimelineDocument& document;
  const Playback& playback;
  ShellNotices& notices;
};

class FrameCommands {
 public:
  explicit FrameCommands(FrameCommandParts parts) : p_(parts) {}

  void prevFrame() { navigate("prev"); }
  void nextFrame() { navigate("next"); }
  void firstFrame() { navigate("first"); }
  void lastFrame() { navigate("last"); }
  void moveFrameLeft() { move(-1); }
  void moveFrameRight() { move(1); }

 private:
  void navigate(const std::string& action);
  // −1: one place left; +1: one place right.
  void move(int direction);

  FrameCommandParts p_;
};

}  // namespace zek
