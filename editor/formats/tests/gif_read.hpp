/*
 * Hands a byte vector to giflib through an input callback, lets DGifSlurp decode it whole, then
 * copies the results into plain structs before giflib frees its own memory. Callers should look at
 * ok first, since a file that fails to decode comes back with an empty frame list.
 */
#pragma once
// Reads back a whole GIF file with giflib's decoder for the export tests: the screen, the
// tables, each frame's control block and pixels.
#include <gif_lib.h>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace zek::testgif {

using Rgb = std::array<int, 3>;

// The starting values show a frame without a control block. Transparent starts at -2 because
// giflib itself uses -1 for a control block with no transparent colour.
struct ReadFrame {
  int left = 0, top = 0, width = 0, height = 0;
  std::optional<std::vector<Rgb>> localColors;
  int disposal = -1, delay = -1, transparent = -2;
  std::vector<unsigned char> pixels;
};

struct ReadGif {
  bool ok = false;
  bool gif89 = false;
  int width = 0, height = 0;
  std::optional<std::vector<Rgb>> globalColors;
  bool loopsForever = false;
  std::vector<ReadFrame> frames;
};

// The map must not be null; both callers test it first.
inline std::vector<Rgb> colorsOf(const ColorMapObject* map) {
  std::vector<Rgb> out;
  for (int i = 0; i < map->ColorCount; ++i)
    out.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
  return out;
}

inline ReadGif readGif(const std::vector<std::uint8_t>& bytes) {
  struct Source {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
  } source{&bytes};
  const auto input = [](GifFileType* gif, GifByteType* out, int count) {
    auto* s = static_cast<Source*>(gif->UserData);
    // Holds the read to the bytes left. At the end giflib gets a short count and reports an error,
    // and nothing is read past the vector.
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(count), s->bytes->size() - s->at);
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
    return static_cast<int>(n);
  };
  ReadGif out;
  // The signature comparison below reads six bytes.
  if (bytes.size() < 6) return out;
  out.gif89 = std::memcmp(bytes.data(), "GIF89a", 6) == 0;
  int error = 0;
  GifFileType* gif = DGifOpen(&source, input, &error);
  if (!gif) return out;
  if (DGifSlurp(gif) == GIF_OK) {
    out.ok = true;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    if (gif->SColorMap) out.globalColors = colorsOf(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      ReadFrame frame;
      frame.left = image.ImageDesc.Left;
      frame.top = image.ImageDesc.Top;
      frame.width = image.ImageDesc.Width;
      frame.height = image.ImageDesc.Height;
      if (image.ImageDesc.ColorMap) frame.localColors = colorsOf(image.ImageDesc.ColorMap);
      for (int e = 0; e < image.ExtensionBlockCount; ++e) {
        const ExtensionBlock& block = image.ExtensionBlocks[e];
        // The loop count sits in the block after the application name: a 1, then a 16-bit count
        // with the low byte first, where 0 means forever. Without the check on e + 1, a name in
        // last place would read past the array.
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < image.ExtensionBlockCount) {
          const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
          out.loopsForever =
              data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
        }
      }
      GraphicsControlBlock control;
      if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
        frame.disposal = control.DisposalMode;
        frame.delay = control.DelayTime;
        frame.transparent = control.TransparentColor;
      }
      // RasterBits holds one index per pixel and belongs to giflib, so it is copied before the
      // file is closed.
      frame.pixels.assign(image.RasterBits,
                          image.RasterBits + static_cast<std::size_t>(frame.width) * frame.height);
      out.frames.push_back(std::move(frame));
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

}  // namespace zek::testgif
