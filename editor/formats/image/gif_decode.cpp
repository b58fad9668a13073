// GIF through giflib: the first frame, drawn at its place on the logical screen over a
// transparent background, which is what a still GIF shows.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "formats/image/image_codec.hpp"
#include "formats/image/image_messages.hpp"

namespace zek {

namespace {

// `at` never passes the end of `bytes`, so the remaining length cannot wrap below zero.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// At the end of the data it returns fewer bytes than asked for, which giflib reports as a read
// error.
int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t n =
      std::min(static_cast<std::size_t>(std::max(length, 0)), reader->bytes.size() - reader->at);
  if (n > 0) std::memcpy(out, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

// Closes the decoder on every way out of decodeGif; the pointer is null when opening failed.
struct GifCloser {
  GifFileType* gif;
  ~GifCloser() {
    int error = 0;
    if (gif) DGifCloseFile(gif, &error);
  }
};

Failure gifFailure(int code) {
  const char* text = GifErrorString(code);
  return fail(image_messages::decodeFailed(text ? text : "corrupt GIF"));
}

// The transparent index of a graphic control extension, or -1.
int transparentIndexOf(GifFileType* gif, GifByteType* extension) {
  // extension[0] is the block's length and the data follows it. A block without the transparency
  // flag also yields NO_TRANSPARENT_COLOR.
  GraphicsControlBlock block;
  if (extension && extension[0] >= 4 &&
      DGifExtensionToGCB(extension[0], extension + 1, &block) == GIF_OK) {
    return block.TransparentColor;
  }
  (void)gif;
  return NO_TRANSPARENT_COLOR;
}

// The rows of an interlaced frame arrive in four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  constexpr int kStart[4] = {0, 4, 2, 1};
  constexpr int kStep[4] = {8, 8, 4, 2};
  // Entry k is the row where the k-th stored line belongs. Height 10 gives 0, 8, then 4, then 2,
  // 6, then 1, 3, 5, 7, 9.
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  }
  return order;
}

}  // namespace

Result<RgbaImage> decodeGif(std::span<const std::uint8_t> bytes) {
  MemoryReader reader{bytes};
  int error = 0;
  GifCloser closer{DGifOpen(&reader, readFromMemory, &error)};
  GifFileType* gif = closer.gif;
  if (!gif) return gifFailure(error);
  // Refuses an oversized screen before any record is read. A zero side counts as 1 here, because
  // the first frame may still widen the screen.
  if (auto size = checkImageSize(std::max(gif->SWidth, 1), std::max(gif->SHeight, 1)); !size) {
    return fail(size.error());
  }
  int transparent = NO_TRANSPARENT_COLOR;
  // Skips records up to the first image descriptor, remembering the transparent index of the last
  // control extension before it.
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return gifFailure(gif->Error);
    if (record == TERMINATE_RECORD_TYPE) return fail(image_messages::decodeFailed("no frame"));
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return gifFailure(gif->Error);
      if (code == GRAPHICS_EXT_FUNC_CODE) transparent = transparentIndexOf(gif, block);
      // Sub-blocks must be read until null, or the next record type would be taken from the middle
      // of the extension's data.
      while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return gifFailure(gif->Error);
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return gifFailure(gif->Error);
    break;
  }
  const GifImageDesc& frame = gif->Image;
  // On a 10-pixel-wide screen, a frame at left 8 with width 5 ends at 13, so the picture becomes
  // 13 wide.
  const std::int64_t right = std::int64_t{frame.Left} + frame.Width;
  const std::int64_t bottom = std::int64_t{frame.Top} + frame.Height;
  // A first frame reaching past the logical screen widens it.
  const std::int64_t width = std::max<std::int64_t>(gif->SWidth, right);
  const std::int64_t height = std::max<std::int64_t>(gif->SHeight, bottom);
  // Checked again before allocating, since the frame may have pushed the size past the limit.
  if (auto size = checkImageSize(width, height); !size) return fail(size.error());
  if (frame.Width <= 0 || frame.Height <= 0)
    return fail(image_messages::empty(frame.Width, frame.Height));
  // The frame's own table takes precedence over the global one.
  const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!colors) return fail(image_messages::decodeFailed("no colour table"));

  RgbaImage out{static_cast<int>(width), static_cast<int>(height), {}};
  // Zero bytes are transparent pixels, so whatever the frame does not cover stays see-through.
  out.rgba.assign(out.byteCount(), 0);
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  // giflib hands lines out in stored order; rowOrder says where each one lands.
  for (int y : rowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return gifFailure(gif->Error);
    // With a picture 13 wide, top 2, y 1 and left 8, the row starts at byte (3 × 13 + 8) × 4 =
    // 188.
    std::uint8_t* row = out.rgba.data() + (static_cast<std::size_t>(frame.Top + y) * out.width +
                                           static_cast<std::size_t>(frame.Left)) *
                                              4;
    for (int x = 0; x < frame.Width; ++x, row += 4) {
      const int index = line[static_cast<std::size_t>(x)];
      // A skipped pixel stays transparent; the second test also keeps the lookup inside the colour
      // table.
      if (index == transparent || index >= colors->ColorCount) continue;
      const GifColorType& c = colors->Colors[index];
      row[0] = c.Red;
      row[1] = c.Green;
      row[2] = c.Blue;
      row[3] = 255;
    }
  }
  return out;
}

}  // namespace zek
