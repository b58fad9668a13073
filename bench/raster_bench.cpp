#include <benchmark/benchmark.h>

#include <string>

#include "core/raster/ellipse.hpp"
#include "core/text/bitmap_font.hpp"
#include "core/text/text_raster.hpp"

namespace {

// A 200-character line mixing kana, kanji and ASCII.
std::string mixedLine() {
  const std::string pieces[] = {"あいうえお",     "カタカナ", "漢字混じり",
                                "Pixel Art 123 ", "ｱｲｳ",      "美咲"};
  std::string line;
  size_t count = 0;
  for (size_t i = 0; count < 200; ++i) {
    const std::string& piece = pieces[i % std::size(pieces)];
    for (size_t at = 0; at < piece.size() && count < 200; ++count) {
      size_t len = 1;
      auto lead = static_cast<unsigned char>(piece[at]);
      if (lead >= 0xF0)
        len = 4;
      else if (lead >= 0xE0)
        len = 3;
      else if (lead >= 0xC0)
        len = 2;
      line.append(piece, at, len);
      at += len;
    }
  }
  return line;
}

void BM_RasterizeText(benchmark::State& state) {
  const zek::BitmapFont* font = zek::getFont("misaki");
  const std::string text = mixedLine();
  for (auto _ : state) benchmark::DoNotOptimize(zek::rasterizeText(text, *font));
}
BENCHMARK(BM_RasterizeText);

void BM_EllipsePoints(benchmark::State& state) {
  const bool filled = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(zek::ellipsePoints(0, 0, 199, 199, filled));
}
BENCHMARK(BM_EllipsePoints)->Arg(0)->Arg(1);

}  // namespace
