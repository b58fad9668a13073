#pragma once
// The frame both kinds of floating window share: a title bar (title, pin, close) that moves
// the window, a picture area, a footer of small buttons that wraps, and eight handles that
// zoom the picture by dragging the frame. A press anywhere focuses the window. The frame
// only reports, as signals: where the window should go, the zoom, and the buttons' and menu's
// choices; whoever shows it stores them and hands the new state back.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "canvas/floats/float_rules.hpp"
#include "canvas/render/backdrop.hpp"
#include "canvas/view/canvas_view.hpp"
#include "controller/seams/scheduler.hpp"
#include "ui/strings/string_table.hpp"

class QLabel;
class QToolButton;

namespace zek {

struct FloatServices {
  Scheduler& scheduler;
  // The interface texts.
  const strings::StringTable& strings;
};

// What both kinds show of their float.
struct FloatFrameState {
  double x = 0, y = 0, zoom = 1;
  bool pinned = false;
  FloatOrientation orientation;
  bool eyedropper = false;  // the eyedropper tool is active
  Checker checker;
};

// A row of a floating window's menu.
CanvasMenuRow floatMenuRow(std::string label, std::function<void()> run, bool checked = false,
                           bool disabled = false);

class FloatFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTitleHeight = 24;

  FloatFrame(FloatServices services, QWidget* parent);
  ~FloatFrame() override;

  const FloatFrameState& frameState() const { return frame_; }
  // The picture area in frame coordinates.
  QRect pictureRect() const;
  QWidget& titleBar() const { return *titleBar_; }
  QToolButton& pinButton() const { return *pin_; }
  QToolButton& closeButton() const { return *close_; }
  // The footer's buttons by accessible name, for whoever drives the window.
  QToolButton* footerButton(const QString& accessibleName) const;
  // The rows the context menu opens with.
  virtual std::vector<CanvasMenuRow> menuRows() = 0;

 signals:
  // The choices both kinds report, each the store action of the same meaning.
  void focusRequested();
  void moveRequested(double x, double y);
  void zoomRequested(double zoom);
  void pinToggleRequested();
  void rotateRequested(int direction);
  void flipRequested(const std::string& axis);
  void flipDiagRequested(const std::string& kind);
  void orientResetRequested();
  void closeRequested();
  // The eyedropper's pick in the picture.
  void colorPicked(const std::string& color);
  // The context menu asked for at a point of one of the frame's widgets, with its rows.
  void menuRequested(QWidget* at, QPoint point, const std::vector<CanvasMenuRow>& rows);

 protected:
  // The content (the document times its repeats, or the picture) before turning.
  virtual FloatSize contentSize() const = 0;
  virtual FloatWindow::Kind kind() const = 0;
  // Draws the content centred on the origin, unturned, at the zoom (the painter is turned).
  virtual void drawContent(QPainter& painter) = 0;
  // The colour text at a content pixel, or none to ignore the pick.
  virtual std::optional<std::string> pickColor(FloatPixel pixel) = 0;
  virtual QString titleText() const = 0;
  virtual QString barHint() const = 0;
  virtual QString closeHint() const = 0;
  virtual void titleDoubleClicked() {}

  void setFrameState(FloatFrameState state);
  std::string text(std::string_view key, const std::vector<strings::StringArg>& args = {}) const {
    return services_.strings.format(key, args);
  }
  Scheduler& scheduler() { return services_.scheduler; }
  // One item of the footer: a 16 × 16 button (or, without a run, a text such as a counter).
  struct FooterItem {
    QString glyph;
    QString label;  // accessible name
    QString hint;
    bool pressed = false;
    bool enabled = true;
    bool highlight = false;
    std::function<void()> run;
    bool sameLook(const FooterItem& o) const {
      return glyph == o.glyph && label == o.label && hint == o.hint && pressed == o.pressed &&
             enabled == o.enabled && highlight == o.highlight && bool(run) == bool(o.run);
    }
  };
  // The kinds' footer items from their state; buttons are made again only when they look
  // different, so a press on one never loses its button.
  virtual std::vector<FooterItem> footerItems() = 0;
  // The reset button (when oriented) and the six orientation buttons.
  std::vector<FooterItem> orientationItems();
  // The six orientation entries of the menu and the reset entry.
  std::vector<CanvasMenuRow> orientationRows();
  // Size, place, title and buttons from the state; call after every change.
  void relayout();
  void paintPicture(QPainter& painter, const QRect& area);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A new theme tints the pin again.
  void changeEvent(QEvent* event) override;

 private:
  FloatSize effective() const { return effectiveSize(contentSize(), frame_.orientation.rot); }
  QSize pictureSize() const;
  QPointF parentPoint(QPointF global) const;
  bool press(QWidget* on, QMouseEvent* event);
  bool drag(QMouseEvent* event);
  void hover(QWidget* on, QPoint framePoint);
  void layoutFooter();
  void tintPin();

  FloatServices services_;
  FloatFrameState frame_;
  QWidget* titleBar_;
  QLabel* title_;
  QToolButton* pin_ = nullptr;
  QToolButton* close_ = nullptr;
  QWidget* picture_;
  QWidget* footer_;
  std::vector<FooterItem> footerSpecs_;
  std::vector<QWidget*> footerWidgets_;
  enum class Grab { None, Move, Resize } grab_ = Grab::None;
  QPointF grabOffset_;   // pointer − (x, y) while moving
  QPointF grabPointer_;  // where a resize began (parent coordinates)
  FloatResizeStart resize_;
};

}  // namespace zek
