#pragma once
// The named places of the main window's panes. The tab strip runs along the top; below it the
// tool options bar; then the tool rail and the stage side by side with the timeline under
// them, and the dock (the right-hand column) beside them down to the status line. A place
// shows only once a pane is put in it.
// The dock is as wide as the side panel (248 px, dragged between 200 and 640 px by the handle
// on its left edge); the timeline's height follows its content until its handle is dragged
// (a double click returns to that). Focus mode hides the rail and the dock.
#include <array>
#include <cstddef>
#include <optional>

class QBoxLayout;
class QWidget;

namespace zek {

// The window's first size: the configured size, grown to a fair share of the screen's free
// area (80 % of its width, 85 % of its height), and never larger than that area.
struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};
WindowSize firstWindowSize(WindowSize configured, WindowSize available);

enum class WindowSlot { ToolOptions, ToolRail, Stage, Dock, Timeline };
inline constexpr std::size_t kWindowSlotCount = 5;

class PaneHandle;

// The holders of the places, inside one central widget.
class WindowLayout {
 public:
  // Builds the holders into `central`, under the widget `top` (the tab strip).
  WindowLayout(QWidget& central, QWidget& top);

  // Puts a pane in its place (after the panes already there) and shows the place.
  void place(WindowSlot slot, QWidget* pane);
  QWidget& holder(WindowSlot slot) const;

  void setFocusMode(bool on);
  bool focusMode() const { return focus_; }
  int panelWidth() const { return panelWidth_; }
  void setPanelWidth(int width);
  // None: as tall as its content.
  std::optional<int> timelineHeight() const { return timelineHeight_; }
  void setTimelineHeight(std::optional<int> height);
  PaneHandle& panelHandle() const { return *panelHandle_; }
  PaneHandle& timelineHandle() const { return *timelineHandle_; }

 private:
  void sync();

  QWidget& central_;
  std::array<QWidget*, kWindowSlotCount> holders_{};
  std::array<QBoxLayout*, kWindowSlotCount> layouts_{};
  std::array<bool, kWindowSlotCount> filled_{};
  PaneHandle* panelHandle_ = nullptr;
  PaneHandle* timelineHandle_ = nullptr;
  bool focus_ = false;
  int panelWidth_ = 248;
  std::optional<int> timelineHeight_;
};

}  // namespace zek
