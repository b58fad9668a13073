#pragma once
// Pointer and key events sent straight to panel widgets, and a shown window to hold them.
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/strings/string_table.hpp"
#include "ui/testing/qt_test_app.hpp"
#include "ui/widgets/context_menu.hpp"

namespace zek::testing {

// Panels are made in fixtures' member initialisers, so the application comes first.
inline const bool kPanelTestApp = (qtTestApp(), true);

inline const strings::StringTable& en() {
  return strings::StringTable::forLanguage(strings::Language::En);
}

// A shown top-level window with a context menu provider, holding one panel.
struct PanelWindow {
  QWidget window;
  ContextMenuProvider menus{&window};
  explicit PanelWindow(QWidget* panel, QSize size = {900, 500}) {
    qtTestApp();
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(panel);
    layout->addStretch(1);
    window.resize(size);
    window.show();
    QApplication::processEvents();
  }
};

// The English text of a string key.
inline QString t(const char* key) {
  return QString::fromStdString(en().text(key));
}

inline void mouse(QWidget* w, QEvent::Type type, QPoint local,
                  Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)),
                type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
  QApplication::sendEvent(w, &e);
}
inline void press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                  Qt::KeyboardModifiers m = Qt::NoModifier) {
  mouse(w, QEvent::MouseButtonPress, p, b, m);
}
inline void move(QWidget* w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
  mouse(w, QEvent::MouseMove, p, Qt::LeftButton, m);
}
inline void release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                    Qt::KeyboardModifiers m = Qt::NoModifier) {
  mouse(w, QEvent::MouseButtonRelease, p, b, m);
}
inline void click(QWidget* w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
  press(w, p, Qt::LeftButton, m);
  release(w, p, Qt::LeftButton, m);
}
inline void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier,
                const QString& text = {}) {
  QKeyEvent e(QEvent::KeyPress, k, m, text);
  QApplication::sendEvent(w, &e);
}

}  // namespace zek::testing
