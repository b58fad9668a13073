/*
 * Builds export file names and clips rectangles to the canvas. Names share one path: stemOf cleans
 * the base name, an optional tag is cleaned and appended, then the extension follows. Sequence
 * names also get a padded number.
 */
#include "core/export/export_names.hpp"

#include <algorithm>
#include <string_view>

namespace zek {

std::string safeFileName(const std::string& text) {
  static constexpr std::string_view kUnsafe = "\\:*?\"<>|/";
  std::string out = text;
  for (char& c : out) {
    // Unsigned, so bytes of non-ASCII characters are not negative and mistaken for control codes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || kUnsafe.find(c) != std::string_view::npos) c = '_';
  }
  return out;
}

namespace {

std::string stemOf(const std::string& baseName) {
  const std::string stem = safeFileName(baseName);
  return stem.empty() ? "untitled" : stem;
}

}  // namespace

std::string gifFileName(const std::string& baseName, const std::optional<std::string>& tagName) {
  const std::string stem = stemOf(baseName);
  if (tagName && !tagName->empty()) return stem + "_" + safeFileName(*tagName) + ".gif";
  return stem + ".gif";
}

std::vector<SequenceFileName> sequenceFileNames(const Document& doc,
                                                const SequenceNameOptions& options) {
  std::vector<EntityId> frames;
  // A given but empty list yields no names; only an absent one means the whole document.
  if (options.frameIds) {
    frames = *options.frameIds;
  } else {
    for (const auto& frame : doc.frames) frames.push_back(frame.id);
  }
  const std::string stem = stemOf(options.baseName);
  const std::string tag =
      options.tagName && !options.tagName->empty() ? safeFileName(*options.tagName) + "_" : "";
  // At least three digits, more for long sequences: 12 frames start at 001, 1000 frames at 0001.
  // No number is longer than the width, so the padding length cannot go below zero.
  const std::size_t width = std::max<std::size_t>(3, std::to_string(frames.size()).size());
  std::vector<SequenceFileName> names;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::string number = std::to_string(i + 1);
    number.insert(0, width - number.size(), '0');
    names.push_back({frames[i], stem + "_" + tag + number + ".png"});
  }
  return names;
}

std::optional<Rect> clipRectToCanvas(const Rect& rect, int width, int height) {
  const long long x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  // Summed in 64 bits so a far-right rectangle does not overflow. On a 10x5 canvas, {-2, 3, 5, 4}
  // becomes {0, 3, 3, 2}.
  const long long x1 = std::min<long long>(width, static_cast<long long>(rect.x) + rect.w);
  const long long y1 = std::min<long long>(height, static_cast<long long>(rect.y) + rect.h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
              static_cast<int>(y1 - y0)};
}

}  // namespace zek
