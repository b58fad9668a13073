// Values a parameter does not take: a wrong type fails naming the parameter, and a name or id
// beyond its length fails naming the limit; either changes nothing. The whole table is walked
// with values of every wrong type, so a parameter read leniently cannot hide.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "layer_fixture.hpp"
#include "ops/apply_op.hpp"
#include "ops/param_kinds.hpp"
#include "sample_run.hpp"

namespace zek::test {
namespace {

struct BadValue {
  char tag;
  const char* json;
};
const BadValue kBadValues[] = {{'t', R"("1")"}, {'f', "1.5"},  {'l', "[]"},
                               {'o', "{}"},     {'n', "null"}, {'b', "true"}};

// Wrong-type values an op takes all the same, each for a reason of its own: "*.<param>" for
// every op. n: null reads as absent; f: a fraction is the op's to cut or round; t: any text
// is the op's to read (names, an unknown afterFrameId appends, another addLayer kind is an
// image layer, another onUsed clears); l, o: an empty list or patch changes nothing; b: true
// is a value of the parameter.
const std::map<std::string, std::string> kTaken = {
    {"*.name", "t"},
    {"*.wrap", "n"},
    {"applyDeformer.params", "n"},
    {"addTweenSpan.deformerId", "n"},
    {"addTweenSpan.params", "n"},
    {"addTweenSpan.wave", "n"},
    {"addTweenSpan.easing", "n"},
    {"setTweenSpan.deformerId", "n"},
    {"setTweenSpan.params", "n"},
    {"setTweenSpan.path", "n"},
    {"setTweenSpan.wave", "n"},
    {"addTag.direction", "n"},
    {"setTag.direction", "n"},
    {"drawPixels.pixels", "l"},
    {"fill.sampleAllLayers", "b"},
    {"drawShape.filled", "b"},
    {"drawStroke.erase", "b"},
    {"drawGradient.bands", "b"},
    {"drawText.text", "t"},
    {"rotateLayer.degrees", "f"},
    {"bezierMeshWarpLayer.subdiv", "f"},
    {"freeTransformLayer.srcCorners", "n"},
    {"saveDeformer.name", "tn"},
    {"duplicateDeformer.name", "tn"},
    {"applyDeformerTween.t", "f"},
    {"addLayer.kind", "t"},
    {"addLayer.parentId", "n"},
    {"addLayer.terrain", "n"},
    {"moveLayer.to", "f"},
    {"moveLayer.parentId", "n"},
    {"setLayerVisible.visible", "b"},
    {"setLayerLocked.locked", "b"},
    {"setLayerAlphaLocked.alphaLocked", "b"},
    {"setLayerOpacity.opacity", "f"},
    {"setLayerClipped.clipped", "b"},
    {"setLayerOutline.outline", "on"},
    {"setLayerLabel.label", "n"},
    {"setLayerCollapsed.collapsed", "b"},
    {"setTerrainBase.terrain", "o"},
    {"paintTerrain.on", "b"},
    {"addFrame.afterFrameId", "tn"},
    {"addFrame.durationMs", "n"},
    {"moveFrame.to", "f"},
    {"moveCels.targetLayerId", "n"},
    {"copyCels.targetLayerId", "n"},
    {"linkCels.sourceFrameId", "n"},
    {"setTag.name", "tn"},
    {"setTag.fromFrameId", "n"},
    {"setTag.toFrameId", "n"},
    {"removePaletteColor.onUsed", "tflob"},
    {"placePaletteColor.cell", "n"},
    {"setVariantColor.color", "n"},
    {"shiftVariantColors.dh", "f"},
    {"shiftVariantColors.ds", "f"},
    {"shiftVariantColors.dl", "f"},
    {"setRampCycle.cycle", "n"},
    {"addSlice.export", "b"},
    {"setSlice.export", "b"},
    {"setDocMeta.meta", "o"},
    {"setTileMode.tile", "n"},
};

bool taken(const std::string& op, const std::string& param, char tag) {
  // The ops of cels whose frameId defaults to the first frame read null as absent.
  const OpSpec* spec = findOpSpec(op);
  const bool celOp =
      spec->group == OpGroup::Pixel || spec->group == OpGroup::Deformer || op == "paintTerrain";
  if (param == "frameId" && tag == 'n' && celOp) return true;
  for (const std::string& key : {op + "." + param, "*." + param}) {
    auto it = kTaken.find(key);
    if (it != kTaken.end() && it->second.find(tag) != std::string::npos) return true;
  }
  return false;
}

TEST(ParamKinds, NoParameterOfTheTableTakesAValueOfAWrongTypeUnlessItsOpReadsIt) {
  for (const OpSample& sample : everyOpSample()) {
    const std::string op = Json::parse(sample.op)["op"];
    for (std::string_view name : findOpSpec(op)->params) {
      const std::string param(name);
      for (const BadValue& bad : kBadValues) {
        SampleRun run(sample, param, Json::parse(bad.json));
        const OpResult result = run.run();
        EXPECT_EQ(opOk(result), taken(op, param, bad.tag))
            << op << "." << param << " = " << bad.json << ": " << result.dump();
      }
    }
  }
}

// The parameters whose handlers read any value: the refusal names the parameter and the type.
TEST(ParamKinds, AWrongTypeFailsNamingTheParameterAndChangesNothing) {
  struct Case {
    const char* op;
    const char* param;
    const char* type;
    std::vector<const char*> bad;
  } cases[] = {
      {R"({"op":"moveLayer","layerId":"L1","to":1})",
       "to",
       "a number",
       {R"("1")", "[]", "{}", "null", "true"}},
      {R"({"op":"bezierMeshWarpLayer","layerId":"L1","mesh":{"cols":1,"rows":1,
          "anchors":[{"x":0,"y":0},{"x":8,"y":0},{"x":0,"y":8},{"x":8,"y":8}],
          "hEdges":[{"h1":{"x":3,"y":0},"h2":{"x":5,"y":0}},{"h1":{"x":3,"y":8},"h2":{"x":5,"y":8}}],
          "vEdges":[{"h1":{"x":0,"y":3},"h2":{"x":0,"y":5}},{"h1":{"x":8,"y":3},"h2":{"x":8,"y":5}}]},
          "subdiv":2})",
       "subdiv",
       "a number",
       {"{}", R"("1")", "null", "true", "[4]"}},
      {R"({"op":"fill","layerId":"L1","x":0,"y":0,"color":"#ff0000","sampleAllLayers":true})",
       "sampleAllLayers",
       "a boolean",
       {R"("true")", "1", "null", "{}"}},
      {R"({"op":"drawShape","layerId":"L1","shape":"rect","x0":0,"y0":0,"x1":3,"y1":3,
          "color":"#ff0000","filled":true})",
       "filled",
       "a boolean",
       {R"("true")", "1", "null", "[]"}},
      {R"({"op":"drawStroke","layerId":"L1","points":[{"x":0,"y":0}],"color":"#ff0000",
          "erase":false})",
       "erase",
       "a boolean",
       {R"("false")", "0", "null", "{}"}},
      {R"({"op":"drawGradient","layerId":"L1","shape":"linear","from":{"x":0,"y":0},
          "to":{"x":7,"y":0},"source":{"kind":"colors","fg":"#ff0000","bg":"#0000ff"},
          "bands":true})",
       "bands",
       "a boolean",
       {R"("yes")", "1", "null", "[]"}},
  };
  for (const Case& c : cases) {
    DocumentEditor editor(sampleDocument());
    const Json good = Json::parse(c.op);
    ASSERT_TRUE(opOk(applyOp(editor, good))) << c.op;
    for (const char* bad : c.bad) {
      Json op = good;
      op[c.param] = Json::parse(bad);
      const std::string before = fileText(editor.doc());
      const OpResult result = applyOp(editor, op);
      EXPECT_EQ(result.value("error", std::string()),
                std::string("invalid parameter '") + c.param + "' for op '" +
                    good["op"].get<std::string>() + "': expected " + c.type)
          << bad;
      EXPECT_TRUE(fileText(editor.doc()) == before) << op.dump();
    }
  }
}

// Flags inside a record parameter are booleans too; the refusal names the member.
TEST(ParamKinds, AFlagInsideARecordMustBeABoolean) {
  struct Case {
    const char* op;
    const char* error;
  } cases[] = {
      {R"({"op":"drawGradient","layerId":"L1","shape":"linear","from":{"x":0,"y":0},
          "to":{"x":7,"y":0},"source":{"kind":"ramp","rampId":"$0.rampId","reverse":"yes"}})",
       "invalid parameter 'source.reverse' for op 'drawGradient': expected a boolean"},
      {R"({"op":"addTweenSpan","layerId":"L1","fromFrameId":"F1","toFrameId":"F2",
          "path":{"points":[{"x":0,"y":0},{"x":3,"y":1}],"smooth":0}})",
       "invalid parameter 'path.smooth' for op 'addTweenSpan': expected a boolean"},
      {R"({"op":"addTweenSpan","layerId":"L1","fromFrameId":"F1","toFrameId":"F2",
          "path":{"points":[{"x":0,"y":0},{"x":3,"y":1}],"closed":null}})",
       "invalid parameter 'path.closed' for op 'addTweenSpan': expected a boolean"},
  };
  for (const Case& c : cases) {
    DocumentEditor editor(sampleDocument());
    const OpResult ramp =
        applyOp(editor, Json::parse(R"({"op":"addRamp","name":"r","indices":[1,2]})"));
    const std::string before = fileText(editor.doc());
    const OpResult result = applyOp(editor, withResults(Json::parse(c.op), {ramp}));
    EXPECT_EQ(result.value("error", std::string()), c.error);
    EXPECT_TRUE(fileText(editor.doc()) == before);
  }
}

// What the Parts give stays: a fractional moveLayer `to` is cut, a missing one is 0, a
// fractional subdiv is floored, and a drawPixels entry at fractional coordinates is no error
// and paints nothing.
TEST(ParamKinds, FractionsThePartsCutStillRun) {
  DocumentEditor editor(sampleDocument());
  ASSERT_TRUE(opOk(applyOp(editor, Json::parse(R"({"op":"moveLayer","layerId":"L1","to":1.5})"))));
  EXPECT_EQ(editor.doc().layers[1].id, "L1");
  ASSERT_TRUE(opOk(applyOp(editor, Json::parse(R"({"op":"moveLayer","layerId":"L1"})"))));
  EXPECT_EQ(editor.doc().layers[0].id, "L1");
  const std::string before = fileText(editor.doc());
  const OpResult dot = applyOp(
      editor,
      Json::parse(
          R"({"op":"drawPixels","layerId":"L1","pixels":[{"x":0.5,"y":1,"color":"#00ff00"}]})"));
  ASSERT_TRUE(opOk(dot)) << dot.dump();
  EXPECT_EQ(dot["changed"], 0);
  EXPECT_TRUE(fileText(editor.doc()) == before);
}

bool endsWithId(std::string_view name) {
  return name.size() > 2 && name.substr(name.size() - 2) == "Id";
}

// An op without an id it acts on says the id is required, where it looked "undefined" up
// before ("unknown layer: undefined"); an id the op does without is never shown as undefined.
TEST(ParamKinds, AnOpWithoutAnIdItNeedsSaysTheIdIsRequiredAndChangesNothing) {
  for (const OpSample& sample : everyOpSample()) {
    const Json given = Json::parse(sample.op);
    const std::string op = given["op"];
    const OpSpec& spec = *findOpSpec(op);
    for (std::string_view name : spec.params) {
      if (!endsWithId(name)) continue;
      SampleRun run(sample, "op", op);
      run.op.erase(std::string(name));
      const std::string before = fileText(run.editor.doc());
      const OpResult result = run.run();
      const std::string error = result.value("error", std::string());
      if (paramOptional(spec, name)) {
        EXPECT_EQ(error.find("undefined"), std::string::npos) << op << " without " << name;
        continue;
      }
      EXPECT_EQ(error, "missing parameter '" + std::string(name) + "' for op '" + op +
                           "': it is required");
      EXPECT_EQ(opRefusalOf(result).id, "missingParam");
      EXPECT_TRUE(fileText(run.editor.doc()) == before) << op << " without " << name;
    }
  }
}

// An integer an int cannot hold is out of range, not "not an integer": every integer
// parameter of every sample, far out on either side, is taken or refused with a message that
// gives a range when it speaks of integers.
TEST(ParamKinds, AnIntegerBeyondAnIntIsNeverCalledNoInteger) {
  const std::regex integer("integer");
  const std::regex range(
      "\\d\\s*(\\.\\.|\u2013|to)\\s*-?\\d|>= ?\\d|at least|at most|out of "
      "range|\\(\\d+\\.\\.\\d+\\)");
  for (const OpSample& sample : everyOpSample()) {
    const Json given = Json::parse(sample.op);
    for (auto it = given.begin(); it != given.end(); ++it) {
      if (!it.value().is_number_integer()) continue;
      for (const char* far : {"1000000000000", "-1000000000000"}) {
        SampleRun run(sample, it.key(), Json::parse(far));
        const OpResult result = run.run();
        const std::string error = result.value("error", std::string());
        EXPECT_FALSE(std::regex_search(error, integer) && !std::regex_search(error, range))
            << run.op.dump() << "\n"
            << error;
      }
    }
  }
}

// Each place an integer goes, out of an int's range, names itself and the range.
TEST(ParamKinds, AnIntegerOutOfRangeNamesTheParameterAndTheRange) {
  struct Case {
    const char* op;
    const char* param;
  } cases[] = {
      {R"({"op":"drawShape","layerId":"L1","shape":"line","x0":1000000000000,"y0":0,"x1":3,
          "y1":3,"color":"#ff0000"})",
       "x0"},
      {R"({"op":"fill","layerId":"L1","x":0,"y":-1000000000000,"color":"#ff0000"})", "y"},
      {R"({"op":"translatePixels","layerId":"L1","dx":1000000000000,"dy":0})", "dx"},
      {R"({"op":"drawText","layerId":"L1","text":"A","font":"k5x7","x":0,"y":0,
          "color":"#ff0000","letterSpacing":1000000000000})",
       "letterSpacing"},
      {R"({"op":"shadePixels","layerId":"L1","points":[{"x":0,"y":0}],
          "ramp":{"indices":[1,2,3]},"step":1000000000000})",
       "step"},
      {R"({"op":"addSlice","name":"s","x":1000000000000,"y":0,"w":2,"h":2})", "x"},
      {R"({"op":"resizeCanvas","width":8,"height":8,"offsetX":0,"offsetY":1000000000000})",
       "offsetY"},
      {R"({"op":"drawGradient","layerId":"L1","shape":"linear","from":{"x":0,"y":0},
          "to":{"x":1000000000000,"y":0},"source":{"kind":"colors","fg":"#ff0000","bg":"#0000ff"}})",
       "to.x"},
      {R"({"op":"drawStroke","layerId":"L1","color":"#ff0000",
          "points":[{"x":0,"y":0},{"x":1,"y":-1000000000000}]})",
       "points[1].y"},
  };
  for (const Case& c : cases) {
    DocumentEditor editor(sampleDocument());
    const Json op = Json::parse(c.op);
    const std::string before = fileText(editor.doc());
    const OpResult result = applyOp(editor, op);
    const std::string far = std::string(c.op).find("-1000000000000") != std::string::npos
                                ? "-1000000000000"
                                : "1000000000000";
    EXPECT_EQ(result.value("error", std::string()),
              std::string("parameter '") + c.param + "' of op '" + op["op"].get<std::string>() +
                  "' is out of range: " + far + " (an integer from -2147483648 to 2147483647)");
    EXPECT_TRUE(fileText(editor.doc()) == before) << c.op;
  }
}

}  // namespace
}  // namespace zek::test
