#pragma once
// How the dialogs read the numbers typed into their fields.
#include <optional>
#include <string>
#include <string_view>

namespace zek {

// The whole text (spaces around it allowed) as a finite number; none for a blank text,
// trailing characters or an infinite value.
std::optional<double> parseFieldNumber(std::string_view text);
// The text with every character that is not a digit dropped (and "-" kept when asked).
std::string keepDigits(std::string_view text, bool minus = false);

}  // namespace zek
