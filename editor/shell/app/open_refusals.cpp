#include "shell/app/open_refusals.hpp"

#include <cstdlib>
#include <optional>
#include <vector>

#include "formats/aseprite/aseprite_limits.hpp"

namespace zek {

namespace {

// A reason as the readers write it, each "{}" a number the notice shows, and the notice's key.
struct OpenReason {
  std::string_view pattern;
  const char* key;
};

constexpr OpenReason kOpenReasons[] = {
    // The host's reads of a picked file (fs:read_file, fs:read_text_file).
    {"file is too large: {} bytes, over the limit of {} bytes", "notice.openTooLarge"},
    {"path is not a regular file", "notice.openNotRegular"},
    {"Is a directory", "notice.openNotRegular"},
    // A document whose JSON stops early; a PSD or Aseprite file whose bytes or compressed
    // data do.
    {"unexpected end of input", "notice.openCutShort"},
    {"data ends at byte", "notice.openCutShort"},
    {"compressed data ends early", "notice.openCutShort"},
    {aseprite::kNoPalette, "notice.openNoPalette"},
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The numbers of the pattern's markers when the reason holds the pattern; none otherwise.
std::optional<std::vector<double>> matchReason(std::string_view pattern, std::string_view reason) {
  const std::size_t marker = pattern.find("{}");
  const std::string_view head = pattern.substr(0, marker);
  for (std::size_t at = reason.find(head); at != std::string_view::npos;
       at = reason.find(head, at + 1)) {
    std::vector<double> numbers;
    std::size_t r = at + head.size();
    std::string_view rest = marker == std::string_view::npos ? "" : pattern.substr(marker);
    bool fits = true;
    while (fits && !rest.empty()) {
      // rest starts with a marker: a run of digits, then the text up to the next marker.
      const std::size_t digits = r;
      while (r < reason.size() && isDigit(reason[r])) ++r;
      if (r == digits) {
        fits = false;
        break;
      }
      numbers.push_back(
          std::strtod(std::string(reason.substr(digits, r - digits)).c_str(), nullptr));
      rest.remove_prefix(2);
      const std::string_view literal = rest.substr(0, rest.find("{}"));
      fits = reason.substr(r, literal.size()) == literal;
      r += literal.size();
      rest.remove_prefix(literal.size());
    }
    if (fits) return numbers;
  }
  return std::nullopt;
}

}  // namespace

std::string openRefusalNotice(std::string_view reason, const strings::StringTable& strings) {
  for (const OpenReason& known : kOpenReasons) {
    auto numbers = matchReason(known.pattern, reason);
    if (!numbers) continue;
    std::vector<strings::StringArg> args(numbers->begin(), numbers->end());
    return strings.format(known.key, args);
  }
  return strings.text("notice.fileLoadFailed");
}

}  // namespace zek
