#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/selection/pickers.hpp"

namespace {

// Contiguous fill of a square canvas: a 200 × 200 document, and a 2048 × 2048 imported-size
// buffer. The canvas holds one index with a grid of one-pixel walls every 16 pixels that leave
// a gap in each, so the flood winds through every cell.
void BM_FloodFill(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool wall = (x % 16 == 15 && y % 16 != 7) || (y % 16 == 15 && x % 16 != 7);
      if (wall) buffer[static_cast<std::size_t>(y) * size + x] = 1;
    }
  }
  std::size_t selected = 0;
  for (auto _ : state) {
    const auto area = zek::floodSelect(buffer, size, size, 0, 0, std::nullopt);
    selected = area.size();
    benchmark::DoNotOptimize(selected);
  }
  state.counters["pixels"] = static_cast<double>(selected);
}
BENCHMARK(BM_FloodFill)->Arg(200)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
