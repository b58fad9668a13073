#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_documents.hpp"
#include "core/selection/pickers.hpp"

namespace {

// The contiguous area a fill covers (the flood alone, no pixel written) on a square canvas: a
// 200 × 200 document, the 1024 × 1024 layer that BM_FloodFillAction fills through the
// controller, and a 2048 × 2048 imported-size buffer. The canvas holds one index with a grid
// of one-pixel walls every 16 pixels that leave a gap in each, so the flood winds through
// every cell.
void BM_FloodSelect(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const zek::Bytes buffer = zek::bench::wallGrid(size);
  std::size_t selected = 0;
  for (auto _ : state) {
    const auto area = zek::floodSelect(buffer, size, size, 0, 0, std::nullopt);
    selected = area.size();
    benchmark::DoNotOptimize(selected);
  }
  state.counters["pixels"] = static_cast<double>(selected);
}
BENCHMARK(BM_FloodSelect)->Arg(200)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

// The floor of BM_FloodSelect: read every pixel of the same canvas once and write one byte of
// area for each, nothing else.
void BM_TouchFloodBytes(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const zek::Bytes buffer = zek::bench::wallGrid(size);
  zek::Bytes area(buffer.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < buffer.size(); ++i) area[i] = buffer[i] == 0;
    benchmark::DoNotOptimize(area.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TouchFloodBytes)->Arg(200)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
