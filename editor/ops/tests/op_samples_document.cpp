/*
 * Gives the rows for ops that change the document as a whole: its metadata, tiling, canvas size
 * and scale.
 */
#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> documentOpSamples() {
  // Slices and saved selections move and scale with the canvas.
  constexpr const char* kMarks = R"([{"op":"addSlice","name":"head","x":1,"y":1,"w":4,"h":3},
      {"op":"saveSelection","name":"eyes","mask":{"rect":{"x":6,"y":2,"w":2,"h":1}}}])";
  // The refusals mark number rules: an offset of 0.5 is no whole pixel, and factor 9 is refused
  // where 3 passes.
  return {
      {"[]", R"({"op":"setDocMeta","meta":{"perspective":"iso","baseSize":16}})", nullptr},
      {"[]", R"({"op":"setTileMode","tile":"both"})", nullptr},
      {kMarks, R"({"op":"resizeCanvas","width":7,"height":9,"offsetX":1,"offsetY":-1})",
       R"({"op":"resizeCanvas","width":7,"height":9,"offsetX":0.5})"},
      {kMarks, R"({"op":"scaleDocument","factor":3})", R"({"op":"scaleDocument","factor":9})"},
  };
}

}  // namespace zek::test
