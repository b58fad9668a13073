#pragma once
// Slices at the ends of what addSlice and setSlice take (x and y any int, w and h from 1 to the
// largest int), for every place that works with a slice's rectangle.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek::test {

struct ExtremeSlice {
  Slice slice;
  // What shows of it over a 4 × 3 canvas at zoom 8: a slice of ordinary size with the same
  // sides near the canvas and its far sides moved by whole dash periods (7 cells at zoom 8),
  // or none when nothing of it shows.
  std::optional<Slice> standIn;
};

inline std::vector<ExtremeSlice> extremeSlices() {
  constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  std::vector<ExtremeSlice> rows{
      {{"", "", hi, hi, hi, hi}, std::nullopt},
      {{"", "", lo, lo, hi, hi}, std::nullopt},  // its last cell is (-2, -2)
      {{"", "", -1, -1, hi, hi}, std::nullopt},  // over the whole canvas, its sides outside
      {{"", "", 2000000000, 2000000000, 2000000000, 2000000000}, std::nullopt},
      {{"", "", hi - 1, lo, 2, hi}, std::nullopt},
      {{"", "", lo, hi, 1, 1}, std::nullopt},
      {{"", "", hi, lo, 1431655764, 2147483646}, std::nullopt},    // 2:3, its half-width even
      {{"", "", lo + 2, 0, hi, 2}, Slice{"", "", -14, 0, 15, 2}},  // its right side at cell 1
      {{"", "", 1, lo + 3, 2, hi}, Slice{"", "", 1, -13, 2, 15}},  // its bottom at row 2
      {{"", "", 0, 0, hi, hi}, Slice{"", "", 0, 0, 15, 15}},
  };
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (Slice* s : {&rows[k].slice, rows[k].standIn ? &*rows[k].standIn : nullptr}) {
      if (!s) continue;
      s->id = "slice-" + std::to_string(k + 1);
      s->name = "s" + std::to_string(k + 1);
    }
  }
  return rows;
}

}  // namespace zek::test
