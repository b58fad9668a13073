#pragma once
// How the bar's sections are put together: each section adds its widgets to the row and an
// updater that sets their state from the bar's inputs, so that a change that keeps the bar's
// shape (a size step, a scrub, a toggle) updates the widgets in place instead of remaking
// them under the pointer.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>

#include "panels/common/segmented.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/qt_text.hpp"

namespace zek {

struct OptionsBuilder {
  ToolOptionsBar& bar;
  QHBoxLayout* row;
  const ToolOptionsState& state;

  const strings::StringTable& strings() const { return *bar.strings_; }
  QString text(std::string_view key) const { return qs(strings().text(key)); }
  void update(std::function<void(const ToolOptionsState&)> updater) {
    updater(state);
    bar.updaters_.push_back(std::move(updater));
  }
  // A section label ending with a colon.
  QLabel* label(std::string_view key);
  void divider();
  SegmentedControl* segmented(std::string_view ariaKey);
  // A pressable toggle, pressed while `on` says so.
  QPushButton* toggle(const QString& text, const QString& title,
                      std::function<bool(const ToolOptionsState&)> on,
                      std::function<void(bool)> onClick);
  // "−" value "＋" with its limits; `value` reads the shown value.
  void stepper(const QString& title, const QString& downAria, const QString& upAria, int min,
               int max, std::function<int(const ToolOptionsState&)> value,
               std::function<QString(int)> format, std::function<void(int)> send);
  QWidget*& customSegment() { return bar.customSegment_; }
  std::optional<std::pair<int, int>>& sizeScrub() { return bar.sizeScrub_; }
};

// The sections, by the table of the bar's layout.
void addBrushShape(OptionsBuilder& b);
void addBrushSize(OptionsBuilder& b);
void addInk(OptionsBuilder& b, const std::string& key);
void addAlpha(OptionsBuilder& b);
void addPixelPerfect(OptionsBuilder& b);
void addSymmetry(OptionsBuilder& b);
void addTile(OptionsBuilder& b);
void addFillAllLayers(OptionsBuilder& b);
void addGradient(OptionsBuilder& b, int part);
void addText(OptionsBuilder& b, int part);
void addSelectionMode(OptionsBuilder& b);
void addWandToggles(OptionsBuilder& b, bool contiguous);
void addMoveScope(OptionsBuilder& b);
void addStairs(OptionsBuilder& b);

// Pictures drawn for segments: a dither pattern's mask over 8 × 6 cells, a staircase in a
// 12 × 5 grid, a brush's cells, a colour chip.
QPixmap ditherPatternPicture(std::string_view id, const QColor& ink, qreal dpr);
QPixmap stairPicture(const std::vector<int>& runs, const QColor& ink, qreal dpr);
QPixmap brushPicture(const CustomBrush& brush, int box, qreal dpr);
QPixmap colorChip(const std::string& color, int size, qreal dpr);
// The chips of a ramp's first and last colours side by side (20 × 10).
QPixmap rampChips(const RampChips& ramp);

}  // namespace zek
