/*
 * Gives the rows for slices and saved selections; the rows that edit or delete one take its id
 * from a setup that made it.
 */
#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> sliceOpSamples() {
  constexpr const char* kSlice = R"([{"op":"addSlice","name":"head","x":1,"y":1,"w":4,"h":3}])";
  constexpr const char* kSaved =
      R"([{"op":"saveSelection","name":"eyes","mask":{"rect":{"x":2,"y":2,"w":2,"h":1}}}])";
  // The slice from x -5 and 500 wide is accepted on an 8-wide canvas, so addSlice does not refuse
  // a box that overruns it.
  return {
      {"[]", R"({"op":"addSlice","name":"head","x":-5,"y":0,"w":500,"h":3,"export":false})",
       nullptr},
      {kSlice, R"({"op":"setSlice","sliceId":"$0.sliceId","w":6})", nullptr},
      {kSlice, R"({"op":"deleteSlice","sliceId":"$0.sliceId"})", nullptr},
      {"[]", R"({"op":"saveSelection","name":"eyes","mask":{"points":[{"x":1,"y":1}]}})", nullptr},
      {kSaved, R"({"op":"renameSelection","selectionId":"$0.selectionId","name":"mouth"})",
       nullptr},
      {kSaved, R"({"op":"deleteSelection","selectionId":"$0.selectionId"})", nullptr},
  };
}

}  // namespace zek::test
