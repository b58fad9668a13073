#pragma once
// An MP4 file built in memory through a custom AVIO context. The muxer writes and seeks in it,
// and, to put the index first (faststart), opens it a second time for reading: the output
// context's io_open and io_close2 hand out readers over the same bytes.
#include <cstdint>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace zek {

class Mp4MemoryOutput {
 public:
  Mp4MemoryOutput() = default;
  ~Mp4MemoryOutput();
  Mp4MemoryOutput(const Mp4MemoryOutput&) = delete;
  Mp4MemoryOutput& operator=(const Mp4MemoryOutput&) = delete;

  // Gives the format context this output as its pb (custom IO) and its reopen callbacks.
  bool attach(AVFormatContext* format);
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

  // What the AVIO callbacks work on: the bytes and a position of their own.
  struct Cursor {
    Mp4MemoryOutput* file = nullptr;
    std::int64_t position = 0;
  };

 private:
  std::vector<std::uint8_t> bytes_;
  Cursor writer_{this, 0};
  AVIOContext* pb_ = nullptr;

  friend struct Mp4MemoryCallbacks;
};

}  // namespace zek
