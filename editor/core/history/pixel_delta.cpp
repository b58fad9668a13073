#include "core/history/pixel_delta.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zek {
namespace {

// Changes at most this many unchanged pixels apart share one run (with a bitmap saying which
// of its pixels changed) rather than each starting a run of its own.
constexpr std::size_t kJoinGap = 8;
// Equal values shorter than this stay inside a literal.
constexpr std::size_t kMinRepeat = 4;

// Stands for a stream in the measuring pass: counts the bytes it would be given.
struct ByteCount {
  std::size_t size = 0;
  void push_back(std::uint8_t) { ++size; }
};

void putBytes(std::vector<std::uint8_t>& out, const std::uint8_t* v, std::size_t n) {
  out.insert(out.end(), v, v + n);
}
void putBytes(ByteCount& out, const std::uint8_t*, std::size_t n) {
  out.size += n;
}

template <class Out>
void putVarint(Out& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

std::uint64_t getVarint(const std::uint8_t*& p) {
  std::uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = *p++;
    v |= std::uint64_t{b & 0x7Fu} << shift;
    if (!(b & 0x80)) return v;
  }
}

// The end of the run of bytes equal to v[i], from i on; a machine word at a time.
std::size_t sameUntil(const std::uint8_t* v, std::size_t i, std::size_t n) {
  const std::uint64_t pattern = 0x0101010101010101ull * v[i];
  std::size_t j = i + 1;
  while (j + 8 <= n) {
    std::uint64_t word;
    std::memcpy(&word, v + j, 8);
    if (word != pattern) break;
    j += 8;
  }
  while (j < n && v[j] == v[i]) ++j;
  return j;
}

// Packs n bytes as packets: a varint header (length << 1 | 1 for a repeat, length << 1 for a
// literal) followed by the repeated byte or by the literal's bytes.
template <class Out>
void packBytes(Out& out, const std::uint8_t* v, std::size_t n) {
  std::size_t literal = 0, i = 0;
  auto flushLiteral = [&](std::size_t upTo) {
    if (upTo == literal) return;
    putVarint(out, std::uint64_t{upTo - literal} << 1);
    putBytes(out, v + literal, upTo - literal);
  };
  while (i < n) {
    const std::size_t j = sameUntil(v, i, n);
    if (j - i >= kMinRepeat) {
      flushLiteral(i);
      putVarint(out, std::uint64_t{j - i} << 1 | 1);
      out.push_back(v[i]);
      literal = j;
    }
    i = j;
  }
  flushLiteral(n);
}

// Reads back the n packed bytes of one run (packets never cross runs), writing the first
// `keep` of them to dst.
void unpackBytes(const std::uint8_t*& p, std::uint8_t* dst, std::size_t n, std::size_t keep) {
  while (n > 0) {
    const std::uint64_t header = getVarint(p);
    const std::size_t k = std::min(n, static_cast<std::size_t>(header >> 1));
    const std::size_t w = std::min(k, keep);
    if (header & 1) {
      if (w) std::memset(dst, *p, w);
      ++p;
    } else {
      if (w) std::memcpy(dst, p, w);
      p += k;
    }
    dst += w;
    keep -= w;
    n -= k;
  }
}

// The first position at or after i where the buffers differ, or n.
std::size_t nextDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t i,
                           std::size_t n) {
  while (i + 8 <= n) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
    i += 8;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The first position at or after i where the buffers agree, or n.
std::size_t nextAgreement(const std::uint8_t* a, const std::uint8_t* b, std::size_t i,
                          std::size_t n) {
  constexpr std::uint64_t low = 0x0101010101010101ull, high = 0x8080808080808080ull;
  while (i + 8 <= n) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    const std::uint64_t d = x ^ y;
    if ((d - low) & ~d & high) break;  // some byte of d is zero
    i += 8;
  }
  while (i < n && a[i] != b[i]) ++i;
  return i;
}

// The four streams of a delta (vectors, or counts in the measuring pass).
template <class Out>
struct DeltaStreams {
  Out runs, masks, before, after;
  std::size_t count = 0;

  // One run: `length` positions from the end of the last run plus `gap`; with a bitmap when
  // not every one of them changed. `was` and `now` hold the values of the changed positions.
  void addRun(std::size_t gap, std::size_t length, const std::uint8_t* bitmap,
              const std::uint8_t* was, const std::uint8_t* now, std::size_t changed) {
    putVarint(runs, gap);
    putVarint(runs, std::uint64_t{length} << 1 | (bitmap ? 1 : 0));
    if (bitmap) packBytes(masks, bitmap, (length + 7) / 8);
    packBytes(before, was, changed);
    packBytes(after, now, changed);
    count += changed;
  }
};

// Every position where the n bytes of a and b differ, as runs into `out`.
template <class Out>
void scanDifferences(const std::uint8_t* a, const std::uint8_t* b, std::size_t n,
                     DeltaStreams<Out>& out) {
  std::vector<std::uint8_t> bitmap, was, now;
  std::size_t end = 0;  // of the last run
  for (std::size_t i = nextDifference(a, b, 0, n); i < n;) {
    const std::size_t start = i;
    std::size_t changed = 0, stop = i;
    for (;;) {
      stop = nextAgreement(a, b, i, n);
      changed += stop - i;
      i = nextDifference(a, b, stop, n);
      if (i >= n || i - stop > kJoinGap) break;
    }
    const std::size_t length = stop - start;
    if (changed == length) {
      out.addRun(start - end, length, nullptr, a + start, b + start, changed);
    } else {
      bitmap.assign((length + 7) / 8, 0);
      was.clear();
      now.clear();
      for (std::size_t k = 0; k < length; ++k) {
        if (a[start + k] == b[start + k]) continue;
        bitmap[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
        was.push_back(a[start + k]);
        now.push_back(b[start + k]);
      }
      out.addRun(start - end, length, bitmap.data(), was.data(), now.data(), changed);
    }
    end = stop;
  }
}

}  // namespace

PixelDelta PixelDelta::fromStreams(std::vector<std::uint8_t> runs, std::vector<std::uint8_t> masks,
                                   std::vector<std::uint8_t> before,
                                   std::vector<std::uint8_t> after, std::size_t count) {
  PixelDelta delta;
  delta.runs_ = std::move(runs);
  delta.masks_ = std::move(masks);
  delta.before_ = std::move(before);
  delta.after_ = std::move(after);
  delta.count_ = count;
  return delta;
}

void PixelDelta::shrink() {
  runs_.shrink_to_fit();
  masks_.shrink_to_fit();
  before_.shrink_to_fit();
  after_.shrink_to_fit();
}

// Measured first, then written into streams of exactly their size: a change of every pixel
// of a large picture is never held twice while its streams grow or shrink.
PixelDelta PixelDelta::between(std::span<const std::uint8_t> before,
                               std::span<const std::uint8_t> after) {
  const std::size_t n = std::min(before.size(), after.size());
  DeltaStreams<ByteCount> sizes;
  scanDifferences(before.data(), after.data(), n, sizes);
  DeltaStreams<std::vector<std::uint8_t>> streams;
  streams.runs.reserve(sizes.runs.size);
  streams.masks.reserve(sizes.masks.size);
  streams.before.reserve(sizes.before.size);
  streams.after.reserve(sizes.after.size);
  scanDifferences(before.data(), after.data(), n, streams);
  return fromStreams(std::move(streams.runs), std::move(streams.masks), std::move(streams.before),
                     std::move(streams.after), streams.count);
}

PixelDelta PixelDelta::of(std::vector<std::uint32_t> positions,
                          std::span<const std::uint8_t> before,
                          std::span<const std::uint8_t> after) {
  const std::size_t n = std::min({positions.size(), before.size(), after.size()});
  std::vector<std::uint32_t> order(n);
  for (std::uint32_t k = 0; k < n; ++k) order[k] = k;
  // Stable, so that a repeated position keeps its first entry.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t x, std::uint32_t y) { return positions[x] < positions[y]; });
  DeltaStreams<std::vector<std::uint8_t>> streams;
  std::vector<std::uint8_t> bitmap, was, now;
  std::size_t end = 0, start = 0, stop = 0;  // the open run is [start, stop)
  bool dense = true;
  auto close = [&] {
    if (was.empty()) return;
    streams.addRun(start - end, stop - start, dense ? nullptr : bitmap.data(), was.data(),
                   now.data(), was.size());
    end = stop;
    was.clear();
    now.clear();
  };
  for (std::uint32_t k : order) {
    const std::size_t p = positions[k];
    if (!was.empty() && p < stop) continue;  // repeated
    if (was.empty() || p - stop > kJoinGap) {
      close();
      start = p;
      dense = true;
      bitmap.clear();
    } else if (p != stop && dense) {
      dense = false;
      bitmap.assign((stop - start + 7) / 8, 0xFF);  // every position so far changed
      if ((stop - start) % 8)
        bitmap.back() = static_cast<std::uint8_t>((1u << ((stop - start) % 8)) - 1);
    }
    stop = p + 1;
    if (!dense) {
      bitmap.resize((stop - start + 7) / 8, 0);
      bitmap[(p - start) / 8] |= static_cast<std::uint8_t>(1u << ((p - start) % 8));
    }
    was.push_back(before[k]);
    now.push_back(after[k]);
  }
  close();
  PixelDelta delta =
      fromStreams(std::move(streams.runs), std::move(streams.masks), std::move(streams.before),
                  std::move(streams.after), streams.count);
  delta.shrink();
  return delta;
}

std::size_t PixelDelta::heldBytes() const {
  return sizeof(PixelDelta) + runs_.capacity() + masks_.capacity() + before_.capacity() +
         after_.capacity();
}

std::optional<Rect> PixelDelta::bounds(int width) const {
  if (width <= 0 || count_ == 0) return std::nullopt;
  const auto w = static_cast<std::size_t>(width);
  const std::uint8_t* r = runs_.data();
  const std::uint8_t* end = r + runs_.size();
  std::size_t at = 0;
  BoundsAccumulator box;
  while (r < end) {
    at += static_cast<std::size_t>(getVarint(r));
    const auto length = static_cast<std::size_t>(getVarint(r) >> 1);
    if (length == 0) continue;
    const std::size_t last = at + length - 1;
    const auto top = static_cast<int>(at / w), bottom = static_cast<int>(last / w);
    if (top == bottom) {
      box.add(static_cast<int>(at % w), top);
      box.add(static_cast<int>(last % w), bottom);
    } else {
      box.add(0, top);
      box.add(width - 1, bottom);
    }
    at += length;
  }
  return box.rect();
}

void PixelDelta::write(Bytes& buffer, bool after) const {
  const std::uint8_t* values = (after ? after_ : before_).data();
  const std::uint8_t* masks = masks_.data();
  const std::uint8_t* r = runs_.data();
  const std::uint8_t* end = r + runs_.size();
  std::vector<std::uint8_t> bitmap, changed;
  std::size_t at = 0;
  while (r < end) {
    at += static_cast<std::size_t>(getVarint(r));
    const std::uint64_t head = getVarint(r);
    const auto length = static_cast<std::size_t>(head >> 1);
    const std::size_t inside = at < buffer.size() ? std::min(length, buffer.size() - at) : 0;
    if (!(head & 1)) {
      unpackBytes(values, buffer.data() + std::min(at, buffer.size()), length, inside);
      at += length;
      continue;
    }
    bitmap.resize((length + 7) / 8);
    unpackBytes(masks, bitmap.data(), bitmap.size(), bitmap.size());
    std::size_t count = 0;
    for (std::uint8_t byte : bitmap) count += static_cast<std::size_t>(std::popcount(byte));
    changed.resize(count);
    unpackBytes(values, changed.data(), count, count);
    std::size_t next = 0;
    for (std::size_t k = 0; k < length; ++k) {
      if (!(bitmap[k / 8] >> (k % 8) & 1)) continue;
      if (k < inside) buffer[at + k] = changed[next];
      ++next;
    }
    at += length;
  }
}

}  // namespace zek
