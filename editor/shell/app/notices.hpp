#pragma once
// The one notice of the status line: a new notice replaces the current one and is removed
// 5 s after its own start.
#include <QObject>
#include <cstdint>
#include <optional>
#include <string>

#include "controller/seams/scheduler.hpp"

namespace zek {

enum class NoticeKind { Info, Error };

struct Notice {
  std::string text;  // already localised
  NoticeKind kind = NoticeKind::Info;
  std::uint64_t seq = 0;  // raised by every notice, the first is 1
};

inline constexpr int kNoticeLifetimeMs = 5000;

class Notices : public QObject {
  Q_OBJECT

 public:
  // `scheduler` must outlive this object.
  explicit Notices(Scheduler& scheduler) : scheduler_(scheduler) {}
  ~Notices();
  Notices(const Notices&) = delete;
  Notices& operator=(const Notices&) = delete;

  void show(std::string text, NoticeKind kind = NoticeKind::Info);
  const std::optional<Notice>& current() const { return current_; }
  std::uint64_t seq() const { return seq_; }

 signals:
  // After every change (shown or cleared).
  void changed();

 private:
  void clear();

  Scheduler& scheduler_;
  std::optional<Notice> current_;
  std::uint64_t seq_ = 0;
  std::optional<TimerId> timer_;
};

}  // namespace zek
