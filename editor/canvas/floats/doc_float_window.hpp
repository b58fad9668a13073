#pragma once
// A live, view-only preview of an open tab's document in a floating window: its own zoom and
// orientation, tiled when the document wraps, through a chosen colour variant, on a chosen
// frame, optionally playing the animation in a loop on the scheduler. Nothing it does changes
// the document.
#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "canvas/floats/float_frame.hpp"
#include "controller/view/document_view.hpp"
#include "core/animation/playback.hpp"
#include "core/model/document.hpp"

namespace zek {

struct DocFloatState {
  FloatFrameState frame;
  std::string title;
  // The tab's document, valid until the next state; its revision says when it changed.
  const Document* doc = nullptr;
  std::uint64_t revision = 0;
  // The controller's current composite while the window follows the active variant on the
  // active tab's active frame (strokes and previews included); null otherwise.
  CompositePtr live;
  int frameIdx = 0;
  bool autoplay = false;
  std::optional<std::optional<std::string>> variantId;
  std::optional<bool> tiled;
};

// The loop range and direction playback reads each time it steps (none and "forward" for a
// tab that is not active).
struct FloatLoop {
  std::optional<FrameRange> range;
  std::string direction = "forward";
};

class DocFloatWindow : public FloatFrame {
  Q_OBJECT

 public:
  DocFloatWindow(FloatServices services, std::function<FloatLoop()> loop,
                 QWidget* parent = nullptr);
  ~DocFloatWindow() override;

  void setState(DocFloatState state);
  // Forgets the document (the window is about to go).
  void detach();
  bool playing() const { return playing_; }
  void togglePlay();
  int shownPosition() const;
  // The picture shown (one copy), for tests.
  const QImage& picture() const { return picture_; }
  std::vector<CanvasMenuRow> menuRows() override;

 signals:
  // The frame position to show (the frame buttons, and playback stepping).
  void frameRequested(int position);
  // The colour variant to show through: none follows the active one, an empty one is the base.
  void variantRequested(std::optional<std::optional<std::string>> variant);
  void tiledRequested(bool on);
  // The tab of the document to be made active (a double click on the title, the menu).
  void activateRequested();

 protected:
  FloatSize contentSize() const override;
  FloatWindow::Kind kind() const override { return FloatWindow::Kind::Doc; }
  void drawContent(QPainter& painter) override;
  std::optional<std::string> pickColor(FloatPixel pixel) override;
  QString titleText() const override { return QString::fromStdString(state_.title); }
  QString barHint() const override { return QString::fromStdString(text("float.barHint")); }
  QString closeHint() const override { return QString::fromStdString(text("float.closeHint")); }
  void titleDoubleClicked() override;
  std::vector<FooterItem> footerItems() override;

 private:
  int frameCount() const { return state_.doc ? static_cast<int>(state_.doc->frames.size()) : 0; }
  TileRepeat repeat() const;
  Document viewed() const;
  void refreshPicture();
  void showLive(const CompositePtr& shown);
  void restartTimer();
  void stopTimer();
  void step();

  std::function<FloatLoop()> loop_;
  DocFloatState state_;
  bool started_ = false;
  bool playing_ = false;
  int pingpong_ = 1;
  TimerId timer_ = 0;
  QImage picture_;
  // What the picture was made from.
  struct Made {
    const Document* doc = nullptr;
    std::uint64_t revision = 0;
    int position = -1;
    std::optional<std::optional<std::string>> variant;
    CompositePtr live;
    bool operator==(const Made&) const = default;
  } made_;
  struct Timed {
    const Document* doc = nullptr;
    std::uint64_t revision = 0;
    int position = -1, count = 0;
    bool operator==(const Timed&) const = default;
  } timed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zek
