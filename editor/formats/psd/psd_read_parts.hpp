#pragma once
// The parts of the Photoshop reader: the layer section and the image data.
#include "formats/bytes/byte_reader.hpp"
#include "formats/psd/psd_document.hpp"
#include "formats/zek/file_limits.hpp"

namespace zek::psd {

// A layer rectangle may reach past the canvas, not without end.
inline constexpr std::int64_t kMaxLayerSide = 2 * std::int64_t{kMaxFileCanvasSide};
inline constexpr const char* kTooManyPixels = "the layers need more than 1 GiB of pixels";

struct ReadContext {
  PsdReadOptions options;
  PixelBudget budget;
  int width = 0, height = 0;
  std::vector<std::uint8_t> plane;  // one channel's pixels at a time
  std::vector<std::uint8_t> row;    // one unpacked row
};

// The layer info inside the layer and mask section; layers bottom to top.
void readLayerInfo(ByteReader& r, ReadContext& context, std::vector<PsdLayer>& layers,
                   bool& negativeCount);
// The composite from the image data section, as straight colours (`overWhite`: stored composed
// over white).
std::optional<PsdImage> readImageData(ByteReader& r, ReadContext& context, int channels,
                                      bool overWhite);

}  // namespace zek::psd
