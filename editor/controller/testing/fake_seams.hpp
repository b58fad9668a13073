#pragma once
// Test doubles of the controller's seams: settings from a JSON object, strings that echo
// their key, a hand-driven scheduler and clock, recording feedback.
#include <algorithm>
#include <map>
#include <utility>

#include "controller/seams/clock.hpp"
#include "controller/seams/edit_feedback.hpp"
#include "controller/seams/scheduler.hpp"
#include "controller/seams/settings_reader.hpp"
#include "controller/seams/strings.hpp"
#include "core/util/json.hpp"

namespace zek::testing {

class FakeSettings final : public SettingsReader {
 public:
  Json values = Json::object();
  Json value(std::string_view key) const override {
    auto it = values.find(std::string(key));
    return it == values.end() ? Json() : *it;
  }
  std::string resolvedColor(std::string_view key) const override { return text(key, "auto"); }
};

// "key" or "key(arg1,arg2)".
class FakeStrings final : public Strings {
 public:
  std::string text(std::string_view key, const std::vector<std::string>& args) const override {
    std::string out(key);
    if (args.empty()) return out;
    out += '(';
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? "," : "") + args[i];
    return out + ')';
  }
};

class FakeClock final : public Clock {
 public:
  std::int64_t now = 0;
  std::int64_t nowMs() const override { return now; }
};

class FakeScheduler final : public Scheduler {
 public:
  explicit FakeScheduler(FakeClock* clock = nullptr) : clock_(clock) {}

  void onNextFrame(std::function<void()> callback) override {
    frame_.push_back(std::move(callback));
  }
  void post(std::function<void()> callback) override { posted_.push_back(std::move(callback)); }
  TimerId startTimer(int delayMs, std::function<void()> callback) override {
    const TimerId id = ++lastId_;
    timers_[id] = {now_ + std::max(0, delayMs), std::move(callback)};
    return id;
  }
  void cancelTimer(TimerId id) override { timers_.erase(id); }

  // Runs what was queued for the next frame (not what those callbacks queue again).
  void runFrame() { runBatch(frame_); }
  void runPosted() { runBatch(posted_); }
  // Moves time on, running due timers in order of their due time.
  void advance(std::int64_t ms) {
    const std::int64_t end = now_ + ms;
    for (;;) {
      auto due = std::min_element(timers_.begin(), timers_.end(),
                                  [](auto& a, auto& b) { return a.second.first < b.second.first; });
      if (due == timers_.end() || due->second.first > end) break;
      now_ = due->second.first;
      sync();
      auto callback = std::move(due->second.second);
      timers_.erase(due);
      callback();
    }
    now_ = end;
    sync();
  }
  std::size_t framesQueued() const { return frame_.size(); }
  std::size_t timersPending() const { return timers_.size(); }

 private:
  static void runBatch(std::vector<std::function<void()>>& queue) {
    auto batch = std::exchange(queue, {});
    for (auto& callback : batch) callback();
  }
  void sync() {
    if (clock_) clock_->now = now_;
  }

  FakeClock* clock_;
  std::int64_t now_ = 0;
  TimerId lastId_ = 0;
  std::vector<std::function<void()>> frame_, posted_;
  std::map<TimerId, std::pair<std::int64_t, std::function<void()>>> timers_;
};

struct FeedbackLog {
  std::vector<std::pair<std::string, std::optional<std::string>>> edits;
  std::vector<std::string> inks;
  EditFeedback channels() {
    return {[this](EditFeedbackCode c, std::optional<std::string> name) {
              edits.emplace_back(std::string(feedbackCodeName(c)), std::move(name));
            },
            [this](InkFeedbackCode c) { inks.emplace_back(feedbackCodeName(c)); }};
  }
};

}  // namespace zek::testing
