// Every refusal of the frame, cel, tween-span and tag ops, in the order the checks run: the
// message names what is wrong, and the document and its revision stay as they were.
#include "core/util/json.hpp"
#include "frame_fixture.hpp"

namespace zek::test {
namespace {

// Sets up one document holding everything the refusals need, runs the whole table against it, and
// compares the result and the file after each op. Sharing the document works because no case may
// change it; a case that did would fail at its own file check and could disturb those after it.
// The refusal to delete the last frame needs a document with a single frame, so it gets its own
// editor at the end.
TEST_F(FrameOpsTest, RefusalsNameWhatIsWrongAndChangeNothing) {
  // The setup writes to the model directly and not through ops, so it leaves no undo step; the
  // check for an undo depth of 0 at the end relies on that.
  Document& d = doc();
  // Locked in its own right. It is refused as the target of copyCels and also as the source of
  // moveCels, since moving takes cels away from it. The messages give the layer's name, Kept, and
  // not its id.
  d.layers.push_back(Layer{.id = "K", .name = "Kept", .locked = true});
  // A locked group that no case addresses directly; it is here to lock its child.
  d.layers.push_back(Layer{.id = "P", .name = "Pack", .kind = LayerKind::Group, .locked = true});
  // Not locked itself, only through its parent P, which has a message of its own: copying cels
  // onto it names a parent group as the cause.
  d.layers.push_back(Layer{.id = "C", .name = "Child", .parentId = "P"});
  // A terrain layer exists and is not a group, so it gets past those checks and reaches the one
  // that points to paintTerrain, for both generateInbetweens and addTweenSpan.
  d.layers.push_back(Layer{.id = "T", .name = "Ground", .kind = LayerKind::Terrain});
  // A path tween on layer A from f2 to f4, with f3 between its ends. Moving f3 out, or dropping f5
  // at position 3, between f3 and f4, would change the span. Copying two cels to A at index 1
  // covers f2 and f3, and f3 is derived from the tween. A new span from f5 to f4 shares f4 with
  // it. Being a path tween, it also refuses wave and pose settings.
  d.tweens.push_back(
      {"tween-1", "A", "f2", "f4", "linear", TweenPath{{{0, 0}, {1, 0}}, false, false}});
  // Covers f1 and f2, so moving f1 alone to the end would tear it. That move leaves the tween span
  // whole, which is why the tag is what the message names. The name also clashes with a new tag
  // called walk with blanks around it, as names are trimmed before they are compared.
  d.tags.push_back({"tag-1", "walk", "f1", "f2", "forward", "#6E7074"});
  // Holds the name run, so that renaming tag-1 to it is a duplicate.
  d.tags.push_back({"tag-2", "run", "f4", "f5", "forward", "#8C7A5B"});

  const struct {
    const char* op;
    const char* error;
  } cases[] = {
      {R"({"op":"addFrame","durationMs":5})", "invalid durationMs (10\u201310000): 5"},
      {R"({"op":"addFrame","durationMs":1e12})",
       "invalid durationMs (10\u201310000): 1000000000000"},
      {R"({"op":"addFrame","durationMs":"120"})", "invalid durationMs (10\u201310000): 120"},
      {R"({"op":"addFrame","afterFrameId":3})",
       "invalid parameter 'afterFrameId' for op 'addFrame': expected a frame id"},
      {R"({"op":"duplicateFrame"})",
       "missing parameter 'frameId' for op 'duplicateFrame': it is required"},
      {R"({"op":"deleteFrame","frameId":"f9"})", "unknown frame: f9"},
      {R"({"op":"moveFrame","frameId":"f9","to":0})", "unknown frame: f9"},
      {R"({"op":"moveFrame","frameId":"f1","to":5})", "move target out of range: 5"},
      {R"({"op":"moveFrame","frameId":"f1","to":-0.5})", "move target out of range: -0.5"},
      {R"({"op":"moveFrame","frameId":"f1","to":"2"})", "move target out of range: 2"},
      {R"({"op":"moveFrame","frameId":"f3","to":0})",
       "moveFrame would change tween span tween-1: bake it first"},
      {R"({"op":"moveFrames","to":0})", "moveFrames needs at least 1 frameId"},
      {R"({"op":"moveFrames","frameIds":[],"to":0})", "moveFrames needs at least 1 frameId"},
      {R"({"op":"moveFrames","frameIds":["f9","f9"],"to":3})", "duplicate frameIds"},
      {R"({"op":"moveFrames","frameIds":["f1","f9","f8"],"to":3})", "unknown frame: f9"},
      {R"({"op":"moveFrames","frameIds":["f3","f1"],"to":3})",
       "frameIds must be a contiguous block"},
      {R"({"op":"moveFrames","frameIds":["f1"],"to":6})", "move target out of range: 6"},
      {R"({"op":"moveFrames","frameIds":["f1"],"to":1.5})", "move target out of range: 1.5"},
      {R"({"op":"moveFrames","frameIds":["f5"],"to":3})",
       "moveFrames would change tween span tween-1: bake it first"},
      {R"({"op":"moveFrames","frameIds":["f1"],"to":5})",
       "moveFrames would tear tag \"walk\": drop the block outside other tags"},
      {R"({"op":"copyFrames","to":0})", "copyFrames needs at least 1 frameId"},
      {R"({"op":"copyFrames","frameIds":["f2"],"to":6})", "copy target out of range: 6"},
      {R"({"op":"setFrameDuration","frameId":"f9","durationMs":100})", "unknown frame: f9"},
      {R"({"op":"setFrameDuration","frameId":"f1","durationMs":10001})",
       "invalid durationMs (10\u201310000): 10001"},
      {R"({"op":"setFrameDuration","frameId":"f1"})",
       "invalid durationMs (10\u201310000): undefined"},
      {R"({"op":"setFrameDuration","frameId":"f1","durationMs":null})",
       "invalid durationMs (10\u201310000): null"},
      {R"({"op":"moveCels","layerId":"Z","frameIds":["f1"],"targetFrameIndex":0})",
       "unknown layer: Z"},
      {R"({"op":"moveCels","layerId":"G","frameIds":["f1"],"targetFrameIndex":0})",
       "a group holds no cels: Group"},
      {R"({"op":"copyCels","layerId":"A","targetLayerId":"Y","frameIds":["f1"],"targetFrameIndex":0})",
       "unknown layer: Y"},
      {R"({"op":"copyCels","layerId":"A","targetLayerId":"G","frameIds":["f1"],"targetFrameIndex":0})",
       "cannot drop cels on a group: Group"},
      {R"({"op":"copyCels","layerId":"A","targetLayerId":"K","frameIds":["f1"],"targetFrameIndex":0})",
       "layer is locked: Kept"},
      {R"({"op":"copyCels","layerId":"A","targetLayerId":"C","frameIds":["f1"],"targetFrameIndex":0})",
       "layer is locked by a parent group: Child"},
      {R"({"op":"moveCels","layerId":"K","targetLayerId":"B","frameIds":["f1"],"targetFrameIndex":0})",
       "layer is locked: Kept"},
      {R"({"op":"copyCels","layerId":"A","frameIds":[],"targetFrameIndex":0})",
       "copyCels needs at least 1 frameId"},
      {R"({"op":"moveCels","layerId":"A","frameIds":["f1"],"targetFrameIndex":6})",
       "target out of range: 6"},
      {R"({"op":"moveCels","layerId":"A","frameIds":["f1"]})", "target out of range: undefined"},
      {R"({"op":"copyCels","layerId":"B","frameIds":["f1","f2"],"targetLayerId":"A","targetFrameIndex":1})",
       "tween-derived cel (tweenId=tween-1): bake the span first"},
      {R"({"op":"moveCels","layerId":"A","frameIds":["f3"],"targetLayerId":"B","targetFrameIndex":0})",
       "tween-derived cel (tweenId=tween-1): bake the span first"},
      {R"({"op":"linkCels","layerId":"Z","frameIds":["f1","f2"]})", "unknown layer: Z"},
      {R"({"op":"linkCels","layerId":"G","frameIds":["f1","f2"]})", "a group holds no cels: Group"},
      {R"({"op":"linkCels","layerId":"B","frameIds":["f1"]})",
       "linkCels needs at least 2 frameIds"},
      {R"({"op":"linkCels","layerId":"B","frameIds":["f1","f9"]})", "unknown frame: f9"},
      {R"({"op":"linkCels","layerId":"B","frameIds":["f1","f2"],"sourceFrameId":"f8"})",
       "unknown frame: f8"},
      {R"({"op":"linkCels","layerId":"A","frameIds":["f1","f3"]})",
       "tween-derived cel (tweenId=tween-1): bake the span first"},
      {R"({"op":"unlinkCels","layerId":"Z","frameIds":["f1"]})", "unknown layer: Z"},
      {R"({"op":"unlinkCels","layerId":"A"})", "unlinkCels needs at least 1 frameId"},
      {R"({"op":"unlinkCels","layerId":"A","frameIds":["f1","f7"]})", "unknown frame: f7"},
      {R"({"op":"generateInbetweens","layerId":"Z","baseFrameId":"f1","count":1})",
       "unknown layer: Z"},
      {R"({"op":"generateInbetweens","layerId":"T","baseFrameId":"f1","count":1})",
       "layer is a terrain layer: Ground \u2014 use paintTerrain"},
      {R"({"op":"generateInbetweens","layerId":"A","baseFrameId":"f9","count":1})",
       "unknown frame: f9"},
      {R"({"op":"generateInbetweens","layerId":"A","baseFrameId":"f1","count":241})",
       "invalid inbetween count: 241"},
      {R"({"op":"generateInbetweens","layerId":"A","baseFrameId":"f1","count":1.5})",
       "invalid inbetween count: 1.5"},
      {R"({"op":"generateInbetweens","layerId":"A","baseFrameId":"f1","count":2,"params":{"kind":"twist"}})",
       "unknown deformer kind: twist"},
      {R"({"op":"generateInbetweens","layerId":"A","baseFrameId":"f1","count":2,"params":{"kind":"rotate","degrees":9},"mask":{"rect":{"x":-9,"y":-9,"w":1,"h":1}}})",
       "mask rect does not intersect the canvas"},
      {R"({"op":"addTweenSpan","layerId":"Z","fromFrameId":"f1","toFrameId":"f2"})",
       "unknown layer: Z"},
      {R"({"op":"addTweenSpan","layerId":"T","fromFrameId":"f1","toFrameId":"f2"})",
       "layer is a terrain layer: Ground \u2014 use paintTerrain"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f0","toFrameId":"f2"})",
       "unknown frame: f0"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f6"})",
       "unknown frame: f6"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f1"})",
       "tween span needs two distinct frames"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f2","easing":"bounce"})",
       "unknown easing: bounce"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f2","path":{},"wave":{}})",
       "addTweenSpan: params, path, and wave are exclusive (one span is one kind of tween)"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f2","params":null})",
       "addTweenSpan: need params, deformerId, path, or wave"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f2","deformerId":"d1","params":{"kind":"rotate","degrees":9}})",
       "provide either deformerId or params, not both"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f2","deformerId":"d1"})",
       "unknown deformer: d1"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f2","path":{"points":[{"x":1,"y":1}]}})",
       "tween path needs at least 2 points"},
      {R"({"op":"addTweenSpan","layerId":"B","fromFrameId":"f1","toFrameId":"f2","wave":{"axis":"z"}})",
       "unknown wave axis: z"},
      {R"({"op":"addTweenSpan","layerId":"A","fromFrameId":"f5","toFrameId":"f4","wave":{"axis":"x","amplitude":1,"wavelength":4}})",
       "overlaps tween span tween-1 (spans may not share frames)"},
      {R"({"op":"setTweenSpan","tweenId":"tween-9","easing":"easeIn"})",
       "unknown tween span: tween-9"},
      {R"({"op":"setTweenSpan","tweenId":"tween-1"})",
       "setTweenSpan: nothing to update (need params, deformerId, path, wave, or easing)"},
      {R"({"op":"setTweenSpan","tweenId":"tween-1","path":{},"deformerId":"d1"})",
       "setTweenSpan: params, path, and wave are exclusive"},
      {R"({"op":"setTweenSpan","tweenId":"tween-1","wave":{"axis":"x"}})",
       "setTweenSpan: span tween-1 is a path tween (bake it and create a wave span instead)"},
      {R"({"op":"setTweenSpan","tweenId":"tween-1","params":{"kind":"rotate","degrees":9}})",
       "setTweenSpan: span tween-1 is a path tween (bake it and create a pose span instead)"},
      {R"({"op":"setTweenSpan","tweenId":"tween-1","path":{"points":[{"x":0,"y":0},{"x":"a","y":0}]}})",
       "invalid 'path.points[1].x' for op 'setTweenSpan': expected a number, got: \"a\""},
      {R"({"op":"setTweenSpan","tweenId":"tween-1","easing":"snap"})", "unknown easing: snap"},
      {R"({"op":"bakeTweenSpan","tweenId":"tween-9"})", "unknown tween span: tween-9"},
      {R"({"op":"addTag","fromFrameId":"f1","toFrameId":"f2"})", "tag name must not be empty"},
      {R"({"op":"addTag","name":" \u00a0 ","fromFrameId":"f1","toFrameId":"f2"})",
       "tag name must not be empty"},
      {R"({"op":"addTag","name":7,"fromFrameId":"f1","toFrameId":"f2"})",
       "tag name must not be empty"},
      {R"({"op":"addTag","name":" walk ","fromFrameId":"f1","toFrameId":"f2"})",
       "duplicate tag name: walk"},
      {R"({"op":"addTag","name":"jump","direction":"up","fromFrameId":"f1","toFrameId":"f2"})",
       "unknown direction: up"},
      {R"({"op":"addTag","name":"jump","fromFrameId":"f0","toFrameId":"f9"})", "unknown frame: f0"},
      {R"({"op":"addTag","name":"jump","fromFrameId":"f1","toFrameId":"f9"})", "unknown frame: f9"},
      {R"({"op":"setTag","tagId":"tag-9","name":"x"})", "unknown tag: tag-9"},
      {R"({"op":"setTag","tagId":"tag-1","name":"run"})", "duplicate tag name: run"},
      {R"({"op":"setTag","tagId":"tag-1","name":""})", "tag name must not be empty"},
      {R"({"op":"setTag","tagId":"tag-1","direction":"sideways"})", "unknown direction: sideways"},
      {R"({"op":"setTag","tagId":"tag-1","toFrameId":"f9"})", "unknown frame: f9"},
      {R"({"op":"deleteTag","tagId":"tag-9"})", "unknown tag: tag-9"},
  };
  // Taken after the layers, tween and tags are added, so the setup does not count as a change. One
  // copy serves for all cases, since each must leave the file exactly as it was.
  const std::string before = file();
  // Read after the setup for the same reason, and compared once the whole table has run.
  const auto revision = editor->revision();
  for (const auto& c : cases) {
    const OpResult result = run(c.op);
    // Compares the complete result, so a refusal must hold exactly ok and error. A single op has
    // no failedIndex, unlike an op refused inside a transaction.
    EXPECT_EQ(result, (Json{{"ok", false}, {"error", c.error}})) << c.op;
    // Checked after each op and not only at the end, so a failure names the op that changed the
    // document.
    EXPECT_TRUE(file() == before) << c.op;
  }
  EXPECT_EQ(editor->revision(), revision);
  // No refused op may leave an undo step, or the user would have to undo something that never
  // happened.
  EXPECT_EQ(editor->undoDepth(), 0u);

  // The document above has five frames, so deleting one of them would not meet this refusal.
  DocumentEditor single(frameDocument());
  // Leaves f1 alone in the frame list. The cels of the other frames stay in the document, which
  // does not matter to a delete that is refused.
  single.doc().frames.resize(1);
  // f1 exists, so the refusal cannot be about an unknown frame. Had the delete gone through, the
  // default would give an empty string and the comparison would fail.
  EXPECT_EQ(applyOp(single, Json{{"op", "deleteFrame"}, {"frameId", "f1"}}).value("error", ""),
            "cannot delete the last frame");
}

}  // namespace
}  // namespace zek::test
