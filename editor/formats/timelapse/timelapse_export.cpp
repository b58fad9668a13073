#include "formats/timelapse/timelapse_export.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/util/rounding.hpp"
#include "formats/gif/gif_frame.hpp"

namespace zek {

std::vector<int> planTimelapseFrames(int n, std::optional<double> targetSeconds, double fps) {
  std::vector<int> plan;
  if (n <= 0) return plan;
  const double wanted =
      targetSeconds ? std::max(1.0, roundHalfUp(*targetSeconds * fps)) : static_cast<double>(n);
  if (!targetSeconds || n <= wanted) {
    for (int i = 0; i < n; ++i) plan.push_back(i);
  } else {
    const int k = static_cast<int>(wanted);
    if (k == 1) plan.push_back(n - 1);
    for (int i = 0; k > 1 && i < k; ++i)
      plan.push_back(static_cast<int>(roundHalfUp(static_cast<double>(i) * (n - 1) / (k - 1))));
  }
  const double hold = std::isfinite(fps) ? std::min(roundHalfUp(fps) - 1, 1e6) : 0;
  for (int i = 0; i < hold; ++i) plan.push_back(n - 1);
  return plan;
}

Bytes snapshotIndicesAt(const TimelapseSnapshot& s, int width, int height) {
  const std::size_t own =
      static_cast<std::size_t>(std::max(0, s.w)) * static_cast<std::size_t>(std::max(0, s.h));
  Bytes decoded = runLengthDecode(s.rle, own);
  if (s.w == width && s.h == height) return decoded;
  Bytes out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const int w = std::min(s.w, width), h = std::min(s.h, height);
  for (int y = 0; y < h; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y) * width,
                decoded.data() + static_cast<std::size_t>(y) * s.w,
                static_cast<std::size_t>(std::max(0, w)));
  return out;
}

Bytes snapshotRgba(const TimelapseSnapshot& s, int width, int height, int scale) {
  scale = std::max(1, scale);
  const Bytes indices = snapshotIndicesAt(s, width, height);
  std::uint32_t colors[256] = {};  // packed as the output's bytes
  for (std::size_t i = 1; i < 256 && i < s.palette.size(); ++i) {
    const ColorValue c = s.palette[i];
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(c >> 24),
                                   static_cast<std::uint8_t>(c >> 16),
                                   static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
    std::memcpy(&colors[i], bytes, 4);
  }
  const std::size_t outW = static_cast<std::size_t>(width) * scale;
  Bytes out(outW * static_cast<std::size_t>(height) * scale * 4);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * scale * outW * 4;
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < scale; ++k)
        std::memcpy(row + (static_cast<std::size_t>(x) * scale + k) * 4,
                    &colors[indices[static_cast<std::size_t>(y) * width + x]], 4);
    for (int k = 1; k < scale; ++k) std::memcpy(row + k * outW * 4, row, outW * 4);
  }
  return out;
}

int timelapseAutoScale(int width, int height) {
  const int shorter = std::max(1, std::min(width, height));
  return std::max(1, std::min(16, (720 + shorter - 1) / shorter));
}

std::int64_t estimateTimelapseBytes(const std::vector<TimelapseSnapshot>& snapshots) {
  std::int64_t total = 0;
  for (const auto& s : snapshots)
    total += 40 + 11 * static_cast<std::int64_t>(s.palette.size()) +
             12 * static_cast<std::int64_t>(s.rle.runs());
  return total;
}

Result<Bytes> encodeTimelapseGif(const std::vector<TimelapseSnapshot>& snapshots,
                                 const std::vector<int>& plan, double fps, int scale) {
  if (snapshots.empty() || plan.empty()) return fail("no snapshots to export");
  const TimelapseSnapshot& last = snapshots.back();
  const double delay = std::max(10.0, roundHalfUp(1000 / fps));
  GifWriter gif;
  int shown = -1;
  Bytes indices;
  for (int index : plan) {
    if (index < 0 || static_cast<std::size_t>(index) >= snapshots.size()) continue;
    // Held frames repeat the snapshot before them: decode it once.
    if (index != shown) indices = snapshotIndicesAt(snapshots[index], last.w, last.h);
    shown = index;
    if (auto added =
            addGifFrame(gif, indices, last.w, last.h, snapshots[index].palette, delay, scale);
        !added)
      return fail(added.error());
  }
  return gif.finish();
}

}  // namespace zek
