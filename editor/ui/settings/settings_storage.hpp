#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace zek {

// Where the settings text lives. Failures are the returned English text; nothing on success.
class SettingsStorage {
 public:
  virtual ~SettingsStorage() = default;
  // The stored text, or nothing when there is none or it cannot be read.
  virtual std::optional<std::string> loadSettingsText() = 0;
  virtual std::optional<std::string> saveSettingsText(const std::string& text) = 0;
  // Keeps a text that could not be read as settings, before defaults replace it.
  virtual std::optional<std::string> keepDamaged(const std::string& text) = 0;
};

// The file settings.json in the folder .zekeditor of the home folder; a damaged file is kept
// as settings.json.bak beside it. Every write goes through a temporary file in the same
// folder and a rename, so a failed write leaves the old file whole.
class SettingsFile : public SettingsStorage {
 public:
  explicit SettingsFile(std::filesystem::path homeFolder);
  // The home folder from HOME (no file at all when HOME is not set).
  static SettingsFile inHome();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const;

  std::optional<std::string> loadSettingsText() override;
  std::optional<std::string> saveSettingsText(const std::string& text) override;
  std::optional<std::string> keepDamaged(const std::string& text) override;

 private:
  std::filesystem::path path_;
};

// Writes `text` to `target` through a temporary file beside it and a rename, creating the
// folder with its missing parents first.
std::optional<std::string> writeFileReplacing(const std::filesystem::path& target,
                                              const std::string& text);

}  // namespace zek
