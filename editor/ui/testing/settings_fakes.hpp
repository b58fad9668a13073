#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ui/settings/save_timer.hpp"
#include "ui/settings/settings_storage.hpp"
#include "ui/settings/settings_store.hpp"

namespace zek::testing {

// Settings text in memory, recording every write.
struct MemoryStorage : SettingsStorage {
  std::optional<std::string> text;
  std::vector<std::string> saves;
  std::optional<std::string> backup;
  // While set, a save fails before anything is recorded, so `text` keeps its former content.
  std::optional<std::string> saveError;
  // Fails both keepDamaged and keepUnreadable.
  std::optional<std::string> backupError;
  std::optional<std::string> unreadable;  // why the stored text cannot be read
  int movedAside = 0;

  Result<std::optional<std::string>> loadSettingsText() override {
    // Unreadable text is a failure, whereas an empty `text` is a successful load of nothing.
    if (unreadable) return fail(*unreadable);
    return text;
  }
  std::optional<std::string> saveSettingsText(const std::string& t) override {
    if (saveError) return saveError;
    saves.push_back(t);
    text = t;
    return std::nullopt;
  }
  std::optional<std::string> keepDamaged(const std::string& t) override {
    if (backupError) return backupError;
    backup = t;
    return std::nullopt;
  }
  std::optional<std::string> keepUnreadable() override {
    if (backupError) return backupError;
    ++movedAside;
    // With the unreadable text moved away, the next load succeeds and finds nothing stored.
    unreadable.reset();
    text.reset();
    return std::nullopt;
  }
};

// A timer that fires only when the test says so.
struct ManualTimer : SaveTimer {
  std::function<void()> pending;
  int lastDelayMs = -1;
  int starts = 0;

  void start(int delayMs, std::function<void()> fire) override {
    // A second start replaces the callback that was waiting, so only the latest one can fire;
    // `starts` still counts both.
    pending = std::move(fire);
    lastDelayMs = delayMs;
    ++starts;
  }
  void cancel() override { pending = nullptr; }
  bool armed() const { return static_cast<bool>(pending); }
  void fire() {
    // The callback is taken out before it runs, so it may call start again without its new
    // callback being lost. A moved-from std::function has no specified content, hence the explicit
    // reset.
    auto f = std::move(pending);
    pending = nullptr;
    if (f) f();
  }
};

}  // namespace zek::testing
