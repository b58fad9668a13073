/*
 * Gives the rows for frames, cels, tween spans and tags, on a document whose two frames are F1 at
 * index 0 and F2 at index 1. Rows that change a span or a tag first make one through a shared
 * setup and take its id from "$0.tweenId" or "$0.tagId". Some refusals hold just because the row's
 * own op has already run, so the op and the failing op of a row are to be read as a sequence.
 */
#include "op_samples.hpp"

namespace zek::test {

// bakeTweenSpan and deleteTag repeat the same text as op and failing op: the first run uses up the
// span or tag, and the second finds its id gone. Deleting F2 fails in a similar way, because F1
// has gone and F2 is the last frame.
std::vector<OpSample> frameOpSamples() {
  // Shared so that "$0.tweenId" names a live span when setTweenSpan and bakeTweenSpan start.
  constexpr const char* kSpan =
      R"([{"op":"addTweenSpan","layerId":"L1","fromFrameId":"F1","toFrameId":"F2","path":{"points":[{"x":0,"y":0},{"x":2,"y":1}]}}])";
  constexpr const char* kTag =
      R"([{"op":"addTag","name":"walk","fromFrameId":"F1","toFrameId":"F2"}])";
  // With two frames, moving F1 to 2 is out of range, while copying to 2 appends. The addTag row
  // makes " walk " and is then refused "walk", as names are trimmed before they are compared.
  return {
      {"[]", R"({"op":"addFrame","afterFrameId":"F1","durationMs":120})",
       R"({"op":"addFrame","durationMs":5})"},
      {"[]", R"({"op":"duplicateFrame","frameId":"F2"})",
       R"({"op":"duplicateFrame","frameId":"F9"})"},
      {kTag, R"({"op":"deleteFrame","frameId":"F1"})", R"({"op":"deleteFrame","frameId":"F2"})"},
      {"[]", R"({"op":"moveFrame","frameId":"F2","to":0})",
       R"({"op":"moveFrame","frameId":"F1","to":2})"},
      {"[]", R"({"op":"moveFrames","frameIds":["F2"],"to":0})",
       R"({"op":"moveFrames","frameIds":["F1"],"to":3})"},
      {"[]", R"({"op":"copyFrames","frameIds":["F2","F1"],"to":2})",
       R"({"op":"copyFrames","frameIds":["F1","F1"],"to":0})"},
      {"[]", R"({"op":"setFrameDuration","frameId":"F1","durationMs":250.5})",
       R"({"op":"setFrameDuration","frameId":"F1","durationMs":0})"},
      {"[]",
       R"({"op":"moveCels","layerId":"L1","frameIds":["F1"],"targetLayerId":"L2","targetFrameIndex":1})",
       R"({"op":"moveCels","layerId":"L1","frameIds":["F1"],"targetFrameIndex":3})"},
      {"[]", R"({"op":"copyCels","layerId":"L2","frameIds":["F1","F2"],"targetFrameIndex":1})",
       R"({"op":"copyCels","layerId":"L9","frameIds":["F1"],"targetFrameIndex":0})"},
      {"[]", R"({"op":"linkCels","layerId":"L1","frameIds":["F1","F2"]})",
       R"({"op":"linkCels","layerId":"L1","frameIds":["F1"]})"},
      {R"([{"op":"linkCels","layerId":"L1","frameIds":["F1","F2"]}])",
       R"({"op":"unlinkCels","layerId":"L1","frameIds":["F2"]})",
       R"({"op":"unlinkCels","layerId":"L1","frameIds":[]})"},
      {"[]",
       R"({"op":"generateInbetweens","layerId":"L1","baseFrameId":"F1","params":{"kind":"rotate","degrees":90},"count":2})",
       R"({"op":"generateInbetweens","layerId":"L1","baseFrameId":"F1","params":{"kind":"rotate","degrees":90},"count":0})"},
      {"[]",
       R"({"op":"addTweenSpan","layerId":"L1","fromFrameId":"F2","toFrameId":"F1","path":{"points":[{"x":0,"y":0},{"x":2,"y":1}]}})",
       R"({"op":"addTweenSpan","layerId":"L1","fromFrameId":"F1","toFrameId":"F2","wave":{"axis":"x","amplitude":2,"wavelength":8}})"},
      {kSpan, R"({"op":"setTweenSpan","tweenId":"$0.tweenId","easing":"easeIn"})",
       R"({"op":"setTweenSpan","tweenId":"$0.tweenId","wave":{"axis":"x","amplitude":2,"wavelength":8}})"},
      {kSpan, R"({"op":"bakeTweenSpan","tweenId":"$0.tweenId"})",
       R"({"op":"bakeTweenSpan","tweenId":"$0.tweenId"})"},
      {"[]",
       R"({"op":"addTag","name":" walk ","fromFrameId":"F2","toFrameId":"F1","direction":"reverse"})",
       R"({"op":"addTag","name":"walk","fromFrameId":"F1","toFrameId":"F2"})"},
      {kTag, R"({"op":"setTag","tagId":"$0.tagId","name":"run","direction":"pingpong"})",
       R"({"op":"setTag","tagId":"$0.tagId","direction":"sideways"})"},
      {kTag, R"({"op":"deleteTag","tagId":"$0.tagId"})",
       R"({"op":"deleteTag","tagId":"$0.tagId"})"},
  };
}

}  // namespace zek::test
