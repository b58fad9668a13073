// Huge texts in every parameter of every op: a refusal quotes at most a short prefix of what
// it refuses, whichever parameter and op carried it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "op_fixture.hpp"
#include "op_samples.hpp"
#include "ops/apply_op.hpp"

namespace zek::test {
namespace {

std::vector<OpSample> everySample() {
  std::vector<OpSample> out;
  for (auto group : {&pixelOpSamples, &deformerOpSamples, &layerOpSamples, &terrainOpSamples,
                     &frameOpSamples, &paletteOpSamples, &sliceOpSamples, &documentOpSamples}) {
    for (const OpSample& sample : group()) out.push_back(sample);
  }
  return out;
}

// Runs `check` (op name, parameter, result) for the sample of every op with the parameter's
// value replaced by `value`, each on a fresh sample document after the sample's setup.
template <class Check>
void forEachParameter(const Json& value, Check check) {
  for (const OpSample& sample : everySample()) {
    const Json op = Json::parse(sample.op);
    for (std::string_view param : findOpSpec(op["op"].get<std::string>())->params) {
      DocumentEditor editor(sampleDocument());
      std::vector<OpResult> results;
      for (const auto& setup : Json::parse(sample.setup)) {
        results.push_back(applyOp(editor, withResults(setup, results)));
      }
      Json changed = withResults(op, results);
      changed[std::string(param)] = value;
      check(op["op"].get<std::string>(), std::string(param), applyOp(editor, changed));
    }
  }
}

TEST(LongTexts, ARefusalQuotesAShortPrefixOfAHugeValue) {
  const std::string huge(1 << 16, 'x');
  forEachParameter(huge, [](const std::string& op, const std::string& param, OpResult result) {
    if (opOk(result)) return;
    EXPECT_LT(result["error"].get<std::string>().size(), 400u) << op << "." << param;
  });
  // A huge member name, an op name and a list of texts are quoted the same way.
  DocumentEditor editor(sampleDocument());
  for (const Json& op : {Json{{"op", "deleteLayer"}, {huge, 1}}, Json{{"op", huge}},
                         Json{{"op", "deleteLayer"}, {"layerId", Json::array({huge, huge})}}}) {
    const OpResult result = applyOp(editor, op);
    ASSERT_FALSE(opOk(result));
    EXPECT_LT(result["error"].get<std::string>().size(), 1000u) << result.dump().substr(0, 200);
  }
}

}  // namespace
}  // namespace zek::test
