#include "ui/widgets/escape_guard.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <map>
#include <optional>

namespace zek {
namespace {

class EscapeFilter : public QObject {
 public:
  std::map<int, std::function<void()>> handlers;
  int nextId = 1;
  // The time of an Escape that came while a drop-down was open, until the key is delivered.
  std::optional<quint64> popupKeyTime;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (handlers.empty() || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride))
      return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape) return QObject::eventFilter(watched, event);
    // An open drop-down (a list box's choices, a menu of the menu bar) closes on its own
    // Escape; the dialog under it stays open with what was chosen in it. A list box's
    // drop-down already closes at the shortcut check of the key, so the rest of that same
    // key (the check passed on, the press at each widget it reaches) finds no drop-down open
    // and still is not ours. The key is known by its time, for as long as it is delivered.
    if (QApplication::activePopupWidget()) {
      if (!popupKeyTime)
        QMetaObject::invokeMethod(
            this, [this] { popupKeyTime.reset(); }, Qt::QueuedConnection);
      popupKeyTime = key->timestamp();
      return QObject::eventFilter(watched, event);
    }
    if (popupKeyTime == key->timestamp()) return QObject::eventFilter(watched, event);
    event->accept();
    // Only the one opened last closes: a popover over a dialog goes first, the dialog stays.
    if (type == QEvent::KeyPress) {
      auto handler = handlers.rbegin()->second;
      handler();
    }
    return true;
  }
};

EscapeFilter& filter() {
  static EscapeFilter* instance = [] {
    auto* f = new EscapeFilter;
    qApp->installEventFilter(f);
    return f;
  }();
  return *instance;
}

}  // namespace

int EscapeGuard::add(std::function<void()> handler) {
  auto& f = filter();
  const int id = f.nextId++;
  f.handlers.emplace(id, std::move(handler));
  return id;
}

void EscapeGuard::remove(int id) {
  filter().handlers.erase(id);
}

bool EscapeGuard::active() {
  return !filter().handlers.empty();
}

}  // namespace zek
