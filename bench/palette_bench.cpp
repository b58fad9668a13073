// Removing a palette colour with a merge rewrites every image of the document once; compare
// with BM_TouchLayerBytes/512, which reads the same 512 cels of 200 x 200 once and writes.
#include <benchmark/benchmark.h>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

constexpr int kSide = 200;

// 32 layers x 16 frames, every cel its own image, holding the pattern BM_TouchLayerBytes
// draws on its layer of the same number: indices 1-15 and some transparency.
Document paletteDoc() {
  Document doc;
  doc.width = doc.height = kSide;
  doc.palette.colors = {0};
  for (int i = 1; i < 16; ++i) {
    doc.palette.colors.push_back(packColor(i * 16, 255 - i * 12, i * 5, i % 5 == 0 ? 160 : 255));
  }
  for (int f = 0; f < 16; ++f) doc.frames.push_back(Frame{"F" + std::to_string(f)});
  for (int l = 0; l < 32; ++l) {
    Layer layer{.id = "L" + std::to_string(l), .name = "Layer"};
    for (int f = 0; f < 16; ++f) {
      const int k = l * 16 + f;
      auto px = std::make_shared<Bytes>(kSide * kSide, 0);
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const int v = (x * (k + 3) + y * (2 * k + 1)) % 23;
          (*px)[y * kSide + x] = static_cast<std::uint8_t>(v < 15 ? v + 1 : 0);
        }
      }
      const std::string frame = doc.frames[static_cast<std::size_t>(f)].id;
      doc.cels.set(celKey(layer.id, frame), makeCel(layer.id, frame, std::move(px)));
    }
    doc.layers.push_back(std::move(layer));
  }
  return doc;
}

// The op and its one undo step; the undo that resets the document is not timed.
void BM_RemovePaletteColorRemap(benchmark::State& state) {
  DocumentEditor editor(paletteDoc());
  const Op remove{{"op", "removePaletteColor"}, {"index", 5}, {"onUsed", {{"mergeTo", 9}}}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(applyOp(editor, remove));
    state.PauseTiming();
    editor.undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RemovePaletteColorRemap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
