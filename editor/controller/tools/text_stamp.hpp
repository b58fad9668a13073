#pragma once
// The text tool's draft as it is stamped: the text, the bitmap font's name, the scale, the
// extra space between letters and the line height (the font's own when none).
#include <optional>
#include <string>

namespace zek {

struct TextStamp {
  std::string text;
  std::string font;
  int scale = 1;
  int letterSpacing = 0;
  std::optional<int> lineHeight;
  friend bool operator==(const TextStamp&, const TextStamp&) = default;
};

}  // namespace zek
