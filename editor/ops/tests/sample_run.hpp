#pragma once
// Every op's sample, and one run of a sample with a parameter's value replaced: the tests that
// walk every parameter of the table with values it must refuse.
#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "op_fixture.hpp"
#include "op_samples.hpp"
#include "ops/apply_op.hpp"

namespace zek::test {

inline std::vector<OpSample> everyOpSample() {
  std::vector<OpSample> out;
  for (auto group : {&pixelOpSamples, &deformerOpSamples, &layerOpSamples, &terrainOpSamples,
                     &frameOpSamples, &paletteOpSamples, &sliceOpSamples, &documentOpSamples}) {
    for (const OpSample& sample : group()) out.push_back(sample);
  }
  return out;
}

// The sample's op on a fresh sample document after its setup, with one parameter replaced.
struct SampleRun {
  DocumentEditor editor{sampleDocument()};
  Json op;
  SampleRun(const OpSample& sample, const std::string& param, const Json& value) {
    std::vector<OpResult> results;
    for (const auto& setup : Json::parse(sample.setup)) {
      results.push_back(applyOp(editor, withResults(setup, results)));
    }
    op = withResults(Json::parse(sample.op), results);
    op[param] = value;
  }
  OpResult run() { return applyOp(editor, op); }
};

}  // namespace zek::test
