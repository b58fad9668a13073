/*
 * Pins how decodeImage turns Base64 text into a buffer of a requested length, and how readFloats
 * and writeFloats convert between the floats array of the file JSON and FileFloat values. The
 * reader is tried on a mix of good and bad entries; the writer's output is compared as text and
 * then fed back to the reader, so the two must agree.
 */
#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/floats.hpp"

namespace zek {
namespace {

TEST(DecodeImage, GivesExactlyTheLengthAsked) {
  struct Case {
    const char* text;
    std::size_t length;
    std::optional<Bytes> expected;
  };
  // AQID holds the bytes 1, 2, 3: asking for 5 pads with zeros and asking for 2 cuts the end.
  // Missing padding, a line break or a character outside the standard alphabet gives no result at
  // all, not the bytes decoded so far.
  const Case cases[] = {
      {"AQID", 3, Bytes{1, 2, 3}}, {"AQID", 5, Bytes{1, 2, 3, 0, 0}}, {"AQID", 2, Bytes{1, 2}},
      {"", 2, Bytes{0, 0}},        {"AQI=", 2, Bytes{1, 2}},          {"AQI", 2, std::nullopt},
      {"AQ\nID", 3, std::nullopt}, {"AQ-D", 3, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeImage(c.text, c.length), c.expected) << c.text;
}

TEST(Floats, KeepsValidWindowsAndReadsTheirFieldsByTheRules) {
  const Json file = Json::parse(R"({"floats": [
    {"kind": "doc", "x": 10, "y": 20, "zoom": 0},
    {"kind": "doc", "x": 10, "y": "20", "zoom": 2},
    {"kind": "doc", "x": 1, "y": 2, "zoom": 3, "pinned": 1, "rot": 2, "flipH": true,
     "frameIdx": -3.7, "variantId": null, "tiled": "yes"},
    {"kind": "doc", "x": 1, "y": 2, "zoom": 3, "rot": 4, "frameIdx": 2.9, "variantId": "variant-a",
     "tiled": false},
    {"kind": "image", "x": 0, "y": 0, "zoom": 0.5, "png": ""},
    {"kind": "image", "x": 0, "y": 0, "zoom": 0.5, "png": "iVBO", "smooth": 0,
     "placed": {"x": 3, "y": 4, "scale": 2, "opacity": 2, "above": true, "visible": false}},
    {"kind": "image", "x": 0, "y": 0, "zoom": 0.5, "png": "iVBO", "name": "ref", "smooth": false,
     "placed": {"x": 3, "y": 4, "scale": 0}},
    {"kind": "image", "x": 0, "y": 0, "zoom": 0.5, "png": "iVBO", "placed": {"x": 3, "y": 4, "scale": 1}},
    {"kind": "video", "x": 0, "y": 0, "zoom": 1}
  ]})");
  // Five of the nine entries survive. The zero zoom, the y given as a string, the empty png and
  // the unknown kind each drop their own entry without stopping the rest.
  const auto floats = readFloats(file);
  ASSERT_EQ(floats.size(), 5u);
  // Frame positions lose their fraction and are held at 0 or more: -3.7 gives 0, and 2.9 gives 2
  // below.
  EXPECT_EQ(floats[0].frameIdx, 0);
  EXPECT_FALSE(floats[0].pinned);
  EXPECT_EQ(floats[0].rot, 2);
  EXPECT_TRUE(floats[0].flipH);
  // The outer optional says the member was present, the inner one that it was null.
  ASSERT_TRUE(floats[0].variantId);
  EXPECT_FALSE(*floats[0].variantId);
  EXPECT_FALSE(floats[0].tiled);
  EXPECT_EQ(floats[1].frameIdx, 2);
  EXPECT_EQ(floats[1].rot, 0);
  EXPECT_EQ(floats[1].variantId, std::optional<std::string>("variant-a"));
  EXPECT_EQ(floats[1].tiled, false);
  EXPECT_EQ(floats[2].kind, FileFloat::Kind::Image);
  EXPECT_EQ(floats[2].name, "image");
  EXPECT_TRUE(floats[2].smooth);
  EXPECT_EQ(floats[2].placed, (FloatPlacement{3, 4, 2, 1, true, false, false}));
  EXPECT_EQ(floats[3].name, "ref");
  EXPECT_FALSE(floats[3].smooth);
  // A scale of 0 discards the placement alone; the window itself is kept.
  EXPECT_FALSE(floats[3].placed);
  EXPECT_EQ(floats[4].placed->opacity, 0.5);
  EXPECT_TRUE(readFloats(Json::parse(R"({"floats": {"kind": "doc"}})")).empty());
}

TEST(Floats, WritesMembersInOrderAndReadsThemBack) {
  FileFloat doc;
  doc.x = 12;
  doc.y = 4.5;
  doc.zoom = 2;
  doc.rot = 1;
  doc.frameIdx = 3;
  // Sets the outer optional around an empty inner one, so that null is written.
  doc.variantId = std::optional<std::string>();
  FileFloat image;
  image.kind = FileFloat::Kind::Image;
  image.zoom = 0.25;
  image.name = "ref";
  image.png = "iVBORw0KGgo=";
  image.placed = FloatPlacement{1, 2, 0.5, 0.75, false, true, true};
  const Json written = writeFloats({doc, image});
  EXPECT_EQ(
      dumpJson(written),
      R"([{"kind":"doc","x":12,"y":4.5,"zoom":2,"pinned":false,"rot":1,"flipH":false,)"
      R"("flipV":false,"frameIdx":3,"variantId":null},)"
      R"({"kind":"image","x":0,"y":0,"zoom":0.25,"pinned":false,"rot":0,"flipH":false,)"
      R"("flipV":false,"name":"ref","smooth":true,"png":"iVBORw0KGgo=","placed":{"x":1,)"
      R"("y":2,"scale":0.5,"opacity":0.75,"above":false,"desaturate":true,"visible":true}}])");
  EXPECT_EQ(readFloats(Json{{"floats", written}}), (std::vector<FileFloat>{doc, image}));
}

}  // namespace
}  // namespace zek
