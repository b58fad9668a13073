// The hostile pictures and Photoshop documents only the window imports (a picture is decoded
// on the UI thread; a PSD in the import task), read as the window reads them: each
// benchmark's time is what one input holds its thread, and `refused` tells whether it was
// refused. bench/hostile_inputs.sh sets ZEK_HOSTILE_INPUTS to the source folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/image/image_codec.hpp"
#include "formats/registry/document_formats.hpp"

namespace zek {
namespace {

struct HostileInput {
  const char* path;  // below the source folder
  bool picture;      // else a PSD document
};
constexpr HostileInput kInputs[] = {
    {"editor/formats/tests/data/images/declared-8200x4098.jpg", true},
    {"fuzz/corpus_psd/timeline-frame-id-2e214.psd", false},
    {"fuzz/corpus_psd/empty-channel-memcpy.psd", false},
};

void BM_ImportHostile(benchmark::State& state) {
  const HostileInput& input = kInputs[state.range(0)];
  const char* root = std::getenv("ZEK_HOSTILE_INPUTS");
  std::ifstream file(std::string(root ? root : ".") + "/" + input.path, std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.empty()) return state.SkipWithError("set ZEK_HOSTILE_INPUTS to the source folder");
  state.SetLabel(input.path);
  bool refused = false;
  for (auto _ : state) {
    if (input.picture) {
      refused = !decodeImageBytes(bytes);
    } else {
      refused = !findDocumentFormat("psd")->readDocument(bytes, FormatReadOptions{}).ok();
    }
    benchmark::DoNotOptimize(refused);
  }
  state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(BM_ImportHostile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek
