// Compositing against the memory floor, an arbitrary-angle warp, and a pose span whose every
// generated frame is such a warp.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include "bench_documents.hpp"
#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"
#include "core/model/cels.hpp"
#include "core/tween/tween_render.hpp"
#include "core/warp/warp.hpp"

namespace {

constexpr int kSide = 200;

// Every `outlineEvery`-th layer gets an outline (none for 0), never a clipped one.
zek::Document layeredDoc(int layers, int outlineEvery) {
  zek::Document doc;
  doc.width = doc.height = kSide;
  doc.frames.push_back(zek::Frame{.id = "F"});
  doc.palette.colors = {0};
  for (int i = 1; i < 16; ++i) {
    doc.palette.colors.push_back(
        zek::packColor(i * 16, 255 - i * 12, i * 5, i % 5 == 0 ? 160 : 255));
  }
  for (int l = 0; l < layers; ++l) {
    zek::Layer layer{.id = "L" + std::to_string(l), .name = "Layer"};
    layer.clipped = l % 4 == 3;
    if (outlineEvery && l % outlineEvery == 5 % outlineEvery)
      layer.outline = zek::LayerOutline{2, 1, "square", "outside"};
    auto px = std::make_shared<zek::Bytes>(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int v = (x * (l + 3) + y * (2 * l + 1)) % 23;
        (*px)[y * kSide + x] = static_cast<std::uint8_t>(v < 15 ? v + 1 : 0);
      }
    }
    doc.cels.set(zek::celKey(layer.id, "F"), zek::Cel{layer.id, "F", "img-" + layer.id, px});
    doc.layers.push_back(std::move(layer));
  }
  return doc;
}

void flattenWith(benchmark::State& state, int outlineEvery) {
  const zek::Document doc = layeredDoc(static_cast<int>(state.range(0)), outlineEvery);
  for (auto _ : state) benchmark::DoNotOptimize(zek::flattenFrame(doc, "F"));
}

// An eighth of the layers outlined.
void BM_FlattenFrame(benchmark::State& state) {
  flattenWith(state, 8);
}
BENCHMARK(BM_FlattenFrame)->Arg(1)->Arg(8)->Arg(32);

void BM_FlattenFrameNoOutlines(benchmark::State& state) {
  flattenWith(state, 0);
}
BENCHMARK(BM_FlattenFrameNoOutlines)->Arg(1)->Arg(8)->Arg(32);

// The whole composite the editor's views draw, of a 1024 x 1024 document with 16 layers: what a
// stroke's refresh once cost per display frame (BM_StrokeRefresh).
void BM_FlattenFrameLarge(benchmark::State& state) {
  const zek::Document doc = zek::bench::patternedLayersDocument(1024, 16);
  for (auto _ : state)
    benchmark::DoNotOptimize(zek::flattenFrameWithOpacity(doc, doc.frames[0].id));
}
BENCHMARK(BM_FlattenFrameLarge)->Unit(benchmark::kMillisecond);

// The floor: read the same layer buffers once and write opaque RGBA, nothing else.
void BM_TouchLayerBytes(benchmark::State& state) {
  const zek::Document doc = layeredDoc(static_cast<int>(state.range(0)), 0);
  std::array<std::uint32_t, 256> lut{};
  for (std::size_t k = 1; k < doc.palette.colors.size(); ++k) lut[k] = doc.palette.colors[k];
  for (auto _ : state) {
    zek::Bytes out(static_cast<std::size_t>(kSide) * kSide * 4, 0);
    for (const auto& layer : doc.layers) {
      const zek::Bytes& px = *zek::getCel(doc, layer.id, "F")->pixels;
      for (std::size_t i = 0; i < px.size(); ++i) {
        if (px[i]) std::memcpy(&out[i * 4], &lut[px[i]], 4);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_TouchLayerBytes)->Arg(1)->Arg(8)->Arg(32);

// What the flatten is set against its floor by: the same 32 layers, a quarter of them outlined
// (and a quarter clipped), beside BM_TouchLayerBytes/32.
void BM_FlattenFrameQuarterOutlined(benchmark::State& state) {
  flattenWith(state, 4);
}
BENCHMARK(BM_FlattenFrameQuarterOutlined)->Arg(32);
// As many cels as 32 layers x 16 frames: the floor of BM_RemovePaletteColorRemap.
BENCHMARK(BM_TouchLayerBytes)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_WarpRotate(benchmark::State& state) {
  const zek::Document doc = layeredDoc(1, 0);
  const zek::Bytes& px = *zek::getCel(doc, "L0", "F")->pixels;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zek::warpPixels(px, kSide, kSide, zek::RotateParams{37.5}));
  }
}
BENCHMARK(BM_WarpRotate);

// A pose span over 16 frames (15 generated) turning the picture up to 37.5°: items per second
// are generated frames, each to be set against one BM_WarpRotate.
void BM_RenderTweenSpan(benchmark::State& state) {
  const zek::Document doc = layeredDoc(1, 0);
  const zek::Bytes& px = *zek::getCel(doc, "L0", "F")->pixels;
  std::vector<zek::Frame> frames;
  for (int i = 0; i < 16; ++i) frames.push_back(zek::Frame{.id = "F" + std::to_string(i)});
  const zek::TweenSpan span{"T",   "L0",     "F0",
                            "F15", "linear", zek::DeformerParams(zek::RotateParams{37.5})};
  for (auto _ : state) {
    benchmark::DoNotOptimize(zek::renderTweenSpan(span, frames, px, kSide, kSide, std::nullopt));
  }
  state.SetItemsProcessed(state.iterations() * 15);
}
BENCHMARK(BM_RenderTweenSpan)->Unit(benchmark::kMillisecond);

}  // namespace
