#include <gtest/gtest.h>

#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

// Masks over a 4 × 2 canvas as "0110\n0000" style rows, or the message.
std::string maskText(const char* spec, const Document* doc = nullptr) {
  auto mask = resolveMask(Json::parse(spec), 4, 2, doc);
  if (!mask) return mask.error();
  std::string out;
  for (std::size_t i = 0; i < mask->size(); ++i) {
    if (i == 4) out += '|';
    out += static_cast<char>('0' + (*mask)[i]);
  }
  return out;
}

TEST(ResolveMask, FormsAndRefusals) {
  Document doc = newDocument(4, 2);
  doc.selections.push_back({"s1", "left", {1, 0, 0, 0, 1, 0, 0, 0}});
  doc.selections.push_back({"s2", "small", {1}});
  const std::pair<const char*, const char*> cases[] = {
      {R"({"rect":{"x":1.5,"y":0,"w":1,"h":1}})", "0110|0000"},
      {R"({"rect":{"x":-5,"y":-5,"w":3,"h":3}})", "mask rect does not intersect the canvas"},
      {R"({"rect":{"x":0,"y":0,"w":"2","h":1}})", "invalid mask rect"},
      {R"({"rle":[0,4]})", "1111|0000"},
      {R"({"rle":[]})", "0000|0000"},
      {R"({"rle":[1,2,5]})", "0110|0000"},
      {R"({"rle":[4,5]})", "mask rle is longer than the canvas"},
      {R"({"rle":[1,-1]})", "invalid mask run length: -1"},
      {R"({"rle":"3"})", "mask rle must be an array of run lengths"},
      {R"({"points":[{"x":3,"y":1}]})", "0000|0001"},
      {R"({"points":[{"x":1.5,"y":0}]})", "invalid mask point"},
      {R"({"points":[{"x":4,"y":0}]})", "mask point out of bounds: (4, 0)"},
      {R"({"points":[]})", "mask points must be a non-empty array"},
      // As many points as the canvas has pixels, repeats included, and one more.
      {R"({"points":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},
                     {"x":0,"y":0},{"x":0,"y":0},{"x":1,"y":1}]})",
       "1000|0100"},
      {R"({"points":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},
                     {"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0},{"x":9,"y":9}]})",
       "mask points are too many: 9 points, at most 8 on a 4x2 canvas (one for each pixel; use a "
       "rect or rle mask for large areas)"},
      {R"({"points":[{"x":0,"y":0}],"rect":{"x":3,"y":1,"w":1,"h":1}})", "0000|0001"},
      {R"({"selection":true})",
       "mask {selection:true} requires the GUI bridge (no active selection reached the core)"},
      {R"({"saved":"left"})", "1000|1000"},
      {R"({"saved":"none"})", "unknown saved selection: none"},
      {R"({"saved":"small"})", "saved selection does not fit the canvas: small"},
      {R"({"other":1})", "invalid mask (need rect, points, or selection:true)"},
  };
  for (const auto& [spec, expected] : cases) EXPECT_EQ(maskText(spec, &doc), expected) << spec;
  EXPECT_EQ(maskText(R"({"saved":"left"})"), "mask {saved} needs a document");
}

}  // namespace
}  // namespace zek
