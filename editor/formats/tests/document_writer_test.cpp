/*
 * Builds Documents in memory, passes them to writeDocumentFile and compares the resulting JSON
 * with fixed text or key lists. Small cases start from smallDocument, whose fixed layer id keeps
 * the output predictable; broader ones start from the shared richDocument sample, and one of them
 * then breaks some of its references. The writer returns a Json value, so a check can look at a
 * single member through keysOf or dumpJson, or at the whole text through documentFileText.
 */
#include <gtest/gtest.h>

#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "formats/tests/sample_documents.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {
namespace {

// A 2 × 1 document with one extra palette colour and a single cel whose pixels are 0, 1. Changing
// the layer's id leaves the cel from newDocument under its old key, so the cel is made again with
// the new id.
Document smallDocument() {
  Document doc = newDocument(2, 1);
  doc.palette.colors.push_back(parseHexColor("#ff0000"));
  doc.layers[0].id = "layer-a";
  // Copied by value, since clearing the map below would leave a reference dangling; the copy keeps
  // the pointer to the pixel buffer.
  Cel cel = doc.cels.begin()->second;
  (*cel.pixels)[1] = 1;
  doc.cels.clear();
  doc.cels.set(celKey("layer-a", cel.frameId),
               Cel{"layer-a", cel.frameId, cel.imageId, cel.pixels});
  return doc;
}

// Gives the keys in the order items() visits them, so comparing the result with a list checks
// order as well as presence.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(DocumentWriter, WritesTwoSpaceTextWithoutTrailingNewlineAndIntegralNumbers) {
  // Palette slot 0 is written as a word. The pixel bytes 0, 1 become AAE= in Base64, and the cel
  // names its layer, frame and image by position in those arrays. The text ends at the closing
  // brace, so an added newline would fail, as would 1.0 for the opacity.
  const std::string expected = R"({
  "version": 4,
  "width": 2,
  "height": 1,
  "meta": {},
  "palette": [
    "transparent",
    "#ff0000"
  ],
  "frames": [
    {
      "durationMs": 100
    }
  ],
  "layers": [
    {
      "id": "layer-a",
      "name": "Layer 1",
      "visible": true,
      "opacity": 1
    }
  ],
  "images": [
    "AAE="
  ],
  "cels": [
    {
      "layer": 0,
      "frame": 0,
      "image": 0
    }
  ],
  "deformers": []
})";
  EXPECT_EQ(documentFileText(writeDocumentFile(smallDocument())), expected);
}

TEST(DocumentWriter, PutsMembersInFileOrderAndPicksTheVersion) {
  const Document doc = testdocs::richDocument();
  const Json file = writeDocumentFile(doc);
  EXPECT_EQ(keysOf(file), (std::vector<std::string>{"version",
                                                    "width",
                                                    "height",
                                                    "meta",
                                                    "palette",
                                                    "paletteNames",
                                                    "palettePositions",
                                                    "paletteGridCols",
                                                    "paletteVariants",
                                                    "paletteActiveVariant",
                                                    "frames",
                                                    "layers",
                                                    "images",
                                                    "cels",
                                                    "deformers",
                                                    "tweens",
                                                    "pathTweens",
                                                    "waveTweens",
                                                    "tags",
                                                    "ramps",
                                                    "slices",
                                                    "selections",
                                                    "symmetry",
                                                    "tile"}));
  // The sample gets 5 where the small documents get 4, so the number depends on what the document
  // holds.
  EXPECT_EQ(file["version"], 5);
  EXPECT_EQ(keysOf(file["layers"][0]),
            (std::vector<std::string>{"id", "name", "visible", "opacity", "label", "alphaLocked",
                                      "outline"}));
  EXPECT_EQ(keysOf(file["layers"][1]),
            (std::vector<std::string>{"id", "name", "visible", "opacity", "kind", "collapsed"}));
  EXPECT_EQ(keysOf(file["layers"][2]), (std::vector<std::string>{"id", "name", "visible", "opacity",
                                                                 "parentId", "locked", "clipped"}));
  EXPECT_EQ(
      dumpJson(file["layers"][3]),
      R"({"id":"layer-terrain","name":"Terrain 1","visible":true,"opacity":1,"kind":"terrain",)"
      R"("terrain":{"tile":4,"baseLayerId":")" +
          doc.layers[0].id + R"(","baseX":0,"baseY":-2}})");
  EXPECT_EQ(keysOf(file["tweens"][0]),
            (std::vector<std::string>{"layerId", "from", "to", "params", "easing"}));
  EXPECT_EQ(keysOf(file["pathTweens"][0]),
            (std::vector<std::string>{"layerId", "from", "to", "path", "easing"}));
  EXPECT_EQ(keysOf(file["waveTweens"][0]),
            (std::vector<std::string>{"layerId", "from", "to", "wave", "easing"}));
  EXPECT_EQ(dumpJson(file["tags"]),
            R"([{"name":"walk","from":0,"to":1,"direction":"pingpong","color":"#8C7A5B"}])");
  // The second ramp has no cycle member, rather than a null, and the second slice has no export
  // member, while an export of false on the first slice is still written.
  EXPECT_EQ(dumpJson(file["ramps"]),
            R"([{"name":"reds","indices":[1,2],"cycle":{"stepMs":150,"direction":"reverse",)"
            R"("enabled":true}},{"name":"plain","indices":[3,1]}])");
  EXPECT_EQ(dumpJson(file["slices"]), R"([{"name":"head","x":-1,"y":2,"w":3,"h":4,"export":false},)"
                                      R"({"name":"body","x":0,"y":0,"w":1,"h":1}])");
  EXPECT_EQ(dumpJson(file["selections"]), R"([{"name":"eyes","rle":[1,2,20,1]}])");
  EXPECT_EQ(dumpJson(file["symmetry"]), R"({"ax2":6,"by2":3,"mirrors":["x","d"]})");
  EXPECT_EQ(dumpJson(file["meta"]), R"({"perspective":"side","baseSize":16})");
  // Linked cels write one image.
  EXPECT_EQ(file["images"].size(), 3u);
  EXPECT_EQ(file["cels"][0]["image"], file["cels"][1]["image"]);
}

TEST(DocumentWriter, WritesPaletteListsAsLongAsThePaletteAndOmitsEmptyOnes) {
  Document doc = smallDocument();
  doc.palette.colors.push_back(parseHexColor("#00ff00"));
  // The palette has three slots, yet an empty name counts the same as none, so this list has
  // nothing to say and is left out.
  doc.palette.names = std::vector<std::optional<std::string>>{std::nullopt, "", std::nullopt};
  doc.palette.positions = std::vector<std::optional<PaletteCell>>{std::nullopt};
  // The colour given here for slot 0 is written as null, since that slot is the transparent one.
  doc.palette.variants = std::vector<PaletteVariant>{
      {"variant-a", "A", {parseHexColor("#123456"), std::nullopt, parseHexColor("#abcdef")}}};
  doc.palette.activeVariantId = "variant-gone";
  Json file = writeDocumentFile(doc);
  EXPECT_FALSE(file.contains("paletteNames"));
  EXPECT_FALSE(file.contains("palettePositions"));
  EXPECT_FALSE(file.contains("paletteActiveVariant"));
  EXPECT_EQ(dumpJson(file["paletteVariants"]),
            R"([{"id":"variant-a","name":"A","colors":[null,null,"#abcdef"]}])");

  // Two names for three slots: one real name is enough to keep the list, and a null is added at
  // the end to reach the palette's length.
  doc.palette.names = std::vector<std::optional<std::string>>{std::nullopt, "Red"};
  doc.palette.positions =
      std::vector<std::optional<PaletteCell>>{std::nullopt, std::nullopt, PaletteCell{1, 2}};
  file = writeDocumentFile(doc);
  EXPECT_EQ(dumpJson(file["paletteNames"]), R"([null,"Red",null])");
  EXPECT_EQ(dumpJson(file["palettePositions"]), R"([null,null,{"x":1,"y":2}])");
  EXPECT_EQ(file["version"], 4);
}

TEST(DocumentWriter, SkipsCelsSpansAndTagsWhoseLayerOrFrameIsGone) {
  Document doc = testdocs::richDocument();
  // Only the layer is missing here. The count of 3 images below shows that the skipped cel's
  // buffer is not written either.
  doc.cels.set("layer-gone:" + doc.frames[0].id,
               makeCel("layer-gone", doc.frames[0].id, testdocs::filled(24, 0)));
  // Each tween breaks one reference, the first its layer and the second its start frame; the
  // sample's own tween is the one left.
  doc.tweens.push_back(
      {"tween-x", "layer-gone", doc.frames[0].id, doc.frames[1].id, "linear", RotateParams{1}});
  doc.tweens.push_back(
      {"tween-y", doc.layers[0].id, "frame-gone", doc.frames[1].id, "linear", RotateParams{1}});
  doc.tags.push_back({"tag-x", "gone", doc.frames[0].id, "frame-gone", "forward", "#6E7074"});
  doc.selections.clear();
  // Removes the sample's own tag, which still sits in front of tag-x. The remaining tags have a
  // lost end and a lost start, so the member must vanish instead of becoming an empty array.
  doc.tags.erase(doc.tags.begin());
  doc.tags.push_back({"tag-y", "gone too", "frame-gone", doc.frames[0].id, "forward", "#6E7074"});
  const Json file = writeDocumentFile(doc);
  EXPECT_EQ(file["cels"].size(), 4u);
  EXPECT_EQ(file["images"].size(), 3u);
  EXPECT_EQ(file["tweens"].size(), 1u);
  EXPECT_FALSE(file.contains("tags"));
  EXPECT_FALSE(file.contains("selections"));
}

}  // namespace
}  // namespace zek
