// The window's key listeners: one application-wide event filter sees every key of the main
// window before its widgets do, runs the resize draft's Enter and Escape, then the keyboard
// dispatcher and the spring-loaded tool switcher (a key that matches both runs both).
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>

#include "canvas/host/canvas_host.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/keyboard/key_dispatch.hpp"
#include "shell/keyboard/spring_tools.hpp"
#include "shell/stage/stage_view.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "ui/keymap/live_keymap.hpp"
#include "ui/keymap/qt_key_event.hpp"
#include "ui/textfields/text_clipboard.hpp"
#include "ui/textfields/text_field_commands.hpp"

namespace zek {

namespace {

bool inMainWindow(QObject* watched, const QWidget& window) {
  auto* widget = qobject_cast<QWidget*>(watched);
  return widget && widget->window() == &window;
}

class KeyListener : public QObject {
 public:
  KeyListener(QWidget& window, std::function<bool(QEvent*, QObject*)> handle)
      : window_(window), handle_(std::move(handle)) {
    qApp->installEventFilter(this);
  }
  ~KeyListener() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
        if (!inMainWindow(watched, window_) || passedOn(watched, event)) return false;
        remember(watched, event);
        return handle_(event, watched);
      case QEvent::WindowDeactivate:
        if (watched != &window_) return false;
        return handle_(event, watched);
      default:
        return false;
    }
  }

 private:
  // An event a widget ignored goes on to its parent and comes by again: it counts once.
  bool passedOn(QObject* watched, QEvent* event) const {
    const auto* input = static_cast<const QInputEvent*>(event);
    if (event != last_ || input->timestamp() != lastTime_ || !lastWatched_) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && widget->isAncestorOf(lastWatched_);
  }
  void remember(QObject* watched, QEvent* event) {
    last_ = event;
    lastTime_ = static_cast<const QInputEvent*>(event)->timestamp();
    lastWatched_ = qobject_cast<QWidget*>(watched);
  }

 private:
  QWidget& window_;
  std::function<bool(QEvent*, QObject*)> handle_;
  const QEvent* last_ = nullptr;
  quint64 lastTime_ = 0;
  QPointer<QWidget> lastWatched_;
};

SpringKey springKey(const QKeyEvent& e, bool inTextField) {
  return {keyEventFromQt(e), static_cast<int>(e.nativeScanCode()) * 0x10000 + (e.key() & 0xffff),
          e.isAutoRepeat(), inTextField};
}

}  // namespace

App::SpringMarks App::springMarks() const {
  if (!springs_) return {};
  return {springs_->spacePan(), springs_->spaceZoom(), springs_->springHeld()};
}

void App::installSpringTools() {
  SpringHooks hooks;
  hooks.currentTool = [this] { return controller_->tools().currentTool(); };
  hooks.enabled = [this] { return !modalOpen() && !resizeDraft(); };
  hooks.setToolDirect = [this](const std::string& tool) {
    controller_->setCurrentTool(tool);
    afterToolChange();
  };
  hooks.switchTool = [this](const std::string& tool) { switchTool(tool); };
  hooks.commitTap = [this](const std::string& previous) {
    if (controller_->selectionAndMove().floating())
      controller_->clipboardActions().commitFloating();
    if (previous == "transform" || previous == "puppet" || previous == "mesh")
      sessions_->cancelTransform();
  };
  springs_ = std::make_unique<SpringTools>(*clock_, std::move(hooks));
  keyFilter_ = std::make_unique<KeyListener>(window_, [this](QEvent* event, QObject* target) {
    if (event->type() == QEvent::MouseButtonPress) {
      springs_->pointerDown();
      return false;
    }
    // The canvas shows the temporary hand and zoom (and no move frame while a tool key is
    // held) from the key on, not from the pointer's next move.
    const SpringMarks before = springMarks();
    const auto redrawOnChange = [this, before] {
      if (springMarks() != before && widgets_) widgets_->canvasHost().refresh();
    };
    if (event->type() == QEvent::WindowDeactivate) {
      springs_->focusLost();
      redrawOnChange();
      return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool field = isTextField(qobject_cast<QWidget*>(target));
    if (event->type() == QEvent::KeyRelease) {
      springs_->release(springKey(key, field));
      redrawOnChange();
      return false;
    }
    const KeyEvent pressed = keyEventFromQt(key);
    if (underlay_->adjusting() && (pressed.key == "Enter" || pressed.key == "Escape")) {
      underlay_->adjustDone();
      return true;
    }
    if (resizeDraft() && (pressed.key == "Enter" || pressed.key == "Escape")) {
      pressed.key == "Enter" ? applyResizeDraft() : cancelResizeDraft();
      return true;
    }
    const bool taken = dispatchKeyPress(pressed, field);
    const bool panning = springs_->spacePan();
    const bool sprung = springs_->press(springKey(key, field), *keymap_->keymap());
    // The hand cursor each time the temporary hand begins; a failure changes nothing.
    if (!panning && springs_->spacePan())
      services_.host.invoke("set_hand_cursor", nlohmann::json::object(),
                            [](Result<nlohmann::json>) {});
    redrawOnChange();
    return taken || sprung;
  });
  // The menus follow the focus: a text field takes Copy, Cut and Paste.
  QObject::connect(qApp, &QApplication::focusChanged, keyFilter_.get(), [this] { refreshMenus(); });
}

bool App::dispatchKeyPress(const KeyEvent& event, bool inTextField) {
  DispatchState state;
  state.off = modalOpen() || resizeDraft();
  state.inTextField = inTextField;
  state.waveSession = sessions_->waveOpen();
  state.pathSession = sessions_->pathOpen();
  state.transformSession = sessions_->transformOpen();
  state.floating = controller_->selectionAndMove().floating().has_value();
  state.selection = controller_->selectionAndMove().selection().has_value();
  state.tool = controller_->tools().currentTool();
  state.sliceSelected = controller_->sliceActions().selectedSliceId().has_value();
  const auto& toggle = settings_.setting("undo.toggleMode");
  state.undoToggleMode = toggle.is_boolean() && toggle.get<bool>();
  const ToolBrushes& brushes = controller_->tools().brushes();
  state.plainBrush = (state.tool == "pen" && brushes.pen.kind != "custom") ||
                     (state.tool == "eraser" && brushes.eraser.kind != "custom");
  const KeyDispatch press = dispatchKey(event, state, *keymap_->keymap());
  runKeyDispatch(press);
  canvasCaughtUp();
  return press.prevent;
}

// A press runs its command through the command table, or one of the keys' own moves.
void App::runKeyDispatch(const KeyDispatch& d) {
  using M = KeyMove;
  switch (d.move) {
    case M::None:
      return;
    case M::Command:
      runCommand(d.command);
      return;
    case M::ApplyWave:
      return applyWaveSession();
    case M::CancelWave:
      return cancelWaveSession();
    case M::ApplyPath:
      return applyPathSession();
    case M::CancelPath:
      return cancelPathSession();
    case M::RemovePathPoint:
      return sessions_->removeLastPathPoint();
    case M::CommitTransform:
      return commitTransform();
    case M::CancelTransform:
      return cancelTransform();
    case M::CommitFloating:
      return controller_->clipboardActions().commitFloating();
    case M::Nudge:
      return nudgeSelection(d.dx, d.dy);
    case M::ZoomLevel:
      return stage().setZoom(d.pixelSize, std::nullopt, ZoomAnchorMode::View);
    case M::BrushSize: {
      const std::string tool = controller_->tools().currentTool();
      const ToolBrush& brush = tool == "pen" ? controller_->tools().brushes().pen
                                             : controller_->tools().brushes().eraser;
      BrushChange change;
      change.size = brush.size + d.dx;
      return controller_->tools().setToolBrush(tool, change);
    }
    case M::CancelFloating:
      return controller_->clipboardActions().cancelFloating();
    case M::EscapeToPen:
      return switchTool("pen");
    case M::EscapeSelection:
      if (controller_->tools().currentTool() == "move")
        controller_->selectionAndMove().disarmMove();
      return controller_->selectionAndMove().setSelection(std::nullopt);
  }
}

}  // namespace zek
