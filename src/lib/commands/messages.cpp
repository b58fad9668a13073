/*
 * Builds the message texts from fixed phrases and the caller's values. Most go through join, and
 * the two refusal functions turn the status of a failed read into one of these texts. Values are
 * inserted as they are, without quoting or escaping.
 */
#include "lib/commands/messages.hpp"

namespace zek::host::msg {

namespace {

// The views may point at temporaries such as a std::to_string result, which live until the call
// ends; the result owns its text.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto part : parts) out += part;
  return out;
}

// Takes the two hex digits from the high and low four bits: 0x1B gives 1 and 11, so "U+001B". The
// unsigned type keeps the index within 0 to 15 for bytes from 0x80 up.
std::string codePoint(unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("U+00") + kHex[c >> 4] + kHex[c & 0xF];
}

}  // namespace

std::string invalidArgs(std::string_view key, std::string_view command, std::string_view reason) {
  return join({"invalid args `", key, "` for command `", command, "`: ", reason});
}

std::string missingKey(std::string_view command, std::string_view key) {
  return join({"command ", command, " missing required key ", key});
}

std::string commandNotFound(std::string_view name) {
  return join({"Command ", name, " not found"});
}

std::string invalidType(std::string_view found, std::string_view expected) {
  return join({"invalid type: ", found, ", expected ", expected});
}

std::string invalidValue(std::string_view found, std::string_view expected) {
  return join({"invalid value: ", found, ", expected ", expected});
}

// Also the answer of a command whose body exists but whose platform service is absent, as in
// sample_screen_color.
std::string notAvailable(std::string_view command) {
  return join({"command ", command, " is not available in this build"});
}

std::string notAllowed(std::string_view service, std::string_view operation) {
  return join({service, ".", operation, " not allowed"});
}

std::string forbiddenPath(std::string_view path, std::string_view resolved) {
  // An empty `resolved` means that no link is to be reported.
  if (resolved.empty()) return join({"forbidden path: ", path});
  return join({"forbidden path: ", path, " (it leads through a symbolic link to ", resolved,
               ", which this editor never opened or was given)"});
}

std::string fileTooLarge(std::uint64_t limit) {
  return "file is too large (over " + std::to_string(limit) + " bytes)";
}

std::string targetHasControlCharacter(unsigned char c) {
  return join({"target path contains the control character ", codePoint(c)});
}

std::string nameHasControlCharacter(unsigned char c) {
  return join({"file name contains the control character ", codePoint(c)});
}

std::string leftTemporariesRemoved(std::size_t count, std::string_view path) {
  // With a count of 1 this reads "removed 1 temporary file that an unfinished save of <path>
  // left"; 0 takes the plural.
  return join({"removed ", std::to_string(count),
               count == 1 ? " temporary file that an unfinished save of "
                          : " temporary files that unfinished saves of ",
               path, " left"});
}

// Meant for a read that failed: for Ok the text is the file's own content, and it would be
// returned as the message.
std::string textReadRefusal(const TextRead& read, std::uint64_t limit) {
  switch (read.status) {
    case TextReadStatus::Ok:
    case TextReadStatus::OsError:
      return read.text;
    case TextReadStatus::NotRegular:
      return std::string(kNotRegularFile);
    case TextReadStatus::TooLarge:
      return fileTooLarge(limit);
    case TextReadStatus::NotUtf8:
      return std::string(kNotUtf8);
  }
  // Reached only by a value outside the enum. Without a default case, a compiler can warn when a
  // new status is not handled.
  return read.text;
}

// Differs from textReadRefusal only for TooLarge, where it also states the actual size: 300 bytes
// against a limit of 256 gives "file is too large: 300 bytes, over the limit of 256 bytes".
std::string fileReadRefusal(const TextRead& read, std::uint64_t limit) {
  if (read.status != TextReadStatus::TooLarge) return textReadRefusal(read, limit);
  return "file is too large: " + std::to_string(read.size) + " bytes, over the limit of " +
         std::to_string(limit) + " bytes";
}

std::string schemeNotAllowed(std::string_view url) {
  return join({"scheme not allowed: ", url});
}

}  // namespace zek::host::msg
