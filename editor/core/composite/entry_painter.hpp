#pragma once
// Drawing one draw-list entry over straight-alpha RGBA: the per-index colour tables and the
// blend, shared by the whole-canvas and the rectangle flatten.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/composite/draw_list.hpp"

namespace zek {

// The opacity the entry is drawn with; 0 (nothing drawn) for an entry without pixels. An
// opacity from a file may be anything: NaN draws nothing, above 1 counts as 1.
double drawOpacity(const DrawEntry& entry, bool useOpacity);

class EntryPainter {
 public:
  // The palette's colours with their alpha scaled by opacity; an index beyond the palette
  // (or past 255) draws nothing.
  EntryPainter(const Palette& palette, double opacity);

  // Draws n indices over n RGBA pixels; with a clip, only where its byte is non-zero.
  void draw(std::uint8_t* rgba, const std::uint8_t* indices, const std::uint8_t* clip,
            std::size_t n) const;
  // One draw-list entry over the canvas pixels [start, start + n).
  void draw(std::uint8_t* rgba, const DrawEntry& entry, std::size_t start, std::size_t n) const {
    draw(rgba + start * 4, entry.pixels->data() + start,
         entry.clip ? entry.clip->data() + start : nullptr, n);
  }
  // What draw gives over n clear pixels (all bytes 0), written over whatever they hold: each
  // pixel becomes its index's colour word, or 0 where nothing is drawn.
  void drawOverClear(std::uint8_t* rgba, const DrawEntry& entry, std::size_t start,
                     std::size_t n) const;

 private:
  template <bool kClipped>
  void drawRun(std::uint8_t* rgba, const std::uint8_t* indices, const std::uint8_t* clip,
               std::size_t n) const;

  std::array<std::array<std::uint8_t, 4>, 256> rgba_{};
  // Per index: the pixel bits kept (all for a colour that draws nothing, else none), the
  // colour's word put in their place, and 0xff for a translucent colour (0 otherwise).
  std::array<std::uint32_t, 256> keep_{};
  std::array<std::uint32_t, 256> word_{};
  std::array<std::uint8_t, 256> blend_{};
};

}  // namespace zek
