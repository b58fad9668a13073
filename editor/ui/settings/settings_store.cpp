/*
 * Holds the settings in memory, tells observers of changes and writes them to storage after a
 * delay. load() must run first, as setSetting and setExtras do nothing before it. Each accepted
 * change goes through changed(), which restarts the timer; the timer or flush() then leads to
 * writePending() and write(). If an unreadable file could not be kept as a backup, write() refuses
 * to replace it.
 */
#include "ui/settings/settings_store.hpp"

#include <iostream>

#include "core/util/json.hpp"
#include "ui/settings/settings_messages.hpp"
#include "ui/settings/settings_schema.hpp"
#include "ui/settings/settings_serialize.hpp"

namespace zek {
namespace {

constexpr std::string_view kLegacyPickerKey = "vurle.pickerMode";

}  // namespace

SettingsStore::SettingsStore(SettingsStorage& storage, SaveTimer& timer, KeyValueStore* legacy,
                             ConsoleLog log)
    : storage_(storage), timer_(timer), legacy_(legacy), log_(std::move(log)) {
  // Lets setting() answer with defaults before load() has run.
  state_.values = defaultSettings();
}

SettingsStore::~SettingsStore() {
  // A waiting change is written now; the timer must not fire later, as its callback holds this.
  flush();
  timer_.cancel();
}

void SettingsStore::load() {
  if (loaded_) return;
  auto stored = storage_.loadSettingsText();
  // A failed read is parsed as no text, which gives an empty object and so the defaults.
  const std::optional<std::string> text = stored ? *stored : std::nullopt;
  ParsedSettings parsed = parseSettingsText(text);
  if (!stored) {
    // Something is there that cannot be read: it is moved aside whole, as a damaged text is
    // kept, and the defaults take over.
    if (auto err = storage_.keepUnreadable()) {
      log(settings_messages::kBackupFailed, *err);
      writesBlocked_ = true;
    } else {
      log(settings_messages::kDamagedKept, stored.error());
    }
  } else if (parsed.damaged) {
    // Keep what the user had (shortcut overrides above all) before defaults replace it.
    if (auto err = storage_.keepDamaged(*text)) {
      log(settings_messages::kBackupFailed, *err);
      writesBlocked_ = true;
    } else {
      log(settings_messages::kDamagedKept, "");
    }
  }
  std::optional<std::string> legacy;
  if (legacy_) legacy = legacy_->get(kLegacyPickerKey);
  const bool migration = migratePickerMode(parsed.object, legacy);
  migrateSettingKeys(parsed.object);
  collapseDefaultColors(parsed.object);
  state_ = validateSettings(parsed.object);
  loaded_ = true;
  // Only an old picker entry causes a write here; renamed keys alone reach the file with the next
  // save. The entry is removed once that write has succeeded, so a failure leaves it for the next
  // load.
  if (migration) {
    if (auto err = write())
      log(settings_messages::kMigrateFailed, *err);
    else
      legacy_->remove(kLegacyPickerKey);
  }
}

const Json& SettingsStore::setting(std::string_view key) const {
  // An unknown key gets this shared null, so a reference can be returned in either case.
  static const Json none;
  auto it = state_.values.find(std::string(key));
  return it == state_.values.end() ? none : *it;
}

std::string SettingsStore::resolvedColor(std::string_view key) const {
  const auto& value = setting(key);
  return value.is_string() ? resolveAutoColor(key, value.get_ref<const std::string&>()) : "";
}

void SettingsStore::setSetting(std::string_view key, Json value) {
  if (!loaded_) return;
  if (!findSetting(key)) {
    log(settings_messages::kUnknownSetting, std::string(key));
    return;
  }
  state_.values[std::string(key)] = std::move(value);
  changed();
}

void SettingsStore::setExtras(const ExtrasPatch& patch) {
  if (!loaded_) return;
  for (const auto& [key, value] : patch) {
    // An entry without a value asks for the key to be removed.
    if (value)
      state_.extras[key] = *value;
    else
      state_.extras.erase(key);
  }
  changed();
}

void SettingsStore::flush() {
  if (!savePending_) return;
  timer_.cancel();
  writePending();
}

void SettingsStore::changed() {
  savePending_ = true;
  // Restarting puts the write off until changes pause, so a run of quick ones is saved once.
  // Observers are told at once, without waiting for the save.
  timer_.cancel();
  timer_.start(settingsSaveDelayMs, [this] { writePending(); });
  observers_.notify(state_);
}

void SettingsStore::writePending() {
  savePending_ = false;
  if (auto err = write()) log(settings_messages::kSaveFailed, *err);
}

std::optional<std::string> SettingsStore::write() {
  if (writesBlocked_) return std::string(settings_messages::kDamagedNotKept);
  return storage_.saveSettingsText(serializeSettings(state_));
}

void SettingsStore::log(std::string_view head, const std::string& detail) const {
  std::string line(head);
  if (!detail.empty()) line += " " + detail;
  if (log_)
    log_(line);
  else
    std::cerr << line << '\n';
}

}  // namespace zek
