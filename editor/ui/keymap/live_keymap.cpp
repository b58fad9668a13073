#include "ui/keymap/live_keymap.hpp"

#include "ui/settings/settings_store.hpp"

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
    observers_.notify(keymap_);
  });
}

LiveKeymap::~LiveKeymap() {
  store_.unsubscribe(storeSubscription_);
}

}  // namespace zek
