#pragma once
// Walks an Aseprite file for the export tests: the header's fields and, per frame, its chunks
// with their data. Little-endian reads of fixed offsets; no checks beyond the buffer's end.
#include <cstdint>
#include <string>
#include <vector>

namespace zek::testase {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
  int type = 0;
  Bytes data;  // after the size and type
  unsigned word(std::size_t at) const { return data.at(at) | data.at(at + 1) << 8; }
  int shortAt(std::size_t at) const { return static_cast<std::int16_t>(word(at)); }
  unsigned dword(std::size_t at) const { return word(at) | word(at + 2) << 16; }
  std::string string(std::size_t at) const {
    return std::string(data.begin() + static_cast<std::ptrdiff_t>(at + 2),
                       data.begin() + static_cast<std::ptrdiff_t>(at + 2 + word(at)));
  }
};

struct Frame {
  unsigned oldChunks = 0, duration = 0, chunks = 0, size = 0;
  std::vector<Chunk> list;
  std::vector<const Chunk*> of(int type) const {
    std::vector<const Chunk*> out;
    for (const Chunk& c : list)
      if (c.type == type) out.push_back(&c);
    return out;
  }
};

struct File {
  Bytes header;
  std::vector<Frame> frames;
  unsigned word(std::size_t at) const { return header.at(at) | header.at(at + 1) << 8; }
  unsigned dword(std::size_t at) const { return word(at) | word(at + 2) << 16; }
};

inline File readAse(const Bytes& bytes) {
  const auto word = [&](std::size_t at) -> unsigned {
    return bytes.at(at) | bytes.at(at + 1) << 8;
  };
  const auto dword = [&](std::size_t at) { return word(at) | word(at + 2) << 16; };
  File file;
  file.header.assign(bytes.begin(), bytes.begin() + 128);
  std::size_t at = 128;
  for (unsigned f = 0; f < file.word(6); ++f) {
    Frame frame;
    frame.size = dword(at);
    frame.oldChunks = word(at + 6);
    frame.duration = word(at + 8);
    frame.chunks = dword(at + 12);
    std::size_t c = at + 16;
    for (unsigned k = 0; k < frame.chunks; ++k) {
      const unsigned size = dword(c);
      Chunk chunk{static_cast<int>(word(c + 4)),
                  Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(c + 6),
                        bytes.begin() + static_cast<std::ptrdiff_t>(c + size))};
      frame.list.push_back(std::move(chunk));
      c += size;
    }
    at += frame.size;
    file.frames.push_back(std::move(frame));
  }
  return file;
}

}  // namespace zek::testase
