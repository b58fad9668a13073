/*
 * Gives the rows for painting, filling, moving and clearing the pixels of a cel. They need no
 * setup, since the cels of the sample document already hold pixels for an op to change. An op that
 * found nothing to change would break the rule that a sample changes the document, so the colours
 * and places used here depend on that content.
 */
#include "op_samples.hpp"

namespace zek::test {

// Pixel (0,0) of L1 in F1 holds index 2, green, as its seed is 1 and 1 + (0 + 1) % 3 = 2; painting
// it blue is therefore a change, and the shading ramp 1, 2, 3 has a next step for it.
std::vector<OpSample> pixelOpSamples() {
  return {
      {"[]",
       R"({"op":"drawPixels","layerId":"L1","frameId":"F1","pixels":[{"x":0,"y":0,"color":"#0000ff"}]})",
       R"({"op":"drawPixels","layerId":"nope","pixels":[{"x":0,"y":0,"color":"#00ff00"}]})"},
      {"[]", R"({"op":"fill","layerId":"L1","frameId":"F1","x":3,"y":3,"color":"#0000ff"})",
       R"({"op":"fill","layerId":"L1","x":3,"y":3,"color":"#123456","palette":"reject"})"},
      {"[]",
       R"({"op":"drawShape","layerId":"L2","frameId":"F2","shape":"rect","x0":1,"y0":1,"x1":5,"y1":4,"color":"#ff0000"})",
       R"({"op":"drawShape","layerId":"L2","shape":"hexagon","x0":1,"y0":1,"x1":5,"y1":4,"color":"#ff0000"})"},
      {"[]",
       R"({"op":"drawStroke","layerId":"L1","frameId":"F2","points":[{"x":0,"y":7},{"x":7,"y":0}],"color":"#00ff00"})",
       nullptr},
      {"[]",
       R"({"op":"drawText","layerId":"L1","frameId":"F1","text":"A","font":"k5x7","x":1,"y":1,"color":"#ff0000"})",
       nullptr},
      {"[]",
       R"({"op":"drawGradient","layerId":"L1","frameId":"F1","shape":"linear","from":{"x":0,"y":0},"to":{"x":7,"y":7},"source":{"kind":"colors","fg":"#ff0000","bg":"#0000ff"}})",
       nullptr},
      {"[]", R"({"op":"mirrorHalf","layerId":"L1","frameId":"F1","direction":"l2r"})", nullptr},
      {"[]", R"({"op":"clearLayer","layerId":"L2","frameId":"F1"})", nullptr},
      {"[]", R"({"op":"translatePixels","layerId":"L1","frameId":"F1","dx":1,"dy":2})", nullptr},
      {"[]", R"({"op":"flipPixels","layerId":"L1","frameId":"F1","axis":"x"})", nullptr},
      {"[]", R"({"op":"rotateLayer","layerId":"L1","frameId":"F1","degrees":90})", nullptr},
      {"[]",
       R"({"op":"shadePixels","layerId":"L1","frameId":"F1","points":[{"x":0,"y":0}],"ramp":{"indices":[1,2,3]},"step":1})",
       nullptr},
  };
}

}  // namespace zek::test
