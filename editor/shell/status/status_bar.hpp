#pragma once
// The status bar at the foot of the window: tool, pointer position and the colour under it,
// canvas and selection sizes, tile mode, the notice or the tool's hint, the current colour
// and the zoom. The shell hands it everything on every change; it only draws.
#include <QColor>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "core/util/rect.hpp"
#include "shell/dialogs/image_import_rules.hpp"
#include "shell/status/status_rules.hpp"

class QLabel;

namespace zek {

class SwatchButton;

struct StatusInputs {
  std::string tool;      // its id, for the icon
  std::string toolName;  // in the interface's language
  std::string position;  // the pointer's position, in the interface's language
  PixelSize canvas;
  std::string currentColor;  // a colour text
  int zoomPercent = 100;
  std::optional<CursorColor> cursorColor;  // for its chip
  // The texts of the colour under the pointer, the selection's size and the tile mode, in
  // the interface's language; the last two are hidden when absent.
  std::string colorText = "—";
  std::optional<std::string> selection;
  std::optional<std::string> tile;
  std::optional<std::string> notice;  // the notice, else a standing notice
  bool noticeError = false;
  std::uint64_t noticeSeq = 0;
  std::optional<std::string> hint;  // shown without a notice
};

class StatusBar : public QWidget {
 public:
  explicit StatusBar(QWidget* parent = nullptr);
  void show(const StatusInputs& inputs);
  // The tool's icon (hidden for a tool without one).
  QLabel* toolIcon() const { return toolIcon_; }
  // Labels by name: "tool", "pos", "color", "size", "sel", "tile", "notice", "current", "zoom".
  QLabel* label(const char* name) const;

 private:
  QLabel* add(const char* name, bool separator = true);

  static constexpr int kToolIconSize = 13;
  QLabel* toolIcon_ = nullptr;
  QWidget* cursorChip_ = nullptr;
  QWidget* currentChip_ = nullptr;
  std::uint64_t shownSeq_ = 0;
  // What the tool's icon was drawn for: the tool, the ink and the pixel ratio.
  std::string iconTool_;
  QRgb iconInk_ = 0;
  qreal iconRatio_ = 0;
};

}  // namespace zek
