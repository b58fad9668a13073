/*
 * Gives the rows for palette entries, their names and grid cells, variants and ramps. Rows that
 * edit a variant or a ramp make it in a shared setup and take its id from result 0. As the indices
 * are in use by pixels, removing a colour needs a choice for its pixels, and the failing
 * removePaletteColor leaves that choice out.
 */
#include "op_samples.hpp"

namespace zek::test {

// sampleDocument's palette is [transparent, red, green, blue]; every index is used.
std::vector<OpSample> paletteOpSamples() {
  // No colour is overridden yet, so setVariantColor and shiftVariantColors write the variant's
  // first overrides.
  constexpr const char* kVariant = R"([{"op":"addVariant","name":"Night"}])";
  // Contains index 2, the one removePaletteColor takes out, so that row has a ramp to update as
  // well.
  constexpr const char* kRamp = R"([{"op":"addRamp","name":"warm","indices":[1,2]}])";
  // Refusals rest on the four entries: #0000FF is already index 3, #FF0000 is index 1, index 4 is
  // one past the end, and index 0 can't be overridden.
  return {
      {"[]", R"({"op":"setPaletteColor","index":1,"color":"#ff8800"})",
       R"({"op":"setPaletteColor","index":2,"color":"#0000FF"})"},
      {"[]", R"({"op":"addPaletteColor","color":"#123456"})",
       R"({"op":"addPaletteColor","color":"#FF0000"})"},
      {kRamp, R"({"op":"removePaletteColor","index":2,"onUsed":{"mergeTo":3}})",
       R"({"op":"removePaletteColor","index":2})"},
      {kVariant, R"({"op":"movePaletteColor","from":1,"to":3})",
       R"({"op":"movePaletteColor","from":1,"to":4})"},
      {"[]", R"({"op":"importPalette","colors":["#111111","#ff0000"],"names":["ink","red"]})",
       R"({"op":"importPalette","colors":["#111111","nope"]})"},
      {"[]", R"({"op":"setPaletteColorName","index":1,"name":" red "})", nullptr},
      {"[]", R"({"op":"placePaletteColor","index":1,"cell":{"x":2,"y":0}})", nullptr},
      {R"([{"op":"placePaletteColor","index":1,"cell":{"x":0,"y":0}},
           {"op":"placePaletteColor","index":3,"cell":{"x":1,"y":0}}])",
       R"({"op":"sortPaletteColors","indices":[1,2,3],"by":"reverse"})", nullptr},
      {"[]", R"({"op":"setPaletteGridCols","cols":8})", nullptr},
      {"[]", R"({"op":"setPaletteGridRows","rows":4})", nullptr},
      {"[]", R"({"op":"addVariant","name":"Night"})", nullptr},
      {kVariant, R"({"op":"setVariant","variantId":"$0.variantId","name":"Dusk"})", nullptr},
      {kVariant, R"({"op":"deleteVariant","variantId":"$0.variantId"})", nullptr},
      {kVariant,
       R"({"op":"setVariantColor","variantId":"$0.variantId","index":2,"color":"#003300"})",
       R"({"op":"setVariantColor","variantId":"$0.variantId","index":0,"color":"#003300"})"},
      {kVariant, R"({"op":"shiftVariantColors","variantId":"$0.variantId","dl":-20})",
       R"({"op":"shiftVariantColors","variantId":"$0.variantId","target":{"rampId":"r"},"dl":-20})"},
      {"[]", R"({"op":"addRamp","name":"warm","indices":[1,2]})", nullptr},
      {kRamp, R"({"op":"setRamp","rampId":"$0.rampId","indices":[2,1,3]})", nullptr},
      {kRamp, R"({"op":"deleteRamp","rampId":"$0.rampId"})", nullptr},
      {kRamp, R"({"op":"setRampCycle","rampId":"$0.rampId","cycle":{"stepMs":100}})", nullptr},
  };
}

}  // namespace zek::test
