/*
 * Encodes frames through giflib into a byte vector in memory. The first add opens the encoder and
 * writes the screen descriptor and loop extension; each add then writes a control extension, an
 * image descriptor and the pixels. finish closes the encoder, which appends the trailer, and moves
 * the bytes out. A failure in add is kept in the state, and later calls return it again, so a
 * half-written file is not handed out.
 */
#include "formats/gif/gif_writer.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <string>

#include "formats/gif/gif_messages.hpp"

namespace zek {

struct GifWriter::State {
  // giflib keeps this vector's address as its user data; State lives behind a unique_ptr, so the
  // address stays put.
  std::vector<std::uint8_t> out;
  GifFileType* gif = nullptr;
  std::vector<GifByteType> line;  // giflib masks the pixels it is given in place
  int frames = 0;
  std::string error;

  // Closing still writes the trailer into `out`, which is alive here because members are destroyed
  // after this body.
  ~State() {
    if (gif) EGifCloseFile(gif, nullptr);
  }

  Status failed(int code) {
    error = gif::writeFailed(GifErrorString(code));
    return fail(error);
  }
};

namespace {

// giflib takes a returned count other than the one it asked for as a write error.
int appendBytes(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using GifColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// GifMakeMapObject accepts only powers of two: 5 colours give a table of 8, the last three black.
// It copies the entries, so the vector may go.
GifColorMap gifColorMap(const std::vector<GifColor>& colors) {
  int size = 2;
  while (size < static_cast<int>(colors.size())) size *= 2;
  std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < colors.size(); ++i)
    entries[i] = GifColorType{colors[i][0], colors[i][1], colors[i][2]};
  return GifColorMap(GifMakeMapObject(size, entries.data()));
}

// 14 ms gives 19 / 10 = 1, 15 ms gives 2; a negative delay counts as 0.
int hundredths(int delayMs) {
  // round(delay / 10), halves up, within the 16-bit field.
  return std::clamp((std::max(0, delayMs) + 5) / 10, 0, 0xFFFF);
}

}  // namespace

GifWriter::GifWriter() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
GifWriter::~GifWriter() = default;

int GifWriter::frames() const {
  return state_->frames;
}

Status GifWriter::add(const std::vector<std::uint8_t>& indices, int width, int height,
                      const std::vector<GifColor>& colors, int delayMs) {
  State& s = *state_;
  if (!s.error.empty()) return fail(s.error);
  if (colors.size() > 256) return fail(s.error = gif::tooManyColors(colors.size()));
  if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF ||
      indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return fail(s.error = gif::badFrameSize(width, height));
  GifColorMap map = gifColorMap(colors);
  if (!map) return s.failed(E_GIF_ERR_NOT_ENOUGH_MEM);
  int code = 0;
  if (!s.gif) {
    s.gif = EGifOpen(&s.out, appendBytes, &code);
    if (!s.gif) return s.failed(code);
    // Must precede the screen descriptor, which writes the version signature.
    EGifSetGifVersion(s.gif, true);
    if (EGifPutScreenDesc(s.gif, width, height, 8, 0, map.get()) == GIF_ERROR)
      return s.failed(s.gif->Error);
    static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};  // repeat count 0: forever
    if (EGifPutExtensionLeader(s.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, sizeof app, app) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(s.gif) == GIF_ERROR)
      return s.failed(s.gif->Error);
  }
  GraphicsControlBlock control{};
  // Clears each frame before the next; otherwise the old picture would show through pixels of
  // index 0.
  control.DisposalMode = DISPOSE_BACKGROUND;
  control.UserInputFlag = false;
  control.DelayTime = hundredths(delayMs);
  control.TransparentColor = 0;
  GifByteType extension[4];
  const auto length = EGifGCBToExtension(&control, extension);
  // The control extension applies to the image after it, so it goes first. A null map makes the
  // first frame use the global table.
  if (EGifPutExtension(s.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
          GIF_ERROR ||
      EGifPutImageDesc(s.gif, 0, 0, width, height, false, s.frames == 0 ? nullptr : map.get()) ==
          GIF_ERROR)
    return s.failed(s.gif->Error);
  s.line.assign(indices.begin(), indices.end());
  if (EGifPutLine(s.gif, s.line.data(), static_cast<int>(s.line.size())) == GIF_ERROR)
    return s.failed(s.gif->Error);
  ++s.frames;
  return {};
}

Result<std::vector<std::uint8_t>> GifWriter::finish() {
  State& s = *state_;
  if (!s.error.empty()) return fail(s.error);
  if (!s.gif) return fail(gif::noFrames());
  int code = 0;
  const int closed = EGifCloseFile(s.gif, &code);
  // Keeps ~State from closing the encoder a second time.
  s.gif = nullptr;
  if (closed == GIF_ERROR) return fail(s.error = gif::writeFailed(GifErrorString(code)));
  return std::move(s.out);
}

}  // namespace zek
