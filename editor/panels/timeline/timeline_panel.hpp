#pragma once
// The timeline under the stage: the transport bar (frame steps, play, frame rate, onion skin,
// colour-cycle preview, the tag list, the cel range and loop chips, the counter, duplicate and
// add frame) over the grid. It keeps only interface state; the loop range, playback, the rate
// and the collapsed tags are the shell's, reached through the host it owns; the document is
// read and changed through its TimelineDocument.
#include <QWidget>
#include <memory>

#include "controller/view/view_subscribers.hpp"
#include "panels/timeline/timeline_grid.hpp"
#include "panels/timeline/timeline_host.hpp"

class QLabel;
class QPushButton;
class QHBoxLayout;

namespace zek {

class Stepper;

class Timeline : public QWidget {
 public:
  Timeline(std::shared_ptr<LayerCommands> commands, TimelineDocument& document,
           std::unique_ptr<TimelineHost> host, QWidget* parent = nullptr);
  ~Timeline() override;

  // Reads the document and the shell again.
  void refresh();
  TimelineGrid* grid() const { return grid_; }
  // A bar button by its label key ("timeline.play", "timeline.firstFrame", …), or nullptr.
  QPushButton* button(std::string_view key) const;
  QLabel* counter() const { return counter_; }
  QLabel* loopChip() const { return loopChip_; }
  QLabel* celChip() const { return celChip_; }
  Stepper* fpsStepper() const { return fps_; }
  // Its size hint is the bar's over the grid's (every layer row, up to the scroll limit); the
  // stage keeps the rest of the window.
  QSize minimumSizeHint() const override { return {200, 90}; }

 private:
  QPushButton* addButton(QHBoxLayout* row, const char* key, const QString& glyph,
                         std::function<void()> run);
  void step(std::string_view action);
  void openTagList();

  std::shared_ptr<LayerCommands> commands_;
  TimelineDocument& document_;
  std::unique_ptr<TimelineHost> host_;
  TimelineGrid* grid_;
  std::vector<std::pair<std::string, QPushButton*>> buttons_;
  Stepper* fps_ = nullptr;
  QLabel* counter_ = nullptr;
  QLabel* loopChip_ = nullptr;
  QLabel* celChip_ = nullptr;
  QWidget* loopBox_ = nullptr;
  QWidget* celBox_ = nullptr;
  std::optional<CelRangeReport> celRange_;
  ViewSubscription subscription_ = 0;
};

}  // namespace zek
