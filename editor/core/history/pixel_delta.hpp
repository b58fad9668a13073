#pragma once
// The changed pixels of one cel buffer, kept compactly: the changed positions as runs (gaps
// and lengths; a run with unchanged pixels inside carries a bitmap of the changed ones), the
// values before and after at the changed positions as streams of repeats and literals. A
// change of every pixel costs a little over 2 bytes a pixel, a fill about 1 (its new values
// repeat), a scattered change a few bytes a pixel.
#include <cstdint>
#include <span>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/rect.hpp"

namespace zek {

class PixelDelta {
 public:
  // Every position where the buffers differ (the shorter length counts).
  static PixelDelta between(std::span<const std::uint8_t> before,
                            std::span<const std::uint8_t> after);
  // The given positions (any order; a repeated position keeps its first entry) with their
  // values.
  static PixelDelta of(std::vector<std::uint32_t> positions, std::span<const std::uint8_t> before,
                       std::span<const std::uint8_t> after);

  // The number of changed positions.
  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The rectangle of the changed positions on a canvas `width` pixels wide; none when
  // nothing changed. Read from the runs alone: a run that crosses a row end widens it to the
  // whole row.
  std::optional<Rect> bounds(int width) const;
  // The bytes the delta keeps.
  std::size_t heldBytes() const;
  // Writes the after (or before) values at the changed positions; a run that does not fit
  // the buffer is skipped.
  void write(Bytes& buffer, bool after) const;

 private:
  static PixelDelta fromStreams(std::vector<std::uint8_t> runs, std::vector<std::uint8_t> masks,
                                std::vector<std::uint8_t> before, std::vector<std::uint8_t> after,
                                std::size_t count);
  void shrink();

  std::vector<std::uint8_t> runs_;    // varints: positions skipped, length << 1 | has bitmap
  std::vector<std::uint8_t> masks_;   // packed bitmaps of the runs that have one
  std::vector<std::uint8_t> before_;  // packed values of the changed positions, in order
  std::vector<std::uint8_t> after_;
  std::size_t count_ = 0;
};

}  // namespace zek
