// The largest Bézier mesh warp (32 × 32 cells at subdiv 64) on 200 × 200, with its handles
// near the canvas (planned, then drawn) and a million pixels out (planned, then refused): the
// refusal costs no more than the warp a mesh near the canvas is allowed.
#include <benchmark/benchmark.h>

#include "core/warp/warp.hpp"

namespace {

using namespace zek;

constexpr int kSide = 200, kCells = 32;

BezierMesh largestMesh(double push) {
  BezierMesh m{kCells, kCells, {}, {}, {}, std::nullopt, std::nullopt};
  m.anchors = gridPoints(evenLines(kSide, kCells), evenLines(kSide, kCells));
  const auto at = [&](int c, int r) {
    return m.anchors[static_cast<std::size_t>(r * (kCells + 1) + c)];
  };
  const auto handle = [&](Point a, Point b, int k) {
    const double s = k % 2 ? push : -push;
    return HandlePair{{a.x + (b.x - a.x) / 3 + s, a.y + (b.y - a.y) / 3 - s},
                      {a.x + 2 * (b.x - a.x) / 3 - s, a.y + 2 * (b.y - a.y) / 3 + s}};
  };
  for (int r = 0; r <= kCells; ++r)
    for (int c = 0; c < kCells; ++c) m.hEdges.push_back(handle(at(c, r), at(c + 1, r), r + c));
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c <= kCells; ++c) m.vEdges.push_back(handle(at(c, r), at(c, r + 1), r + c));
  return m;
}

void warpLargest(benchmark::State& state, double push) {
  const BezierMesh mesh = largestMesh(push);
  Bytes px(kSide * kSide, 0);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(1 + i % 7);
  for (auto _ : state) benchmark::DoNotOptimize(bezierMeshWarp(px, kSide, kSide, mesh, 64));
  state.counters["planned"] =
      static_cast<double>(plannedBezierMeshWork(mesh, 64, kSide, kSide).value_or(0));
}

void BM_BezierMeshWarpNear(benchmark::State& state) {
  warpLargest(state, 2);
}
BENCHMARK(BM_BezierMeshWarpNear)->Unit(benchmark::kMillisecond);

void BM_BezierMeshWarpFar(benchmark::State& state) {
  warpLargest(state, 1e6);
}
BENCHMARK(BM_BezierMeshWarpFar)->Unit(benchmark::kMillisecond);

}  // namespace
