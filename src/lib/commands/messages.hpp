#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/platform/text_file.hpp"

// Every text the native host answers, in one place.
namespace zek::host::msg {

inline constexpr std::string_view kNotUtf8 = "stream did not contain valid UTF-8";
inline constexpr std::string_view kAnchorNotAbsolute = "anchor must be an absolute path";
inline constexpr std::string_view kNameNotPlain = "name must be a plain file name";
inline constexpr std::string_view kAnchorNoParent = "anchor has no parent folder";
inline constexpr std::string_view kAnchorNotAllowed =
    "anchor is not an allowed path (pick it with a dialog first)";
inline constexpr std::string_view kTargetIsLink = "target is a symbolic link";

// The agents' file commands.
inline constexpr std::string_view kZekPathNotAbsolute =
    "path must be an absolute path to a .zek file";
inline constexpr std::string_view kNotRegularFile = "path is not a regular file";
inline constexpr std::string_view kTargetEmpty = "target path must be non-empty";
inline constexpr std::string_view kTargetBackslash =
    "target path must use '/' separators (no backslashes)";
inline constexpr std::string_view kTargetNotPlain =
    "target path must be plain relative segments (no absolute paths, '.', or '..')";
inline constexpr std::string_view kDocPathNotAbsolute =
    "doc_path must be an absolute path to a .zek file";
inline constexpr std::string_view kPathHasNul = "path contains a NUL byte";
inline constexpr std::string_view kTargetLeavesFolder =
    "target path leaves the document's folder through a symbolic link";
inline constexpr std::string_view kTargetNotRegular =
    "target is not a regular file (only a missing or regular file is written)";
// "target path contains the control character U+000A"
std::string targetHasControlCharacter(unsigned char c);
// "file name contains the control character U+000A"
std::string nameHasControlCharacter(unsigned char c);
// The logger of the host's file writes, and its line after a clean-up of left temporary files:
// "removed 2 temporary files that unfinished saves of <path> left".
inline constexpr std::string_view kLogTargetFiles = "files";
std::string leftTemporariesRemoved(std::size_t count, std::string_view path);
// "file is too large (over <n> bytes)"
std::string fileTooLarge(std::uint64_t limit);
// Why a text read of at most `limit` bytes failed: the system's text, kNotRegularFile,
// fileTooLarge or kNotUtf8.
std::string textReadRefusal(const TextRead& read, std::uint64_t limit);
// Why a read of a file of at most `limit` bytes failed: the system's text, kNotRegularFile,
// kNotUtf8 (a text read) or "file is too large: <size> bytes, over the limit of <limit> bytes".
std::string fileReadRefusal(const TextRead& read, std::uint64_t limit);
// "scheme not allowed: <url>"
std::string schemeNotAllowed(std::string_view url);

// "invalid args `<key>` for command `<command>`: <reason>"
std::string invalidArgs(std::string_view key, std::string_view command, std::string_view reason);
// "command <command> missing required key <key>"
std::string missingKey(std::string_view command, std::string_view key);
// "Command <name> not found"
std::string commandNotFound(std::string_view name);
// "<what>, expected <expected>" after "invalid type: " or "invalid value: "
std::string invalidType(std::string_view found, std::string_view expected);
std::string invalidValue(std::string_view found, std::string_view expected);
// A command whose body another part of the program provides, and that this build lacks.
std::string notAvailable(std::string_view command);
// A platform operation outside the main window's permission set.
std::string notAllowed(std::string_view service, std::string_view operation);
// A file operation outside the file-system scope: "forbidden path: <path>", and when the path
// resolves elsewhere through a link, " (it leads through a symbolic link to <resolved>, which
// this editor never opened or was given)".
std::string forbiddenPath(std::string_view path, std::string_view resolved = {});

}  // namespace zek::host::msg
