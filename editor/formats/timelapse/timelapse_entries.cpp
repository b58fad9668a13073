#include "formats/timelapse/timelapse_entries.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "formats/timelapse/timelapse_lines.hpp"

namespace zek {

namespace {

std::size_t offset(int w, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

}  // namespace

Bytes cropPixels(const Bytes& picture, int w, const Rect& rect) {
  Bytes out(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
  for (int y = 0; y < rect.h; ++y)
    std::memcpy(out.data() + offset(rect.w, 0, y), picture.data() + offset(w, rect.x, rect.y + y),
                static_cast<std::size_t>(rect.w));
  return out;
}

void pastePixels(Bytes& picture, int w, const Rect& rect, const Bytes& pixels) {
  for (int y = 0; y < rect.h; ++y)
    std::memcpy(picture.data() + offset(w, rect.x, rect.y + y),
                pixels.data() + offset(rect.w, 0, y), static_cast<std::size_t>(rect.w));
}

bool samePixelsIn(const Bytes& picture, int w, const Rect& rect, const Bytes& pixels) {
  for (int y = 0; y < rect.h; ++y)
    if (std::memcmp(picture.data() + offset(w, rect.x, rect.y + y),
                    pixels.data() + offset(rect.w, 0, y), static_cast<std::size_t>(rect.w)) != 0)
      return false;
  return true;
}

namespace {

// Runs written in their shortest form: a run of the value before lengthens it.
struct RunWriter {
  std::vector<std::uint32_t> runs;
  void add(std::uint32_t value, std::size_t count) {
    if (count == 0) return;
    if (!runs.empty() && runs[runs.size() - 2] == value) {
      runs.back() += static_cast<std::uint32_t>(count);
      return;
    }
    runs.push_back(value);
    runs.push_back(static_cast<std::uint32_t>(count));
  }
};

// The runs of a w-wide picture with the rectangle's pixels replaced by `part`, in one pass over
// the old runs and the part, so that a small change of a large picture costs its runs only.
std::vector<std::uint32_t> patchRuns(const std::vector<std::uint32_t>& whole, int w,
                                     const Rect& rect, const Bytes& part) {
  RunWriter out;
  out.runs.reserve(whole.size() + 4);
  std::size_t run = 0, left = whole.size() >= 2 ? whole[1] : 0, at = 0;
  // Takes n pixels from the old runs, written when `keep`.
  const auto take = [&](std::size_t n, bool keep) {
    while (n > 0 && run + 1 < whole.size()) {
      const std::size_t step = std::min(n, left);
      if (keep) out.add(whole[run], step);
      n -= step;
      left -= step;
      if (left == 0) {
        run += 2;
        left = run + 1 < whole.size() ? whole[run + 1] : 0;
      }
    }
  };
  for (int y = 0; y < rect.h; ++y) {
    const std::size_t start = offset(w, rect.x, rect.y + y);
    take(start - at, true);
    take(static_cast<std::size_t>(rect.w), false);
    const std::uint8_t* row = part.data() + offset(rect.w, 0, y);
    for (int x = 0; x < rect.w; ++x) out.add(row[x], 1);
    at = start + static_cast<std::size_t>(rect.w);
  }
  take(static_cast<std::size_t>(-1), true);
  return std::move(out.runs);
}

// The snapshots of the entries left in their files, read file by file, by entry index.
std::map<std::size_t, TimelapseSnapshot> readStoredEntries(
    const std::vector<TimelapseEntry>& entries) {
  std::map<std::string, std::pair<std::vector<std::size_t>, std::vector<std::uint64_t>>> byFile;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].storedIn) continue;
    auto& [indices, offsets] = byFile[*entries[i].storedIn];
    indices.push_back(i);
    offsets.push_back(entries[i].storedAt);
  }
  std::map<std::size_t, TimelapseSnapshot> out;
  for (const auto& [path, wanted] : byFile) {
    auto read = readTimelapseLines(path, wanted.second);
    for (std::size_t k = 0; k < read.size(); ++k)
      if (read[k]) out.emplace(wanted.first[k], std::move(*read[k]));
  }
  return out;
}

}  // namespace

std::vector<TimelapseSnapshot> expandTimelapseEntries(const std::vector<TimelapseEntry>& entries) {
  auto stored = readStoredEntries(entries);
  std::vector<TimelapseSnapshot> out;
  out.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TimelapseEntry& entry = entries[i];
    if (entry.storedIn) {
      const auto found = stored.find(i);
      if (found != stored.end()) out.push_back(std::move(found->second));
      continue;
    }
    const TimelapseSnapshot& s = entry.snapshot;
    if (!entry.rect || out.empty()) {
      out.push_back(s);
      continue;
    }
    const Rect& r = *entry.rect;
    const Bytes part =
        runLengthDecode(s.rle, static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    out.push_back({s.t, s.w, s.h, s.palette,
                   TimelapseRuns::fromList(patchRuns(out.back().rle.list(), s.w, r, part))});
  }
  return out;
}

}  // namespace zek
