// Huge texts in every parameter of every op: a refusal quotes at most a short prefix of what
// it refuses, whichever parameter and op carried it, and every name and id is held to a length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "op_fixture.hpp"
#include "ops/apply_op.hpp"
#include "ops/param_kinds.hpp"
#include "sample_run.hpp"

namespace zek::test {
namespace {

// Runs `check` (op name, parameter, result) for the sample of every op with the parameter's
// value replaced by `value`, each on a fresh sample document after the sample's setup.
template <class Check>
void forEachParameter(const Json& value, Check check) {
  for (const OpSample& sample : everyOpSample()) {
    const std::string op = Json::parse(sample.op)["op"];
    for (std::string_view param : findOpSpec(op)->params) {
      SampleRun run(sample, std::string(param), value);
      check(op, std::string(param), run.run());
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

TEST(LongTexts, EveryNameAndIdOfEveryOpIsRefusedPastItsLengthNamingTheLimit) {
  const std::string huge(1 << 16, 'x');
  int checked = 0;
  for (const OpSample& sample : everyOpSample()) {
    const std::string name = Json::parse(sample.op)["op"];
    for (std::string_view param : findOpSpec(name)->params) {
      const auto kind = paramKind(name, param);
      if (!kind || kind == ParamKind::Boolean || kind == ParamKind::Number ||
          kind == ParamKind::Integer || kind == ParamKind::Own)
        continue;
      const bool list = kind == ParamKind::IdList || kind == ParamKind::NameList;
      const Json value = list ? Json::array({"F1", huge}) : Json(huge);
      SampleRun run(sample, std::string(param), value);
      const bool isName = kind == ParamKind::Name || kind == ParamKind::NameList;
      const std::string limit = isName ? "256" : "128";
      EXPECT_EQ(run.run().value("error", std::string()),
                "parameter '" + std::string(param) + "' of op '" + name +
                    "' is too long: 65536 characters, at most " + limit);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

// The limits count UTF-16 units of what the op keeps: a trimmed name, an emoji as two.
TEST(LongTexts, NamesUpTo256UnitsAndIdsUpTo128Pass) {
  const std::string a256(256, 'a'), emoji128 = [] {
    std::string out;
    for (int i = 0; i < 128; ++i) out += "\U0001F600";
    return out;
  }();
  struct Case {
    Json op;
    std::string error;  // empty: the op runs
  } cases[] = {
      {{{"op", "renameLayer"}, {"layerId", "L1"}, {"name", a256}}, ""},
      {{{"op", "renameLayer"}, {"layerId", "L1"}, {"name", " " + a256 + "\u3000"}}, ""},
      {{{"op", "renameLayer"}, {"layerId", "L1"}, {"name", emoji128}}, ""},
      {{{"op", "renameLayer"}, {"layerId", "L1"}, {"name", emoji128 + "b"}},
       "parameter 'name' of op 'renameLayer' is too long: 257 characters, at most 256"},
      {{{"op", "addTag"}, {"name", a256 + "b"}, {"fromFrameId", "F1"}, {"toFrameId", "F1"}},
       "parameter 'name' of op 'addTag' is too long: 257 characters, at most 256"},
      {{{"op", "renameLayer"}, {"layerId", std::string(128, 'L')}, {"name", "x"}},
       "unknown layer: " + std::string(64, 'L') + "\u2026"},
      {{{"op", "renameLayer"}, {"layerId", std::string(129, 'L')}, {"name", "x"}},
       "parameter 'layerId' of op 'renameLayer' is too long: 129 characters, at most 128"},
      {{{"op", "setPaletteColorName"}, {"index", 1}, {"name", std::string(65, 'n')}},
       "name too long (max 64 characters)"},
  };
  for (const Case& c : cases) {
    DocumentEditor editor(sampleDocument());
    const OpResult result = applyOp(editor, c.op);
    EXPECT_EQ(result.value("error", std::string()), c.error) << c.op.dump().substr(0, 120);
  }
}

}  // namespace
}  // namespace zek::test
