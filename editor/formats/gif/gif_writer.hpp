#pragma once
// An animated GIF89a file built in memory, one frame at a time (giflib): the first frame's
// colours are the global colour table and its size the logical screen, later frames carry
// local tables; the file loops forever, and every frame has disposal 2 (restore to
// background), transparent index 0 and its delay.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/result.hpp"

namespace zek {

using GifColor = std::array<std::uint8_t, 3>;  // red, green, blue

class GifWriter {
 public:
  GifWriter();
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // One frame at 0, 0: `indices` holds width × height bytes, each below the table's size
  // (the caller's bytes are not changed). The table is padded with black to a power of two
  // of at least 2 entries; the delay is written in hundredths, round(delayMs / 10), half up.
  Status add(const std::vector<std::uint8_t>& indices, int width, int height,
             const std::vector<GifColor>& colors, int delayMs);
  int frames() const;
  // The file; fails when no frame was added (a GIF needs one) or a write failed before.
  Result<std::vector<std::uint8_t>> finish();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace zek
