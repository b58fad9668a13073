/*
 * Cuts names out of paths by plain text work, without touching the file system.
 */
#include "file_service/file_names.hpp"

#include <algorithm>

namespace zek {

namespace {
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string lastPathSegment(std::string_view path, std::string_view separators) {
  const auto at = path.find_last_of(separators);
  // No separator keeps the whole path; a trailing one gives an empty name.
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string withoutLastExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  // A final dot is kept, so "a." stays "a.", while ".png" becomes empty.
  if (dot == std::string_view::npos || dot + 1 == name.size()) return std::string(name);
  return std::string(name.substr(0, dot));
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The length test must come first, or the subtraction would step before the start of `text`.
  return text.size() >= suffix.size() &&
         std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) { return lower(a) == lower(b); });
}

std::string withoutSuffixIgnoringCase(std::string_view name, std::string_view suffix) {
  if (!endsWithIgnoringCase(name, suffix)) return std::string(name);
  return std::string(name.substr(0, name.size() - suffix.size()));
}

bool isPlainFileName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the searched set; without it the literal would end
  // there.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace zek
