#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/util/result.hpp"

namespace zek {

// Where the settings text lives. Failures are the returned English text; nothing on success.
class SettingsStorage {
 public:
  virtual ~SettingsStorage() = default;
  // The stored text, or nothing when there is none; a failure when something is stored that
  // cannot be read as text (too large, not a regular file, a failed read).
  virtual Result<std::optional<std::string>> loadSettingsText() = 0;
  virtual std::optional<std::string> saveSettingsText(const std::string& text) = 0;
  // Keeps a text that could not be read as settings, before defaults replace it.
  virtual std::optional<std::string> keepDamaged(const std::string& text) = 0;
  // Keeps what could not be read as text at all, before defaults replace it.
  virtual std::optional<std::string> keepUnreadable() = 0;
};

// The largest settings file that is read (4 MiB: the settings and every shortcut override take
// a few kilobytes).
inline constexpr std::uint64_t kMaxSettingsFileBytes = std::uint64_t{4} << 20;

// The file settings.json in the folder .zekeditor of the home folder; a damaged file is kept
// as settings.json.bak beside it. Only a regular file of at most kMaxSettingsFileBytes is
// read, judged by what was opened (without waiting for a FIFO's writer); anything else there
// is moved aside as settings.json.bak, whole. Every write goes through a temporary file in the
// same folder and a rename, so a failed write leaves the old file whole.
class SettingsFile : public SettingsStorage {
 public:
  explicit SettingsFile(std::filesystem::path homeFolder);
  // The home folder from HOME (no file at all when HOME is not set).
  static SettingsFile inHome();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const;

  Result<std::optional<std::string>> loadSettingsText() override;
  std::optional<std::string> saveSettingsText(const std::string& text) override;
  std::optional<std::string> keepDamaged(const std::string& text) override;
  std::optional<std::string> keepUnreadable() override;

 private:
  std::filesystem::path path_;
};

// Writes `text` to `target` through a temporary file beside it and a rename, creating the
// folder with its missing parents first.
std::optional<std::string> writeFileReplacing(const std::filesystem::path& target,
                                              const std::string& text);

}  // namespace zek
