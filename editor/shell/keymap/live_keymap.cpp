/*
 * Keeps a Keymap in step with the shortcut extras in the settings store. Each store change is
 * compared with extras_; a real difference builds a new immutable Keymap and hands it to the
 * observers.
 */
#include "shell/keymap/live_keymap.hpp"

#include "shell/settings/settings_store.hpp"

namespace zek {

LiveKeymap::LiveKeymap(SettingsStore& store, KeyPlatform platform)
    : store_(store),
      platform_(platform),
      extras_(store.extras()),
      keymap_(std::make_shared<const Keymap>(extras_, platform)) {
  storeSubscription_ = store_.subscribe([this](const SettingsState& state) {
    if (state.extras == extras_) return;
    extras_ = state.extras;
    keymap_ = std::make_shared<const Keymap>(extras_, platform_);
    // Iterating over a copy lets an observer subscribe or unsubscribe from inside its call.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(keymap_);
  });
}

LiveKeymap::~LiveKeymap() {
  store_.unsubscribe(storeSubscription_);
}

int LiveKeymap::subscribe(Observer observer) {
  const int id = nextId_++;
  observers_.emplace_back(id, std::move(observer));
  return id;
}

void LiveKeymap::unsubscribe(int id) {
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace zek
