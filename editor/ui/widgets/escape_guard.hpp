#pragma once
// Escape reaches open dialogs and context menus before any other key handler: while at least
// one handler is registered, an Escape press anywhere in the application calls the handler
// registered last (the dialog or menu on top) and goes no further (no shortcut, no focus
// widget, no keyboard dispatcher sees it). The next press reaches the one below. An open
// drop-down of a list box or menu takes its own Escape first.
#include <functional>

namespace zek {

class EscapeGuard {
 public:
  // Registers a handler; answers the id to remove it with.
  static int add(std::function<void()> handler);
  static void remove(int id);
  static bool active();
};

// Registration for as long as the owner lives.
class EscapeHandler {
 public:
  explicit EscapeHandler(std::function<void()> handler)
      : id_(EscapeGuard::add(std::move(handler))) {}
  ~EscapeHandler() { EscapeGuard::remove(id_); }
  EscapeHandler(const EscapeHandler&) = delete;
  EscapeHandler& operator=(const EscapeHandler&) = delete;

 private:
  int id_;
};

}  // namespace zek
