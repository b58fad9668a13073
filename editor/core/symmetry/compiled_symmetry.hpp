#pragma once
// Drawing symmetry compiled into its closed group of mirror matrices. Compiled groups are cached
// and shared: a holder keeps its group even after the cache is emptied.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/wrap.hpp"

namespace zek {

// The mirror names in canonical order: about the vertical axis, the horizontal axis, the
// diagonal (top-left to bottom-right) and the anti-diagonal.
inline constexpr std::array<std::string_view, 4> mirrorNames{"x", "y", "d", "a"};

// The known names of the list in canonical order, each once.
std::vector<std::string> canonicalMirrors(const std::vector<std::string>& mirrors);

struct CompiledSymmetry {
  int ax2 = 0;  // twice the x of the vertical axis
  int by2 = 0;  // twice the y of the horizontal axis
  // Row-major 2 × 2 matrices [m00, m01, m10, m11] acting on offsets from the axes; element 0 is
  // the identity, the rest follow in breadth-first order of the closure.
  std::array<std::int8_t, 32> mats{};
  int count = 1;  // 1, 2, 4 or 8
};

using CompiledSymmetryPtr = std::shared_ptr<const CompiledSymmetry>;

// None when no mirror is left; diagonal mirrors are dropped when ax2 and by2 differ in parity.
CompiledSymmetryPtr compileSymmetry(int ax2, int by2, const std::vector<std::string>& mirrors);

// Whether the group holds the matrix of mirrorNames[mirror].
bool groupHasMirror(const CompiledSymmetry& compiled, std::size_t mirror);

// The cache is emptied before storing when it already holds more than this many groups.
inline constexpr std::size_t symmetryCacheLimit = 32;
std::size_t symmetryCacheSize();
void clearSymmetryCache();

// Room for the images of one pixel: 8 (x, y) pairs.
using SymmetryImageBuffer = std::array<int, 16>;

// Writes the distinct on-canvas images of pixel (x, y), the pixel itself first, as pairs into
// `out` and answers their count. Wrapping axes fold images back onto the canvas.
int symmetryImages(const CompiledSymmetry& compiled, int x, int y, int width, int height,
                   SymmetryImageBuffer& out, std::optional<TileMode> mode = std::nullopt);

}  // namespace zek
