// Carrying a clipboard's colours into the target palette by value, and fitting its pictures
// to the target canvas.
#include <algorithm>

#include "core/color/color_value.hpp"
#include "core/color/palette.hpp"
#include "ops/clipboard/cel_clipboard_ops.hpp"
#include "ops/op_messages.hpp"

namespace zek {

// Only values that occur in `pictures` are looked up, so a colour no picture uses never enlarges
// the palette. The map is indexed by clipboard pixel value and has at least 256 entries; an entry
// left at 0 makes its pixels transparent. The new palette starts as a copy of the document's and
// only grows at its end, so indices already in use keep their colours.
Result<ClipboardColors> remapClipboardColors(const Document& doc,
                                             const std::vector<std::string>& colors,
                                             const std::vector<const Bytes*>& pictures) {
  std::vector<bool> used(256, false);
  for (const Bytes* picture : pictures) {
    for (std::uint8_t value : *picture) used[value] = true;
  }
  ClipboardColors out{std::vector<int>(std::max<std::size_t>(256, colors.size()), 0),
                      doc.palette.colors};
  for (std::size_t index = 1; index < colors.size() && index < used.size(); ++index) {
    if (!used[index]) continue;
    const ColorValue value = parseHexColor(colors[index]);
    if (value == 0) continue;
    // Slot 0 is the transparent slot, never a colour's match.
    const auto first = out.colorsAfter.begin() + (out.colorsAfter.empty() ? 0 : 1);
    auto found = std::find(first, out.colorsAfter.end(), value);
    if (found == out.colorsAfter.end()) {
      if (out.colorsAfter.size() >= kMaxPaletteColors)
        return fail(
            opRefusal(OpMessage::PaletteFullRemoveFirst, {std::to_string(kMaxPaletteColors - 1)}));
      out.colorsAfter.push_back(value);
      // push_back may have moved the storage, so the iterator is taken afresh.
      found = out.colorsAfter.end() - 1;
    }
    // With three palette slots and a new colour at clipboard index 5, the colour lands in slot 3
    // and map[5] becomes 3.
    out.map[index] = static_cast<int>(found - out.colorsAfter.begin());
  }
  return out;
}

const std::vector<int>& cellGridMap() {
  static const std::vector<int> map = [] {
    std::vector<int> out(256, 1);
    out[0] = 0;
    return out;
  }();
  return map;
}

// The picture is anchored at the top left and is cropped or padded, never scaled. A 4 × 2 source
// on a 3 × 3 target keeps three columns of both rows, and the third row stays 0.
Bytes fitClipboardImage(const Bytes& pixels, int sourceWidth, int sourceHeight, int targetWidth,
                        int targetHeight, const std::vector<int>& map) {
  const auto size = [](int w, int h) {
    return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
  };
  Bytes out(size(targetWidth, targetHeight), 0);
  const int rows = std::min(sourceHeight, targetHeight), cols = std::min(sourceWidth, targetWidth);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      // A picture shorter than its stated size (from a file) reads as transparent past its end.
      const std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(sourceWidth) +
                               static_cast<std::size_t>(x);
      if (from >= pixels.size()) continue;
      const std::size_t value = pixels[from];
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(targetWidth) +
          static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(value < map.size() ? map[value] : 0);
    }
  }
  return out;
}

}  // namespace zek
