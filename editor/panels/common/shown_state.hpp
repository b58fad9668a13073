#pragma once
// What a part of a panel was last drawn from. A panel hears of every new view, most of which
// change only pixels; each part writes down what it shows as a signature and is built again
// only when the signature differs from the one it was last built from.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zek {

// The parts of what a part of a panel shows, one after the other, each ended by a separator
// that no text of the document holds.
class ShownText {
 public:
  ShownText& operator<<(std::string_view part) {
    text_ += part;
    text_ += '\x1f';
    return *this;
  }
  ShownText& operator<<(const std::string& part) { return *this << std::string_view(part); }
  ShownText& operator<<(const char* part) { return *this << std::string_view(part); }
  ShownText& operator<<(int n) { return *this << std::string_view(std::to_string(n)); }
  ShownText& operator<<(bool on) { return *this << std::string_view(on ? "1" : "0"); }
  template <class T>
  ShownText& operator<<(const std::optional<T>& part) {
    if (!part) return *this << std::string_view("\x1e");
    return *this << *part;
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

class ShownState {
 public:
  // Whether `now` differs from what the part was last built from; it is kept when it does.
  bool changes(ShownText now) {
    std::string text = now.take();
    if (shown_ && *shown_ == text) return false;
    shown_ = std::move(text);
    return true;
  }
  // The next build runs whatever it shows (a new language, a field that closed).
  void forget() { shown_.reset(); }

 private:
  std::optional<std::string> shown_;
};

}  // namespace zek
