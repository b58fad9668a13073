#include "core/export/export_names.hpp"

#include <algorithm>
#include <string_view>

namespace zek {

std::string safeFileName(const std::string& text) {
  static constexpr std::string_view kUnsafe = "\\:*?\"<>|/";
  std::string out = text;
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || kUnsafe.find(c) != std::string_view::npos) c = '_';
  }
  return out;
}

std::optional<Rect> clipRectToCanvas(const Rect& rect, int width, int height) {
  const long long x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  const long long x1 = std::min<long long>(width, static_cast<long long>(rect.x) + rect.w);
  const long long y1 = std::min<long long>(height, static_cast<long long>(rect.y) + rect.h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
              static_cast<int>(y1 - y0)};
}

}  // namespace zek
