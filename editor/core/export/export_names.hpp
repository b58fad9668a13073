#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/rect.hpp"

namespace zek {

// The text with each of \ : * ? " < > | / and every control character (below U+0020)
// replaced by an underscore; nothing else changes, an empty text stays empty.
std::string safeFileName(const std::string& text);

// "<stem>.gif", or "<stem>_<tag>.gif" with a tag name; both made file-name safe, an empty stem
// being "untitled".
std::string gifFileName(const std::string& baseName, const std::optional<std::string>& tagName);

struct SequenceNameOptions {
  std::optional<std::vector<EntityId>> frameIds;  // absent: every frame in play order
  std::optional<std::string> tagName;
  std::string baseName;
};
struct SequenceFileName {
  EntityId frameId;
  std::string filename;
};
// "<stem>_<tag>_<NNN>.png" per frame (the tag part only with a tag name), NNN the 1-based
// position padded to max(3, digits of the count).
std::vector<SequenceFileName> sequenceFileNames(const Document& doc,
                                                const SequenceNameOptions& options);

// The part of the rectangle on a width × height canvas; none when nothing is left.
std::optional<Rect> clipRectToCanvas(const Rect& rect, int width, int height);

}  // namespace zek
