#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/store/key_value_store.hpp"
#include "core/util/json.hpp"
#include "ui/settings/observer_list.hpp"
#include "ui/settings/save_timer.hpp"
#include "ui/settings/settings_load.hpp"
#include "ui/settings/settings_storage.hpp"

namespace zek {

// How long after the last change the settings are written.
inline constexpr int settingsSaveDelayMs = 500;

// For each member: a value sets that extra, nothing removes it.
using ExtrasPatch = std::vector<std::pair<std::string, std::optional<Json>>>;

// Owns the settings: loads, migrates and validates them once, hands them out read-only,
// takes changes through setSetting and setExtras, tells observers, and writes the file
// 500 ms after the last change. A change still waiting when the store goes away (or when
// flush() is called at quit) is written then.
class SettingsStore {
 public:
  using Observer = std::function<void(const SettingsState&)>;
  using ConsoleLog = std::function<void(const std::string&)>;

  // `storage`, `timer` and `legacy` must outlive the store. `legacy` is the local key-value
  // store, where earlier versions kept the colour-picker mode ("vurle.pickerMode"); may be null.
  SettingsStore(SettingsStorage& storage, SaveTimer& timer, KeyValueStore* legacy = nullptr,
                ConsoleLog log = {});
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Reads the stored text; call once, before anything is drawn.
  void load();
  bool loaded() const { return loaded_; }

  const SettingsState& state() const { return state_; }
  const Json& settings() const { return state_.values; }
  const Json& extras() const { return state_.extras; }
  // The value of one setting (null for a key that is not a setting).
  const Json& setting(std::string_view key) const;
  // A colour setting with "auto" replaced by its built-in colour.
  std::string resolvedColor(std::string_view key) const;

  // Changes one setting. Values are not checked here: callers pass values of the setting's
  // domain. A key that is not a setting is ignored (and logged).
  void setSetting(std::string_view key, Json value);
  void setExtras(const ExtrasPatch& patch);

  // Observers run after every change with the new state.
  int subscribe(Observer observer) { return observers_.subscribe(std::move(observer)); }
  void unsubscribe(int id) { observers_.unsubscribe(id); }

  // Writes a waiting change now.
  void flush();
  bool savePending() const { return savePending_; }

 private:
  void changed();
  void writePending();
  std::optional<std::string> write();
  void log(std::string_view head, const std::string& detail) const;

  SettingsStorage& storage_;
  SaveTimer& timer_;
  KeyValueStore* legacy_;
  ConsoleLog log_;
  SettingsState state_;
  bool loaded_ = false;
  bool savePending_ = false;
  bool writesBlocked_ = false;
  ObserverList<const SettingsState&> observers_;
};

}  // namespace zek
