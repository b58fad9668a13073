#pragma once
#include <optional>
#include <string>

#include "core/util/rect.hpp"

namespace zek {

// The text with each of \ : * ? " < > | / and every control character (below U+0020)
// replaced by an underscore; nothing else changes, an empty text stays empty.
std::string safeFileName(const std::string& text);

// The part of the rectangle on a width × height canvas; none when nothing is left.
std::optional<Rect> clipRectToCanvas(const Rect& rect, int width, int height);

}  // namespace zek
