// The .zek writer and reader on the 200 × 200, 32 layers × 16 frames document,
// against nlohmann parsing and dumping the same text (the floor the file format
// is measured from).

#include <benchmark/benchmark.h>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {
namespace {

Document benchDocument(int frames = 16) {
  Document doc = newDocument(200, 200);
  for (int i = 1; i < 32; ++i) doc.palette.colors.push_back(packColor(i * 8, 255 - i * 8, i * 3));
  doc.cels.clear();
  doc.layers.clear();
  doc.frames.clear();
  for (int f = 0; f < frames; ++f) doc.frames.push_back({"frame-" + std::to_string(f), 100});
  std::uint32_t seed = 12345;
  for (int l = 0; l < 32; ++l) {
    Layer layer;
    layer.id = "layer-" + std::to_string(l);
    layer.name = "Layer " + std::to_string(l + 1);
    doc.layers.push_back(layer);
    for (const auto& frame : doc.frames) {
      auto pixels = blankBuffer(200, 200);
      for (auto& p : *pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = static_cast<std::uint8_t>((seed >> 24) % 32);
      }
      doc.cels.set(celKey(layer.id, frame.id), makeCel(layer.id, frame.id, pixels));
    }
  }
  return doc;
}

const Document& document() {
  static const Document doc = benchDocument();
  return doc;
}

const std::string& documentText() {
  static const std::string text = documentFileText(writeDocumentFile(document()));
  return text;
}

void BM_WriteDocumentFile(benchmark::State& state) {
  for (auto _ : state) {
    std::string text = documentFileText(writeDocumentFile(document()));
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * documentText().size()));
}
BENCHMARK(BM_WriteDocumentFile)->Unit(benchmark::kMillisecond);

void BM_ReadDocumentFile(benchmark::State& state) {
  for (auto _ : state) {
    auto parsed = parseDocumentFileText(documentText());
    auto doc = readDocumentFile(*parsed);
    if (!doc) state.SkipWithError(doc.error().c_str());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * documentText().size()));
}
BENCHMARK(BM_ReadDocumentFile)->Unit(benchmark::kMillisecond);

void BM_JsonBaseline(benchmark::State& state) {
  for (auto _ : state) {
    auto json = Json::parse(documentText());
    std::string text = json.dump(2);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * documentText().size()));
}
BENCHMARK(BM_JsonBaseline)->Unit(benchmark::kMillisecond);

// The same document with 64 frames: a file of about 109 MB, read from its text (parse and
// read) against the bare JSON parse of that text.
const std::string& largeDocumentText() {
  static const std::string text = documentFileText(writeDocumentFile(benchDocument(64)));
  return text;
}

void BM_OpenLargeZek(benchmark::State& state) {
  const std::string& text = largeDocumentText();
  for (auto _ : state) {
    auto parsed = parseDocumentFileText(text);
    if (!parsed) state.SkipWithError(parsed.error().c_str());
    auto doc = readDocumentFile(*parsed);
    if (!doc) state.SkipWithError(doc.error().c_str());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OpenLargeZek)->Unit(benchmark::kMillisecond);

void BM_ParseLargeZekJson(benchmark::State& state) {
  const std::string& text = largeDocumentText();
  for (auto _ : state) {
    auto json = Json::parse(text);
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLargeZekJson)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
