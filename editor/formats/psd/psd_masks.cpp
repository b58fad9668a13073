// The mask data of a Photoshop layer record and the one mask made of its channels.

#include "formats/psd/psd_masks.hpp"

#include <algorithm>
#include <array>

namespace zek::psd {

namespace {

constexpr std::uint8_t kDisabled = 2, kFromVector = 8, kParameters = 16;

// The parameters' bits: density (one byte) and feather (a double) of the user mask, then of
// the vector mask.
struct Parameters {
  std::optional<int> userDensity, vectorDensity;
  double userFeather = 0, vectorFeather = 0;
};

std::optional<Parameters> readParameters(ByteReader& r) {
  Parameters p;
  const std::uint8_t present = r.u8();
  if (present & 1) p.userDensity = r.u8();
  if (present & 2) p.userFeather = r.f64();
  if (present & 4) p.vectorDensity = r.u8();
  if (present & 8) p.vectorFeather = r.f64();
  if (!r.ok()) return std::nullopt;
  return p;
}

void give(MaskPlane* plane, std::optional<int> density, double feather) {
  if (!plane) return;
  if (density) plane->density = *density;
  plane->feather = feather;
}

// The planes that show, -2 before -3.
template <class Record>
auto inUse(Record& record, bool vectorOff) {
  std::vector<decltype(&*record.user)> planes;
  if (record.user && !record.user->disabled && !(record.fromVector && vectorOff))
    planes.push_back(&*record.user);
  if (record.real && !record.real->disabled) planes.push_back(&*record.real);
  return planes;
}

// A mask value at the plane's density: what hides at 255 hides only that far.
std::array<std::uint8_t, 256> atDensity(int density) {
  std::array<std::uint8_t, 256> out{};
  for (int m = 0; m < 256; ++m)
    out[static_cast<std::size_t>(m)] =
        static_cast<std::uint8_t>(255 - (density * (255 - m) * 2 + 255) / 510);
  return out;
}

// The union of the planes' parts on the canvas (x0, y0, x1, y1); empty when none has one.
template <class Planes>
std::array<int, 4> unionOf(const Planes& planes) {
  std::array<int, 4> out{};
  bool first = true;
  for (const MaskPlane* plane : planes) {
    if (plane->width <= 0 || plane->height <= 0) continue;
    const std::array<int, 4> part = {plane->left, plane->top, plane->left + plane->width,
                                     plane->top + plane->height};
    out = first ? part
                : std::array<int, 4>{std::min(out[0], part[0]), std::min(out[1], part[1]),
                                     std::max(out[2], part[2]), std::max(out[3], part[3])};
    first = false;
  }
  return out;
}

// Whether the planes in use are one, at full density: then its values are the mask.
template <class Planes>
bool alone(const Planes& planes) {
  return planes.size() == 1 && planes[0]->density == 255;
}

std::uint8_t times(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((a * b * 2 + 255) / 510);
}

}  // namespace

Rect readRect(ByteReader& r) {
  Rect rect;
  rect.top = r.i32();
  rect.left = r.i32();
  rect.bottom = r.i32();
  rect.right = r.i32();
  return rect;
}

MaskPlane* MaskRecord::plane(int channelId) {
  if (channelId == -2 && user) return &*user;
  if (channelId == -3 && real) return &*real;
  return nullptr;
}

MaskRecord readMaskRecord(ByteReader data) {
  MaskRecord record;
  const std::size_t length = data.remaining();
  if (length < 18) return record;
  MaskPlane user;
  user.bounds = readRect(data);
  user.defaultColor = data.u8();
  const std::uint8_t flags = data.u8();
  user.disabled = (flags & kDisabled) != 0;
  record.fromVector = (flags & kFromVector) != 0;
  record.user = std::move(user);
  if (length >= 36) {
    MaskPlane real;
    const std::uint8_t realFlags = data.u8();
    real.defaultColor = data.u8();
    real.bounds = readRect(data);
    real.disabled = (realFlags & kDisabled) != 0;
    record.real = std::move(real);
  }
  if (!(flags & kParameters)) return record;
  const auto p = readParameters(data);
  if (!p) return record;
  if (record.fromVector) {
    give(record.real ? &*record.real : nullptr, p->userDensity, p->userFeather);
    give(&*record.user, p->vectorDensity, p->vectorFeather);
  } else {
    give(&*record.user, p->userDensity, p->userFeather);
    give(record.real ? &*record.real : nullptr, p->userDensity, p->userFeather);
  }
  return record;
}

std::size_t combinedMaskBytes(const MaskRecord& record, bool vectorOff) {
  const auto planes = inUse(record, vectorOff);
  if (planes.empty() || alone(planes)) return 0;
  const auto [x0, y0, x1, y1] = unionOf(planes);
  return static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0);
}

std::optional<PsdMask> combinedMask(MaskRecord& record, bool vectorOff) {
  if (!record.any()) return std::nullopt;
  PsdMask mask;
  const auto planes = inUse(record, vectorOff);
  if (planes.empty()) {
    mask.disabled = true;
    return mask;
  }
  if (alone(planes)) {
    MaskPlane& only = *planes[0];
    mask.defaultColor = only.defaultColor;
    if (only.width <= 0 || only.height <= 0) return mask;  // nothing of it on the canvas
    mask.left = only.left;
    mask.top = only.top;
    mask.width = only.width;
    mask.height = only.height;
    mask.values = std::move(only.values);
    return mask;
  }
  const auto [x0, y0, x1, y1] = unionOf(planes);
  std::vector<std::array<std::uint8_t, 256>> tables;
  mask.defaultColor = 255;
  for (const MaskPlane* plane : planes) {
    tables.push_back(atDensity(plane->density));
    mask.defaultColor = times(static_cast<std::uint8_t>(mask.defaultColor),
                              tables.back()[static_cast<std::uint8_t>(plane->defaultColor)]);
  }
  if (x0 >= x1 || y0 >= y1) return mask;
  mask.left = x0, mask.top = y0, mask.width = x1 - x0, mask.height = y1 - y0;
  const auto w = static_cast<std::size_t>(mask.width);
  mask.values.assign(w * static_cast<std::size_t>(mask.height), 255);
  for (std::size_t p = 0; p < planes.size(); ++p) {
    const MaskPlane& plane = *planes[p];
    const auto& table = tables[p];
    // A part off the canvas has no place to look in: its default holds everywhere.
    const bool read = plane.width > 0 && plane.height > 0 &&
                      plane.values.size() >= static_cast<std::size_t>(plane.width) *
                                                 static_cast<std::size_t>(plane.height);
    const std::uint8_t outside = table[static_cast<std::uint8_t>(plane.defaultColor)];
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* row = mask.values.data() + static_cast<std::size_t>(y - y0) * w;
      const bool rowInside = read && y >= plane.top && y < plane.top + plane.height;
      for (int x = x0; x < x1; ++x) {
        const bool inside = rowInside && x >= plane.left && x < plane.left + plane.width;
        const std::uint8_t value =
            inside ? table[plane.values[static_cast<std::size_t>(y - plane.top) * plane.width +
                                        static_cast<std::size_t>(x - plane.left)]]
                   : outside;
        row[x - x0] = times(row[x - x0], value);
      }
    }
  }
  return mask;
}

void noteMaskLeftOut(const MaskRecord& record, bool vectorOff, std::vector<std::string>& leftOut) {
  for (const MaskPlane* plane : inUse(record, vectorOff)) {
    if (plane->feather > 0) {
      leftOut.insert(leftOut.begin(), "maskFeather");
      return;
    }
  }
}

}  // namespace zek::psd
