#pragma once
// What a document file may ask of memory and of the code that later uses it (the pixels it
// plans are held to kMaxDocumentPixelBytes, as every edit inside the editor is).

#include <cstddef>
#include <cstdint>

#include "core/model/planned_pixels.hpp"

namespace zek {

inline constexpr int kMaxFileCanvasSide = 16384;
// Cel buffers and saved-selection masks of one file together.
inline constexpr std::uint64_t kMaxFilePixelBytes = std::uint64_t{1} << 30;
// The longest frame a file may hold (one hour).
inline constexpr double kMaxFileFrameMs = 3'600'000;
// Deeper nesting than any document has; refused before it reaches recursive code.
inline constexpr int kMaxFileJsonDepth = 64;
// More values (counted by their separators and brackets outside texts) than a document needs:
// refused before the parser builds them, as each takes 16 bytes or more in memory, so that a
// file of nothing but small numbers cannot take many times its size.
inline constexpr std::uint64_t kMaxFileJsonValues = std::uint64_t{1} << 26;

// Counts the bytes a reader allocates for pixels against kMaxFilePixelBytes.
class PixelBudget {
 public:
  bool canTake(std::uint64_t bytes) const { return bytes <= kMaxFilePixelBytes - used_; }
  // False (and nothing taken) when the bytes would pass the budget.
  bool take(std::uint64_t bytes) {
    if (!canTake(bytes)) return false;
    used_ += bytes;
    return true;
  }

 private:
  std::uint64_t used_ = 0;
};

}  // namespace zek
