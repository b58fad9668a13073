#pragma once
// The named places of the main window's panes. The tab strip runs along the top; below it the
// tool options bar; then the tool rail, the stage (the document) and the dock side by side; the
// timeline along the bottom, above the status line. A place shows only once a pane is put in it.
#include <array>
#include <cstddef>

class QBoxLayout;
class QWidget;

namespace zek {

enum class WindowSlot { ToolOptions, ToolRail, Stage, Dock, Timeline };
inline constexpr std::size_t kWindowSlotCount = 5;

// The holders of the places, inside one central widget.
class WindowLayout {
 public:
  // Builds the holders into `central`, under the widget `top` (the tab strip).
  WindowLayout(QWidget& central, QWidget& top);

  // Puts a pane in its place (after the panes already there) and shows the place.
  void place(WindowSlot slot, QWidget* pane);
  QWidget& holder(WindowSlot slot) const;

 private:
  std::array<QWidget*, kWindowSlotCount> holders_{};
  std::array<QBoxLayout*, kWindowSlotCount> layouts_{};
};

}  // namespace zek
