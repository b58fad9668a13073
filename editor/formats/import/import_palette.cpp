// The import palette: the colours of the incoming pictures, reduced by median cut when asked.

#include <algorithm>
#include <array>
#include <numeric>

#include "core/util/rounding.hpp"
#include "formats/import/color_table.hpp"
#include "formats/import/import_report.hpp"
#include "formats/import/import_result.hpp"
#include "formats/import/picture_rows.hpp"

namespace zek {

namespace {

constexpr int kMaxImportColors = kMaxPaletteColors - 1;

// The colours in first-seen order with their pixel counts.
struct SeenColors {
  std::vector<ColorValue> order;
  import::ColorTable counts;
};

SeenColors seeColors(const std::vector<const ImportPicture*>& pictures, int width, int height) {
  SeenColors seen;
  for (const ImportPicture* picture : pictures) {
    ColorValue last = 0;
    std::int64_t* lastCount = nullptr;
    import::forEachCanvasRow(*picture, width, height, 4, [&](const std::uint8_t* p, std::size_t count, std::size_t) {
      for (const std::uint8_t* end = p + 4 * count;
    p != end; p += 4) {
      const ColorValue c = import::pixelColor(p);
      if (c == 0) continue;
      if (c != last) {
        bool added = false;
        lastCount = &seen.counts.at(c, 0, added);
        if (added) seen.order.push_back(c);
        last = c;
      }
      ++*lastCount;
    }
  });
}
return seen;
}  // namespace

int channel(ColorValue c, int ch) {
  return static_cast<int>((c >> (24 - 8 * ch)) & 0xFF);
}

struct Box {
  std::vector<std::size_t> members;  // positions in the colour list
};

// The first of red, green, blue, alpha with the greatest extent, and that extent.
std::pair<int, int> widestChannel(const Box& box, const std::vector<ColorValue>& colors) {
  std::array<int, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
  for (std::size_t m : box.members)
    for (int ch = 0; ch < 4; ++ch) {
      lo[ch] = std::min(lo[ch], channel(colors[m], ch));
      hi[ch] = std::max(hi[ch], channel(colors[m], ch));
    }
  int best = 0;
  for (int ch = 1; ch < 4; ++ch)
    if (hi[ch] - lo[ch] > hi[best] - lo[best]) best = ch;
  return {best, hi[best] - lo[best]};
}

}  // namespace zek

std::vector<ColorValue> collectColors(const std::vector<const ImportPicture*>& pictures, int width,
                                      int height) {
  return seeColors(pictures, width, height).order;
}

MedianCut medianCut(const std::vector<ColorValue>& colors, const ColorCounts& counts, int k) {
  MedianCut out;
  if (colors.empty()) return out;
  std::vector<std::int64_t> weight(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i) {
    auto it = counts.find(colors[i]);
    weight[i] = it == counts.end() ? 1 : it->second;
  }
  std::vector<Box> boxes(1);
  boxes[0].members.resize(colors.size());
  std::iota(boxes[0].members.begin(), boxes[0].members.end(), 0);
  while (static_cast<int>(boxes.size()) < k) {
    int chosen = -1, chosenChannel = 0, chosenExtent = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      auto [ch, extent] = widestChannel(boxes[b], colors);
      if (extent > chosenExtent) {
        chosen = static_cast<int>(b);
        chosenChannel = ch;
        chosenExtent = extent;
      }
    }
    if (chosen < 0) break;
    std::vector<std::size_t> members = std::move(boxes[chosen].members);
    std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
      const int ca = channel(colors[a], chosenChannel), cb = channel(colors[b], chosenChannel);
      return ca != cb ? ca < cb : colors[a] < colors[b];
    });
    std::int64_t total = 0;
    for (std::size_t m : members) total += weight[m];
    std::size_t split = members.size() - 2;  // never later than the second-to-last
    std::int64_t running = 0;
    for (std::size_t i = 0; i + 1 < members.size(); ++i) {
      running += weight[members[i]];
      if (2 * running >= total) {
        split = i;
        break;
      }
    }
    Box lower{{members.begin(), members.begin() + static_cast<std::ptrdiff_t>(split) + 1}};
    Box upper{{members.begin() + static_cast<std::ptrdiff_t>(split) + 1, members.end()}};
    boxes[chosen] = std::move(lower);
    boxes.insert(boxes.begin() + chosen + 1, std::move(upper));
  }
  for (Box& box : boxes) std::sort(box.members.begin(), box.members.end());
  std::sort(boxes.begin(), boxes.end(),
            [](const Box& a, const Box& b) { return a.members.front() < b.members.front(); });
  for (const Box& box : boxes) {
    std::array<double, 4> sum{};
    double total = 0;
    for (std::size_t m : box.members) {
      for (int ch = 0; ch < 4; ++ch)
        sum[ch] += static_cast<double>(channel(colors[m], ch)) * static_cast<double>(weight[m]);
      total += static_cast<double>(weight[m]);
    }
    std::array<int, 4> mean{};
    for (int ch = 0; ch < 4; ++ch) mean[ch] = static_cast<int>(roundHalfUp(sum[ch] / total));
    const ColorValue representative = packColor(mean[0], mean[1], mean[2], std::max(1, mean[3]));
    for (std::size_t m : box.members) out.map[colors[m]] = representative;
    if (std::find(out.palette.begin(), out.palette.end(), representative) == out.palette.end())
      out.palette.push_back(representative);
  }
  return out;
}

ImportPalette buildImportPalette(const std::vector<const ImportPicture*>& pictures, int width,
                                 int height, const std::optional<QuantizeOptions>& quantize) {
  ImportPalette out;
  SeenColors seen = seeColors(pictures, width, height);
  const int n = static_cast<int>(seen.order.size());
  out.colorCount = n;
  std::vector<ColorValue> list = std::move(seen.order);
  if (n > kMaxImportColors || (quantize && n > quantize->colors)) {
    const int target = quantize ? std::min(quantize->colors, kMaxImportColors) : 0;
    if (!quantize || target < 1) {
      out.ok = false;
      return out;
    }
    ColorCounts counts;
    counts.reserve(list.size());
    for (ColorValue c : list) counts[c] = *seen.counts.find(c);
    MedianCut cut = medianCut(list, counts, target);
    out.remap = std::move(cut.map);
    list = std::move(cut.palette);
    out.report.push_back(import::quantized(n, static_cast<int>(list.size())));
  }
  out.palette.colors = {0};
  for (ColorValue c : list) {
    if (out.toIndex.count(c)) continue;
    out.toIndex[c] = static_cast<int>(out.palette.colors.size());
    out.palette.colors.push_back(c);
  }
  return out;
}

IndexBuffer rgbaToIndices(const ImportPicture& rgba, int width, int height,
                          const ImportPalette& palette) {
  auto out = std::make_shared<Bytes>(
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  // One table from each incoming colour straight to its slot.
  import::ColorTable slots(palette.remap ? palette.remap->size() : palette.toIndex.size());
  auto slotOf = [&](ColorValue c) -> std::uint8_t {
    if (auto* known = slots.find(c)) return static_cast<std::uint8_t>(*known);
    ColorValue mapped = c;
    if (palette.remap) {
      auto it = palette.remap->find(c);
      if (it != palette.remap->end()) mapped = it->second;
    }
    auto it = palette.toIndex.find(mapped);
    const int index = it == palette.toIndex.end() ? 0 : it->second;
    bool added = false;
    slots.at(c, index, added);
    return static_cast<std::uint8_t>(index);
  };
  ColorValue last = 0;
  std::uint8_t lastIndex = 0;
  import::forEachCanvasRow(rgba, width, height, 4, [&](const std::uint8_t* p, std::size_t count, std::size_t at) {
    std::uint8_t* q = out->data() + at;
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    const ColorValue c = import::pixelColor(p);
    if (c == 0) continue;
    if (c != last) {
      last = c;
      lastIndex = slotOf(c);
    }
    q[i] = lastIndex;
  }
});
return out;
}

}  // namespace zek
