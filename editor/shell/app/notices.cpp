#include "shell/app/notices.hpp"

namespace zek {

Notices::~Notices() {
  if (timer_) scheduler_.cancelTimer(*timer_);
}

void Notices::show(std::string text, NoticeKind kind) {
  if (timer_) scheduler_.cancelTimer(*timer_);
  current_ = Notice{std::move(text), kind, ++seq_};
  timer_ = scheduler_.startTimer(kNoticeLifetimeMs, [this] {
    timer_.reset();
    clear();
  });
  emit changed();
}

void Notices::clear() {
  current_.reset();
  emit changed();
}

}  // namespace zek
