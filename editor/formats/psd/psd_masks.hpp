#pragma once
// A layer record's mask data and the one mask the reader hands over: the pixel mask, or the
// vector mask Photoshop drew into pixels, or both multiplied, each at its density.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/bytes/byte_reader.hpp"
#include "formats/psd/psd_document.hpp"

namespace zek::psd {

struct Rect {
  std::int64_t top = 0, left = 0, bottom = 0, right = 0;
  std::int64_t width() const { return std::max<std::int64_t>(0, right - left); }
  std::int64_t height() const { return std::max<std::int64_t>(0, bottom - top); }
};
Rect readRect(ByteReader& r);

// One mask channel as the record describes it, and its pixels on the canvas once read.
struct MaskPlane {
  Rect bounds;
  int defaultColor = 0;  // outside the bounds
  bool disabled = false;
  int density = 255;  // 255 hides fully where the mask is 0, 0 not at all
  double feather = 0;
  int left = 0, top = 0, width = 0, height = 0;  // the part read, cut at the canvas
  Bytes values;
};

// Channel -2 is the pixel mask, or with `fromVector` (flag bit 3) the vector mask drawn into
// pixels; then channel -3, the real user mask, is the pixel mask. Records of 36 bytes and more
// describe -3 after -2, and only then come the parameters (density and feather of each).
struct MaskRecord {
  std::optional<MaskPlane> user;  // channel -2
  std::optional<MaskPlane> real;  // channel -3, when the record describes it
  bool fromVector = false;
  bool any() const { return user.has_value(); }
  // The plane a channel id fills, or none.
  MaskPlane* plane(int channelId);
};

// The mask data after its length.
MaskRecord readMaskRecord(ByteReader data);

// The planes in use (not disabled; a drawn vector mask also not when its block switches it
// off) multiplied into one mask over the union of their parts, each at its density. A record
// whose planes are all disabled gives a disabled mask; no record, none.
// The bytes combinedMask makes anew for the planes' parts (none when one plane is the mask).
std::size_t combinedMaskBytes(const MaskRecord& record, bool vectorOff);
// The planes' values move into it.
std::optional<PsdMask> combinedMask(MaskRecord& record, bool vectorOff);

// What of the mask the editor leaves out: "maskFeather" when a plane in use is feathered.
void noteMaskLeftOut(const MaskRecord& record, bool vectorOff, std::vector<std::string>& leftOut);

}  // namespace zek::psd
