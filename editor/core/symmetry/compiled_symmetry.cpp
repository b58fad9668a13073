/*
 * Turns mirror names and axis positions into a group of 2 × 2 matrices, then maps pixels through
 * it. The names become a bit set, which together with the axes keys a process-wide cache; on a
 * miss the group is closed by repeated multiplication. Mapping works in doubled coordinates, so
 * that axes between pixels and axes through pixel centres are both integers.
 */
#include "core/symmetry/compiled_symmetry.hpp"

#include <algorithm>
#include <map>
#include <tuple>

namespace zek {

namespace {

using Mat = std::array<int, 4>;

// Indexed like mirrorNames.
constexpr std::array<Mat, 4> mirrorMats{
    {{-1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 1, 0}, {0, -1, -1, 0}}};

Mat multiply(const Mat& g, const Mat& e) {
  return {g[0] * e[0] + g[1] * e[2], g[0] * e[1] + g[1] * e[3], g[2] * e[0] + g[3] * e[2],
          g[2] * e[1] + g[3] * e[3]};
}

// Bit i set = mirrorNames[i] present.
unsigned mirrorBits(const std::vector<std::string>& mirrors) {
  unsigned bits = 0;
  for (const auto& name : mirrors) {
    for (std::size_t i = 0; i < mirrorNames.size(); ++i) {
      if (mirrorNames[i] == name) bits |= 1u << i;
    }
  }
  return bits;
}

using CacheKey = std::tuple<int, int, unsigned>;

std::map<CacheKey, CompiledSymmetryPtr>& cache() {
  static std::map<CacheKey, CompiledSymmetryPtr> entries;
  return entries;
}

CompiledSymmetryPtr closeGroup(int ax2, int by2, unsigned bits) {
  std::vector<Mat> group{{1, 0, 0, 1}};
  // The list grows while it is walked: each element is multiplied by the chosen mirrors and unseen
  // products are queued, until nothing new appears. Mirrors x and y give 4 elements; x and d give
  // 8, which fills mats.
  for (std::size_t i = 0; i < group.size(); ++i) {
    for (std::size_t m = 0; m < mirrorMats.size(); ++m) {
      if (!(bits & (1u << m))) continue;
      const Mat product = multiply(mirrorMats[m], group[i]);
      if (std::find(group.begin(), group.end(), product) == group.end()) group.push_back(product);
    }
  }
  auto out = std::make_shared<CompiledSymmetry>();
  out->ax2 = ax2;
  out->by2 = by2;
  out->count = static_cast<int>(group.size());
  for (std::size_t i = 0; i < group.size(); ++i) {
    for (std::size_t k = 0; k < 4; ++k)
      out->mats[i * 4 + k] = static_cast<std::int8_t>(group[i][k]);
  }
  return out;
}

}  // namespace

std::vector<std::string> canonicalMirrors(const std::vector<std::string>& mirrors) {
  const unsigned bits = mirrorBits(mirrors);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < mirrorNames.size(); ++i) {
    if (bits & (1u << i)) out.emplace_back(mirrorNames[i]);
  }
  return out;
}

CompiledSymmetryPtr compileSymmetry(int ax2, int by2, const std::vector<std::string>& mirrors) {
  unsigned bits = mirrorBits(mirrors);
  constexpr unsigned diagonals = 0b1100;
  // A diagonal swaps the two offsets, so axes of different parity put images between pixels: ax2 =
  // 8 and by2 = 7 send pixel (0, 0) to X = 8 - 6 = 2, an even value.
  if ((bits & diagonals) && ((ax2 - by2) % 2 != 0)) bits &= ~diagonals;
  if (bits == 0) return nullptr;
  auto& entries = cache();
  const CacheKey key{ax2, by2, bits};
  if (auto it = entries.find(key); it != entries.end()) return it->second;
  auto compiled = closeGroup(ax2, by2, bits);
  if (entries.size() > symmetryCacheLimit) entries.clear();
  entries.emplace(key, compiled);
  return compiled;
}

// Searches the closed group, so it also finds implied mirrors: x and d together bring in y and a.
bool groupHasMirror(const CompiledSymmetry& compiled, std::size_t mirror) {
  if (mirror >= mirrorMats.size()) return false;
  for (int e = 0; e < compiled.count; ++e) {
    bool same = true;
    for (std::size_t k = 0; k < 4; ++k) {
      same = same && compiled.mats[static_cast<std::size_t>(e) * 4 + k] == mirrorMats[mirror][k];
    }
    if (same) return true;
  }
  return false;
}

std::size_t symmetryCacheSize() {
  return cache().size();
}
void clearSymmetryCache() {
  cache().clear();
}

int symmetryImages(const CompiledSymmetry& compiled, int x, int y, int width, int height,
                   SymmetryImageBuffer& out, std::optional<TileMode> mode) {
  // Twice the offset of the pixel's centre from the axis. With ax2 = 8, x = 2 gives -3; its x
  // mirror has X = 8 + 3 = 11, which is pixel 5.
  const int dx = 2 * x + 1 - compiled.ax2;
  const int dy = 2 * y + 1 - compiled.by2;
  int n = 0;
  for (int e = 0; e < compiled.count; ++e) {
    const auto* m = &compiled.mats[static_cast<std::size_t>(e) * 4];
    const int X = compiled.ax2 + m[0] * dx + m[1] * dy;
    const int Y = compiled.by2 + m[2] * dx + m[3] * dy;
    if (X % 2 == 0 || Y % 2 == 0) continue;  // between pixels
    // X and Y are odd here, so both divisions are exact, for negative values too.
    int px = (X - 1) / 2;
    int py = (Y - 1) / 2;
    if (wrapsX(mode) && width > 0) px = wrapCoord(px, width);
    if (wrapsY(mode) && height > 0) py = wrapCoord(py, height);
    if (px < 0 || py < 0 || px >= width || py >= height) continue;
    bool seen = false;
    // Images coincide when a pixel lies on an axis or wrapping folds two together.
    for (int k = 0; k < n && !seen; ++k) seen = out[2 * k] == px && out[2 * k + 1] == py;
    if (seen) continue;
    out[2 * n] = px;
    out[2 * n + 1] = py;
    ++n;
  }
  return n;
}

}  // namespace zek
