#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zek::settings_messages {

// Console lines; the error text follows after a space.
inline constexpr std::string_view kSaveFailed = "Failed to save settings:";
inline constexpr std::string_view kMigrateFailed = "Failed to migrate settings:";
inline constexpr std::string_view kBackupFailed = "Failed to keep the damaged settings file:";
inline constexpr std::string_view kDamagedKept =
    "The settings file could not be read: kept it as a backup and started from the defaults";
inline constexpr std::string_view kUnknownSetting = "Ignored a change of an unknown setting:";

// Error texts.
inline constexpr std::string_view kNoHome = "the home folder is not known (HOME is not set)";
inline constexpr std::string_view kDamagedNotKept =
    "the unreadable settings file could not be kept as a backup, so it is not replaced";
inline constexpr std::string_view kNotRegularFile = "the settings file is not a regular file";
// "the settings file is too large (over <n> bytes)"
inline std::string fileTooLarge(std::uint64_t limit) {
  return "the settings file is too large (over " + std::to_string(limit) + " bytes)";
}

}  // namespace zek::settings_messages
