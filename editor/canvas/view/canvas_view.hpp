#pragma once
// The editing surface: the active document at an integer zoom with its previews, guides and
// selection, and the pointer, key and context-menu input on it. A plain QWidget that fills the
// stage: whoever hosts it sets the zoom (`setPixelSize`) and where the canvas's top-left lies
// in the widget (`setOrigin`); until an origin is set the canvas is centred. It reads only the
// scene it is given and tells what the user did as calls on what it is bound to: the edits of
// the document and tools (`CanvasEdits`), of the open session (`SessionEdits`), and the
// window's requests (`CanvasWindow`). It never reaches into a document.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "canvas/cursors/cursor_rules.hpp"
#include "canvas/input/canvas_edits.hpp"
#include "canvas/input/canvas_gestures.hpp"
#include "canvas/input/canvas_window.hpp"
#include "canvas/overlays/session_edits.hpp"
#include "canvas/render/document_pictures.hpp"
#include "canvas/render/underlay_painter.hpp"
#include "canvas/view/canvas_scene.hpp"
#include "controller/seams/clock.hpp"
#include "controller/seams/scheduler.hpp"

class QLineEdit;

namespace zek {
class CanvasOverlays;
}

namespace zek {

// One row of a context menu as the canvas asks for it: a separator when `label` is empty.
struct CanvasMenuRow {
  std::string label;
  std::string shortcut;  // the shortcut's text, or empty
  bool checked = false;
  bool disabled = false;
  bool heading = false;  // a heading over the rows below it, not a choice
  std::string icon;      // the icon's name (assets/icons/panels), or empty
  std::function<void()> run;
};

struct CanvasServices {
  Scheduler& scheduler;
  const Clock& clock;
  // String-table texts, and the shown shortcut of a shortcut command id ("edit.copy").
  std::function<std::string(std::string_view key)> text;
  std::function<std::string(std::string_view command)> shortcut;
  // Opens the window's context menu at a point of the view; no rows swallow the click.
  std::function<void(QWidget* view, QPoint at, std::vector<CanvasMenuRow> rows)> openMenu;
};

// Marks a widget (and everything inside it) as a commit shield: presses in it commit neither
// a transform nor floating pixels.
void markCommitShield(QWidget* widget);

class CanvasView : public QWidget {
  Q_OBJECT

 public:
  CanvasView(CanvasServices services, QWidget* parent = nullptr);
  ~CanvasView() override;

  void setScene(CanvasScene scene);
  // Drops the scene's composites (keeping the memory they were converted into) until the next
  // scene, which must come before the next paint, so that its composite can be drawn in theirs.
  void letGoOfPixels();
  const CanvasScene& scene() const { return scene_; }
  void setLook(CanvasLook look);
  const CanvasLook& look() const { return look_; }
  // What the view tells, each until bound again (none: nothing is called). Whoever binds
  // outlives the binding or unbinds first.
  void setEdits(CanvasEdits* edits);
  void setSessionEdits(SessionEdits* sessions);
  void setCanvasWindow(CanvasWindow* window);
  CanvasEdits& edits() const { return *edits_; }
  SessionEdits& sessionEdits() const { return *sessions_; }
  CanvasWindow& canvasWindow() const { return *canvasWindow_; }
  bool hasCanvasWindow() const { return canvasWindow_ != &ignoredCanvasWindow(); }

  // Screen pixels per document pixel, 1–40.
  void setPixelSize(int pixelSize);
  int pixelSize() const { return pixelSize_; }
  // The widget position of the canvas's top-left corner.
  void setOrigin(QPoint origin);
  QPoint origin() const;
  // The canvas in widget coordinates.
  QRect artboard() const;

  void setReducedMotion(bool on);
  const GestureState& gestureState() const { return gestures_.state(); }
  const CanvasGestures& gestures() const { return gestures_; }
  // Runs after every handled input event, so that the host can hand over a fresh scene when
  // the input changed what it is built from (selections change without a new document view).
  void setAfterInput(std::function<void()> refresh) { afterInput_ = std::move(refresh); }

  // The navigation overlay's mode: "loupe", "pan", "zoom" or empty.
  std::string navigationMode() const;
  // The vector overlays over the canvas (transform, pins, mesh, path, resize, reference).
  CanvasOverlays& overlays() { return *overlays_; }

 signals:
  // The pointer's widget position over the view.
  void pointerMoved(QPoint position);
  // The origin moved by a pan of the hand tool or Space.
  void originChanged(QPoint origin);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class CanvasNavigation;
  friend class OverlayWidget;
  struct Navigation {
    bool dragging = false;
    bool panning = false;
    bool scrub = false;
    bool marquee = false;
    QPoint start, current;
    QPoint startOrigin;
    int startSize = 16;
    bool alt = false;
  };

  PointerEvent pointerEvent(const QMouseEvent* event) const;
  void handled();
  void updateCursor();
  void syncTextBox();
  void animate();
  void needsAnimation();
  bool navPress(QMouseEvent* event);
  bool navMove(QMouseEvent* event);
  bool navRelease(QMouseEvent* event);
  bool shieldPress(QObject* watched, QEvent* event);
  bool keyEvent(QEvent* event);
  void paintTileRings(QPainter& painter, const QRect& exposed);
  void paintStage(QPainter& painter, const QRect& exposed);

  CanvasServices services_;
  CanvasScene scene_;
  CanvasLook look_;
  CanvasEdits* edits_ = &ignoredCanvasEdits();
  SessionEdits* sessions_ = &ignoredSessionEdits();
  CanvasWindow* canvasWindow_ = &ignoredCanvasWindow();
  CanvasGestures gestures_;
  DocumentPictures pictures_;
  UnderlayPainter underlay_;
  QImage backdrop_;
  int pixelSize_ = 16;
  std::optional<QPoint> origin_;
  double antsPhase_ = 0;
  std::int64_t whiffStart_ = 0;
  int lastWhiffNonce_ = 0;
  bool reducedMotion_ = false;
  bool animating_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::function<void()> afterInput_;
  QPointer<QLineEdit> textBox_;
  Navigation nav_;
  std::optional<CanvasCursor> shownCursor_;
  CanvasOverlays* overlays_ = nullptr;
};

}  // namespace zek
