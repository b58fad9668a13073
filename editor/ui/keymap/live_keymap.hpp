#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/util/json.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/settings/observer_list.hpp"

namespace zek {

class SettingsStore;

// The keymap of the current settings, built again whenever the settings extras change (and
// only then). Each build is a new immutable Keymap, so holders can compare by pointer.
class LiveKeymap {
 public:
  using Observer = std::function<void(const std::shared_ptr<const Keymap>&)>;

  // `store` must outlive this object.
  explicit LiveKeymap(SettingsStore& store, KeyPlatform platform = currentKeyPlatform());
  ~LiveKeymap();
  LiveKeymap(const LiveKeymap&) = delete;
  LiveKeymap& operator=(const LiveKeymap&) = delete;

  std::shared_ptr<const Keymap> keymap() const { return keymap_; }

  // Observers run after each rebuild.
  int subscribe(Observer observer) { return observers_.subscribe(std::move(observer)); }
  void unsubscribe(int id) { observers_.unsubscribe(id); }

 private:
  SettingsStore& store_;
  KeyPlatform platform_;
  int storeSubscription_;
  Json extras_;
  std::shared_ptr<const Keymap> keymap_;
  ObserverList<const std::shared_ptr<const Keymap>&> observers_;
};

}  // namespace zek
