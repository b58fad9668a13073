#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zek::bridge {

// <home>/.zekeditor/bridge.json, with <home> from HOME; none without a home folder.
std::optional<std::filesystem::path> bridge_file();
std::optional<std::filesystem::path> bridge_file_in(const std::string& home);

// Creates the folder and replaces the file whole with {pid, port, token}, readable by its
// owner only from the start. Returns the system's error text on failure.
std::optional<std::string> write_discovery_file(const std::filesystem::path& file,
                                                std::uint32_t pid, std::uint16_t port,
                                                const std::string& token);

// Deletes the discovery file at exit when it still holds `pid`: the file of another editor
// that started later on the same home folder stays. Failures are ignored.
void remove_own_discovery_file(const std::filesystem::path& file, std::uint32_t pid);

// "<description> (os error <n>)" for a system error number.
std::string os_error_text(int error_number);

}  // namespace zek::bridge
