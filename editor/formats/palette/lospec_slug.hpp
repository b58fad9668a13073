#pragma once
#include <optional>
#include <string>
#include <string_view>

// Recognising a Lospec palette in what the user typed: a bare slug ("resurrect-64") or a
// palette page address on the Lospec site.
namespace zek {

// The Lospec site's host; page addresses on it, with or without "www.", are recognised.
inline constexpr std::string_view kLospecHost = "lospec.com";

// Lower-case letters, digits and hyphens, not starting with a hyphen.
bool isLospecSlug(std::string_view text);

// The slug named by the text, or nothing: a bare slug (any letter case), or an address of
// any scheme (https:// assumed when none is given) on the host whose path is
// "/palette-list/<slug>", optionally ending in ".hex" or ".json".
std::optional<std::string> parseLospecSlug(std::string_view text,
                                           std::string_view host = kLospecHost);

}  // namespace zek
