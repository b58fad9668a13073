// Every op of the table, one sample call each: apply then undo gives back the same document
// file, redo gives the state after the op, the in-place flag matches whether a step was
// recorded, and a refused op leaves the document and its revision alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"
#include "op_samples.hpp"
#include "ops/apply_op.hpp"

namespace zek::test {
namespace {

std::map<std::string, OpSample> samplesByOp() {
  std::map<std::string, OpSample> out;
  for (auto group : {&pixelOpSamples, &deformerOpSamples, &layerOpSamples, &terrainOpSamples,
                     &frameOpSamples, &paletteOpSamples, &sliceOpSamples, &documentOpSamples}) {
    for (const OpSample& sample : group()) {
      const std::string name = Json::parse(sample.op).at("op").get<std::string>();
      EXPECT_TRUE(out.emplace(name, sample).second) << "two samples for " << name;
    }
  }
  return out;
}

// Texts "$<n>.<member>" stand for a member of the result of setup op n (the id it made).
Json withSetupResults(Json value, const std::vector<OpResult>& results) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const auto dot = text.find('.');
    if (text.size() > 1 && text[0] == '$' && dot != std::string::npos) {
      const auto n = static_cast<std::size_t>(std::stoul(text.substr(1, dot - 1)));
      return results.at(n).at(text.substr(dot + 1));
    }
  }
  if (value.is_structured()) {
    for (auto& member : value) member = withSetupResults(member, results);
  }
  return value;
}

std::string fileText(const DocumentEditor& editor) {
  return documentFileText(writeDocumentFile(editor.doc()));
}

// Runs the sample's setup ops, keeping their results for the "$<n>.<member>" texts.
void runSetup(DocumentEditor& editor, const OpSample& sample, std::vector<OpResult>& results) {
  for (const auto& setup : Json::parse(sample.setup)) {
    results.push_back(applyOp(editor, withSetupResults(setup, results)));
    ASSERT_TRUE(opOk(results.back())) << setup.dump() << results.back().dump();
  }
}

// Runs `check` (spec, sample, editor, setup results) for every op with a handler and a
// sample, on a fresh sample document after the sample's setup.
template <class Check>
void forEachSample(Check check) {
  const auto samples = samplesByOp();
  for (const OpSpec& spec : opTable()) {
    auto found = samples.find(std::string(spec.name));
    if (!spec.handler || found == samples.end()) continue;
    SCOPED_TRACE(std::string(spec.name));
    DocumentEditor editor(sampleDocument());
    std::vector<OpResult> setupResults;
    ASSERT_NO_FATAL_FAILURE(runSetup(editor, found->second, setupResults));
    check(spec, found->second, editor, setupResults);
  }
}

TEST(WholeOpTable, EveryOpHasAHandlerAndASample) {
  const auto samples = samplesByOp();
  for (const OpSpec& spec : opTable()) {
    const std::string name(spec.name);
    EXPECT_TRUE(spec.handler) << name << " has no handler";
    EXPECT_TRUE(samples.contains(name)) << name << " has no sample";
  }
}

TEST(WholeOpTable, SamplesUndoRedoAndRecordAsTheTableSays) {
  forEachSample([](const OpSpec& spec, const OpSample& sample, DocumentEditor& editor,
                   const std::vector<OpResult>& setupResults) {
    const std::string before = fileText(editor);
    const std::size_t depth = editor.undoDepth();
    const auto revision = editor.revision();

    OpResult result = applyOp(editor, withSetupResults(Json::parse(sample.op), setupResults));
    ASSERT_TRUE(opOk(result)) << result.dump();
    EXPECT_GT(editor.revision(), revision);
    const std::string after = fileText(editor);
    EXPECT_TRUE(after != before) << "the sample changes nothing";
    if (spec.inPlace) {
      EXPECT_EQ(editor.undoDepth(), depth) << "an in-place op recorded a step";
    } else {
      ASSERT_EQ(editor.undoDepth(), depth + 1);
      ASSERT_TRUE(editor.undo());
      EXPECT_TRUE(fileText(editor) == before) << "undo does not give back the document";
      ASSERT_TRUE(editor.redo());
      EXPECT_TRUE(fileText(editor) == after) << "redo does not give the state after the op";
    }

    if (!sample.failing) return;
    const auto failedRevision = editor.revision();
    OpResult refused = applyOp(editor, withSetupResults(Json::parse(sample.failing), setupResults));
    EXPECT_FALSE(opOk(refused)) << sample.failing;
    EXPECT_TRUE(fileText(editor) == after) << "the refused op changed the document";
    EXPECT_EQ(editor.revision(), failedRevision) << sample.failing;
  });
}

// Edits made in place after a recorded step are not part of it: undoing and redoing the step
// keeps a variant, a ramp and a slice made since, and the names, visibility and opacity given
// since to the layers it leaves standing.
TEST(WholeOpTable, UndoAndRedoKeepWhatInPlaceOpsDidSince) {
  forEachSample([](const OpSpec& spec, const OpSample& sample, DocumentEditor& editor,
                   const std::vector<OpResult>& setupResults) {
    if (spec.inPlace) return;
    ASSERT_TRUE(opOk(applyOp(editor, withSetupResults(Json::parse(sample.op), setupResults))));
    const std::vector<Json> later{
        {{"op", "addVariant"}, {"name", "later"}},
        {{"op", "addRamp"}, {"name", "later"}, {"indices", {1, 2}}},
        {{"op", "addSlice"}, {"name", "later"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}}};
    for (const Json& op : later) ASSERT_TRUE(opOk(applyOp(editor, op))) << op.dump();
    std::set<std::string> edited;
    for (const Layer& layer : std::vector<Layer>(editor.doc().layers)) {
      for (const Json& op :
           {Json{{"op", "renameLayer"}, {"layerId", layer.id}, {"name", "later " + layer.id}},
            Json{{"op", "setLayerVisible"}, {"layerId", layer.id}, {"visible", false}},
            Json{{"op", "setLayerOpacity"}, {"layerId", layer.id}, {"opacity", 0.5}}}) {
        ASSERT_TRUE(opOk(applyOp(editor, op))) << op.dump();
      }
      edited.insert(layer.id);
    }
    const auto keptLaterEdits = [&](const char* step) {
      SCOPED_TRACE(step);
      const Document& doc = editor.doc();
      const auto named = [](const auto& list) {
        return std::any_of(list.begin(), list.end(),
                           [](const auto& r) { return r.name == "later"; });
      };
      EXPECT_TRUE(named(variantsOf(doc.palette)));
      EXPECT_TRUE(named(doc.ramps));
      EXPECT_TRUE(named(doc.slices));
      for (const Layer& layer : doc.layers) {
        if (!edited.count(layer.id)) continue;
        EXPECT_EQ(layer.name, "later " + layer.id);
        EXPECT_FALSE(layer.visible) << layer.id;
        EXPECT_EQ(layer.opacity, 0.5) << layer.id;
      }
    };
    ASSERT_TRUE(editor.undo());
    keptLaterEdits("undo");
    ASSERT_TRUE(editor.redo());
    keptLaterEdits("redo");
  });
}

// A transaction whose next op fails takes the sample back with it, what it recorded and what
// it changed in place alike (an in-place handler calls OpEditor::changingInPlace first).
TEST(WholeOpTable, AFailingTransactionTakesEverySampleBack) {
  forEachSample([](const OpSpec&, const OpSample& sample, DocumentEditor& editor,
                   const std::vector<OpResult>& setupResults) {
    const Json unknownLayer{{"op", "clearLayer"}, {"layerId", "no such layer"}};
    const std::string before = fileText(editor);
    const std::size_t depth = editor.undoDepth();
    const auto revision = editor.revision();

    const Json failing = sample.failing ? Json::parse(sample.failing) : unknownLayer;
    const std::vector<Op> ops{withSetupResults(Json::parse(sample.op), setupResults),
                              withSetupResults(failing, setupResults)};
    OpResult answer = applyOps(editor, ops);
    ASSERT_FALSE(opOk(answer)) << answer.dump();
    EXPECT_EQ(answer["failedIndex"], 1);
    EXPECT_TRUE(fileText(editor) == before) << "the failed transaction left a change";
    EXPECT_EQ(editor.revision(), revision);
    EXPECT_EQ(editor.undoDepth(), depth);
  });
}

}  // namespace
}  // namespace zek::test
