#pragma once
// A popover of the palette panel in the window's top layer: a press outside it calls
// `onOutside`, Escape (taken before any other handler) `onEscape`, Enter outside a text field
// `onEnter`; a resize of the window or the window losing focus `onWindowChange` (`onOutside`
// when that is not given); a press on its header moves it, kept 8 px inside the window.
#include <QFrame>
#include <functional>
#include <memory>

class QLabel;

namespace zek {

class EscapeHandler;

class PalettePopover : public QFrame {
 public:
  PalettePopover(QWidget* window, const QString& title, const QString& subject);
  ~PalettePopover() override;

  std::function<void()> onOutside;
  std::function<void()> onEscape;
  std::function<void()> onEnter;
  std::function<void()> onWindowChange;
  QWidget* body() const { return body_; }
  QWidget* header() const { return header_; }
  // Shows it beside the anchor widget, inside the window.
  void showBeside(QWidget* anchor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void moveInside(QPoint topLeft);

  QWidget* header_ = nullptr;
  QWidget* body_ = nullptr;
  std::unique_ptr<EscapeHandler> escape_;
  std::optional<QPoint> dragOffset_;
};

}  // namespace zek
