// The keys of list entries: every entry of every list an op reads (pixels, points, pins, mesh
// anchors and edges, corners, cells, mask points, the lists inside deformer params) takes only
// its own keys, so a misspelt one is refused naming it and the entry instead of read as
// missing, and nothing changes, alone or inside a transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "layer_fixture.hpp"
#include "ops/apply_op.hpp"
#include "sample_run.hpp"

namespace zek::test {
namespace {

// Lists the op samples hold none of, each in an op that reads it.
const OpSample kListSamples[] = {
    {"[]",
     R"({"op":"fill","layerId":"L1","x":3,"y":3,"color":"#0000ff","mask":{"points":[{"x":3,"y":3},{"x":4,"y":3}]}})",
     nullptr},
    {"[]", R"({"op":"saveSelection","name":"s","mask":{"points":[{"x":1,"y":1}]}})", nullptr},
    {"[]",
     R"({"op":"freeTransformLayer","layerId":"L1","corners":[{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8},{"x":0,"y":0}],"srcCorners":[{"x":0,"y":0},{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8}]})",
     nullptr},
    {"[]",
     R"({"op":"saveDeformer","name":"m","params":{"kind":"mesh","cols":1,"rows":1,"points":[{"x":1,"y":0},{"x":8,"y":0},{"x":0,"y":8},{"x":8,"y":8}]}})",
     nullptr},
    {"[]",
     R"({"op":"saveDeformer","name":"b","params":{"kind":"bezierMesh","mesh":{"cols":1,"rows":1,"anchors":[{"x":1,"y":0},{"x":9,"y":0},{"x":1,"y":8},{"x":9,"y":8}],"hEdges":[{"h1":{"x":3,"y":0},"h2":{"x":6,"y":0}},{"h1":{"x":3,"y":8},"h2":{"x":6,"y":8}}],"vEdges":[{"h1":{"x":1,"y":3},"h2":{"x":1,"y":5}},{"h1":{"x":9,"y":3},"h2":{"x":9,"y":5}}]}}})",
     nullptr},
    {"[]",
     R"({"op":"saveDeformer","name":"f","params":{"kind":"freeTransform","corners":[{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8},{"x":0,"y":0}],"srcCorners":[{"x":0,"y":0},{"x":8,"y":0},{"x":8,"y":8},{"x":0,"y":8}]}})",
     nullptr},
    {"[]",
     R"({"op":"applyDeformer","layerId":"L1","params":{"kind":"puppet","pins":[{"src":{"x":4,"y":4},"dst":{"x":6,"y":5}}]}})",
     nullptr},
    {"[]",
     R"({"op":"generateInbetweens","layerId":"L1","baseFrameId":"F1","params":{"kind":"puppet","pins":[{"src":{"x":4,"y":4},"dst":{"x":6,"y":5}}]},"count":1})",
     nullptr},
    {"[]",
     R"({"op":"addTweenSpan","layerId":"L1","fromFrameId":"F1","toFrameId":"F2","params":{"kind":"puppet","pins":[{"src":{"x":4,"y":4},"dst":{"x":6,"y":5}}]}})",
     nullptr},
    {R"([{"op":"addTweenSpan","layerId":"L1","fromFrameId":"F1","toFrameId":"F2","path":{"points":[{"x":0,"y":0},{"x":2,"y":1}]}}])",
     R"({"op":"setTweenSpan","tweenId":"$0.tweenId","path":{"points":[{"x":0,"y":0},{"x":3,"y":1}]}})",
     nullptr},
    {"[]",
     R"({"op":"applyDeformerTween","layerId":"L1","from":{"params":{"kind":"puppet","pins":[{"src":{"x":4,"y":4},"dst":{"x":4,"y":4}}]}},"to":{"params":{"kind":"puppet","pins":[{"src":{"x":4,"y":4},"dst":{"x":6,"y":6}}]}},"t":1})",
     nullptr},
};

// An object that stands in a list, or inside such an object, as the messages name it
// ("mesh.hEdges[1].h2"), and its JSON pointer.
struct Entry {
  // The path as the refusal spells it, without the op's name: keys joined by dots, list positions
  // in brackets, as in from.params.corners[0].
  std::string place;
  // The same path as a pointer, kept as a path and not as a reference into the walked op, so it
  // can be applied to another copy of that op built from the same sample.
  Json::json_pointer at;
};

// Walks a JSON value depth first and appends an Entry for each object that lies in a list at any
// depth. inEntry tells whether the walk has passed through a list element yet; it starts false and
// never turns back to false further down. For pins holding one pin with src and dst, it records
// pins[0], pins[0].src and pins[0].dst.
void findEntries(const Json& value, const Json::json_pointer& at, const std::string& place,
                 bool inEntry, std::vector<Entry>& out) {
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      // Numbers and strings in a list, such as frame ids, have no keys that could be misspelt, so
      // they are passed over. Lists inside lists are still walked.
      if (!value[i].is_structured()) continue;
      const std::string here = place + "[" + std::to_string(i) + "]";
      // The element is recorded here and not by the call below, which records only what lies
      // inside it, so no object appears twice.
      if (value[i].is_object()) out.push_back({here, at / i});
      // From here down inEntry is true, so an object such as dst inside a pin counts as an entry
      // although it is not itself an element of a list.
      findEntries(value[i], at / i, here, true, out);
    }
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    // place is empty only for the op itself, so top-level keys get no leading dot: points, then
    // mask.points one level down.
    const std::string here = place.empty() ? it.key() : place + "." + it.key();
    // Outside a list an object is only passed through: for mask.points[0] the walk goes through
    // mask without recording it, because mask is a parameter and not a list entry.
    if (inEntry && it.value().is_object()) out.push_back({here, at / it.key()});
    // Stepping into an object hands inEntry on unchanged; only a list element switches it on.
    findEntries(it.value(), at / it.key(), here, inEntry, out);
  }
}

// Joins the general op samples with the ones above, so that lists the general samples lack are
// walked as well.
std::vector<OpSample> samplesWithLists() {
  std::vector<OpSample> out = everyOpSample();
  out.insert(out.end(), std::begin(kListSamples), std::end(kListSamples));
  return out;
}

// Each entry gets a run of its own with one foreign key added, so a refusal can only be about that
// key. The op is otherwise left as the sample has it, and the test further down shows that the
// list samples succeed unaltered.
TEST(EntryKeys, AKeyAddedToAnyEntryOfAnyListIsRefusedNamingItAndChangesNothing) {
  // Counted so that the test cannot pass by finding nothing: with no entries the inner loop would
  // check nothing at all.
  int entries = 0;
  for (const OpSample& sample : samplesWithLists()) {
    // This run is never executed. Its op is walked for entries, and its name goes into the
    // expected message.
    SampleRun base(sample, "op", Json::parse(sample.op)["op"]);
    const std::string op = base.op["op"];
    std::vector<Entry> found;
    findEntries(base.op, Json::json_pointer(), "", false, found);
    for (const Entry& entry : found) {
      // A fresh run per entry keeps the keys added for earlier entries out of this op and starts
      // from an untouched document.
      SampleRun run(sample, "op", op);
      // For place pins[0].dst the pointer is /pins/0/dst, so the key lands beside x and y.
      run.op[entry.at]["zekExtra"] = 1;
      // Taken once the run is set up, so only what run.run() does can make the text differ.
      const std::string before = fileText(run.editor.doc());
      const auto revision = run.editor.revision();
      const OpResult result = run.run();
      // Searching backwards from position 0 can only match at the very start, so 0 means the
      // message begins with this text. The accepted keys that follow differ from entry to entry
      // and are left open. An op that succeeds yields an empty string here, which does not match.
      EXPECT_EQ(
          result.value("error", std::string())
              .rfind("unknown key 'zekExtra' in " + entry.place + " of op '" + op + "'. Accepted: ",
                     0),
          0u)
          << run.op.dump() << "\n"
          << result.dump();
      EXPECT_TRUE(fileText(run.editor.doc()) == before) << run.op.dump();
      // The file text alone would miss a change that was made and taken back; the revision is
      // compared for that reason.
      EXPECT_EQ(run.editor.revision(), revision) << run.op.dump();
      ++entries;
    }
  }
  // Every kind of list is among them: the walk found what it was given.
  EXPECT_GT(entries, 60);
}

// The sample itself still runs: an entry that keeps to its keys is no refusal.
TEST(EntryKeys, EveryListSampleRunsWithTheKeysItsEntriesTake) {
  // Runs the samples unaltered. Without this, a sample that was already invalid could go unnoticed
  // above, where each op is expected to be refused anyway.
  for (const OpSample& sample : kListSamples) {
    SampleRun run(sample, "op", Json::parse(sample.op)["op"]);
    const OpResult result = run.run();
    EXPECT_TRUE(opOk(result)) << run.op.dump() << "\n" << result.dump();
  }
}

// Inside a transaction the entry is refused before any op runs: the ops before it never ran,
// so nothing was added, recorded or raised.
TEST(EntryKeys, ATransactionWithAnUnknownKeyRefusesWholeBeforeAnyOpRuns) {
  DocumentEditor editor(sampleDocument());
  const std::string before = fileText(editor.doc());
  const auto revision = editor.revision();
  const std::size_t depth = editor.undoDepth();
  // The first two ops are valid and would alter the document if run, so an unchanged file shows
  // that neither did. The misspelt key sits in the second pixel of the third op, which gives
  // pixels[1] and failedIndex 2, both counted from zero.
  const Json ops = Json::parse(R"([
    {"op":"addLayer","name":"extra"},
    {"op":"drawPixels","layerId":"L1","pixels":[{"x":1,"y":1,"color":"#ff0000"}]},
    {"op":"drawPixels","layerId":"L1","pixels":[{"x":0,"y":0,"color":"#ff0000"},
                                                {"x":0,"y":1,"colour":"#00ff00"}]}])");
  const OpResult result = applyOps(editor, ops);
  // The whole result is compared, so it may not carry anything about the two ops before the
  // refused one.
  EXPECT_EQ(result, (Json{{"ok", false},
                          {"error",
                           "unknown key 'colour' in pixels[1] of op 'drawPixels'. Accepted: x, "
                           "y, color"},
                          {"failedIndex", 2}}));
  EXPECT_EQ(opRefusalOf(result).id, "entryUnknownKey");
  EXPECT_TRUE(fileText(editor.doc()) == before);
  EXPECT_EQ(editor.revision(), revision);
  // An unchanged depth shows that the refused transaction left no undo step behind.
  EXPECT_EQ(editor.undoDepth(), depth);
}

// What each entry refusal says, and the messages that read a list entry or a missing parameter
// as something else before.
TEST(EntryKeys, EachRefusalNamesTheKeyTheEntryAndWhatItTakes) {
  // The order of the checks shows in these cases. An unknown key is reported before a missing one:
  // a pixel with X and Y lacks both x and y, yet X is named. A key that is present but null is a
  // wrong value, not a missing key. Of several faulty lists, the one written first in the op is
  // named.
  struct Case {
    const char* op;
    const char* error;
  } cases[] = {
      {R"({"op":"drawPixels","layerId":"L1","pixels":[{"x":0,"y":0,"colour":"#00ff00"}]})",
       "unknown key 'colour' in pixels[0] of op 'drawPixels'. Accepted: x, y, color"},
      {R"({"op":"drawPixels","layerId":"L1","pixels":[{"x":0,"y":0,"c":"#00ff00"}]})",
       "unknown key 'c' in pixels[0] of op 'drawPixels'. Accepted: x, y, color"},
      {R"({"op":"drawPixels","layerId":"L1","pixels":[{"x":0,"y":0,"color":"#00ff00"},
          {"x":1,"y":0,"color":"#00ff00","opacity":0.5}]})",
       "unknown key 'opacity' in pixels[1] of op 'drawPixels'. Accepted: x, y, color"},
      {R"({"op":"drawPixels","layerId":"L1","pixels":[{"X":0,"Y":0,"color":"#00ff00"}]})",
       "unknown key 'X' in pixels[0] of op 'drawPixels'. Accepted: x, y, color"},
      {R"({"op":"drawPixels","layerId":"L1","pixels":[{"x":3,"color":"#00ff00"}]})",
       "missing key 'y' in pixels[0] of op 'drawPixels'. Accepted: x, y, color"},
      {R"({"op":"drawPixels","layerId":"L1","pixels":[{"x":"3","y":0,"color":"#00ff00"}]})",
       "invalid 'pixels[0].x' for op 'drawPixels': expected a number, got: \"3\""},
      {R"({"op":"drawPixels","layerId":"L1","pixels":[{"x":0,"y":null}]})",
       "invalid 'pixels[0].y' for op 'drawPixels': expected a number, got: null"},
      {R"({"op":"drawPixels","layerId":"L1","pixels":[[0,0,"#00ff00"]]})",
       "invalid 'pixels[0]' for op 'drawPixels': expected an object {x, y, color}, got: "
       "[0,0,\"#00ff00\"]"},
      {R"({"op":"drawStroke","layerId":"L1","color":"#ff0000",
          "points":[{"x":0,"y":0},{"x":3,"y":3,"pressure":0.5}]})",
       "unknown key 'pressure' in points[1] of op 'drawStroke'. Accepted: x, y"},
      {R"({"op":"drawStroke","layerId":"L1","color":"#ff0000","points":[{"x":0,"y":0},{"y":3}]})",
       "missing key 'x' in points[1] of op 'drawStroke'. Accepted: x, y"},
      {R"({"op":"puppetWarpLayer","layerId":"L1",
          "pins":[{"src":{"x":4,"y":4},"dst":{"x":6,"y":5,"z":0}}]})",
       "unknown key 'z' in pins[0].dst of op 'puppetWarpLayer'. Accepted: x, y"},
      {R"({"op":"puppetWarpLayer","layerId":"L1","pins":[{"src":{"x":4,"y":4},"to":{"x":6,"y":5}}]})",
       "unknown key 'to' in pins[0] of op 'puppetWarpLayer'. Accepted: src, dst"},
      {R"({"op":"puppetWarpLayer","layerId":"L1","pins":[{"src":{"x":4,"y":4}}]})",
       "missing key 'dst' in pins[0] of op 'puppetWarpLayer'. Accepted: src, dst"},
      {R"({"op":"puppetWarpLayer","layerId":"L1","pins":[{"src":{"x":4,"y":4},"dst":[6,5]}]})",
       "invalid 'pins[0].dst' for op 'puppetWarpLayer': expected an object {x, y}, got: [6,5]"},
      {R"({"op":"fill","layerId":"L1","x":0,"y":0,"color":"#ff0000",
          "mask":{"points":[{"x":0,"y":0,"w":1}]}})",
       "unknown key 'w' in mask.points[0] of op 'fill'. Accepted: x, y"},
      {R"({"op":"paintTerrain","layerId":"L1","cells":[{"col":0,"row":0}]})",
       "unknown key 'col' in cells[0] of op 'paintTerrain'. Accepted: x, y"},
      {R"({"op":"saveDeformer","name":"m","params":{"kind":"bezierMesh","mesh":{"cols":1,
          "rows":1,"anchors":[],"hEdges":[{"h1":{"x":3,"y":0},"h2":{"x":6,"y":0}},
          {"h1":{"x":3,"y":8},"h3":{"x":6,"y":8}}]}}})",
       "unknown key 'h3' in params.mesh.hEdges[1] of op 'saveDeformer'. Accepted: h1, h2"},
      {R"({"op":"applyDeformerTween","layerId":"L1","t":1,"from":{"params":{"kind":"freeTransform",
          "corners":[{"x":0,"y":0,"z":1}]}},"to":{"params":{"kind":"rotate","degrees":1}}})",
       "unknown key 'z' in from.params.corners[0] of op 'applyDeformerTween'. Accepted: x, y"},
      // The first of two lists in member order.
      {R"({"op":"freeTransformLayer","layerId":"L1","srcCorners":[{"x":0,"y":0,"q":1}],
          "corners":[{"x":0,"y":0,"p":1}]})",
       "unknown key 'q' in srcCorners[0] of op 'freeTransformLayer'. Accepted: x, y"},
  };
  for (const Case& c : cases) {
    // A new document for each case, so no case depends on the ones before it.
    DocumentEditor editor(sampleDocument());
    const std::string before = fileText(editor.doc());
    const OpResult result = applyOp(editor, Json::parse(c.op));
    // Here the full message must match, including the accepted keys and their order.
    EXPECT_EQ(result.value("error", std::string()), c.error) << c.op;
    EXPECT_TRUE(fileText(editor.doc()) == before) << c.op;
  }
}

}  // namespace
}  // namespace zek::test
