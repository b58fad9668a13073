#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"
#include "test_data_dir.hpp"

namespace zek {
namespace {

// A small valid version 4 file: a group holding one layer, one cel.
Json validFile() {
  return Json::parse(R"({
    "version": 4, "width": 2, "height": 2, "meta": {},
    "palette": ["transparent", "#ff0000"],
    "frames": [{"durationMs": 100}],
    "layers": [
      {"id": "layer-g", "name": "G", "visible": true, "opacity": 1, "kind": "group"},
      {"id": "layer-a", "name": "A", "visible": true, "opacity": 1, "parentId": "layer-g"},
      {"id": "layer-b", "name": "B", "visible": true, "opacity": 1}
    ],
    "images": ["AQEBAQ=="],
    "cels": [{"layer": 1, "frame": 0, "image": 0}],
    "deformers": []
  })");
}

Json terrainLayer(const char* base) {
  return Json{{"id", "layer-t"},
              {"name", "T"},
              {"visible", true},
              {"opacity", 1},
              {"kind", "terrain"},
              {"terrain", Json{{"tile", 4}, {"baseLayerId", base}, {"baseX", 0}, {"baseY", 0}}}};
}

struct Case {
  const char* what;
  std::function<void(Json&)> change;
  const char* message;
};

TEST(DocumentRefusal, RefusesFilesThatBreakTheDocument) {
  const Case cases[] = {
      {"width 0", [](Json& f) { f["width"] = 0; },
       "document size must be whole numbers from 1 to 16384, got: 0x2"},
      {"no height", [](Json& f) { f.erase("height"); },
       "document size must be whole numbers from 1 to 16384, got: 2xundefined"},
      {"fractional width", [](Json& f) { f["width"] = 2.5; },
       "document size must be whole numbers from 1 to 16384, got: 2.5x2"},
      {"width as text", [](Json& f) { f["width"] = "2"; },
       "document size must be whole numbers from 1 to 16384, got: 2x2"},
      {"huge side", [](Json& f) { f["height"] = 16385; },
       "document size must be whole numbers from 1 to 16384, got: 2x16385"},
      {"version 6", [](Json& f) { f["version"] = 6; },
       "document version 6 is newer than this editor reads (5)"},
      {"version 5.5", [](Json& f) { f["version"] = 5.5; },
       "document version 5.5 is newer than this editor reads (5)"},
      {"palette text", [](Json& f) { f["palette"] = "#ff0000"; },
       "document member \"palette\" is not a list"},
      {"no frames", [](Json& f) { f.erase("frames"); }, "document member \"frames\" is not a list"},
      {"layers object", [](Json& f) { f["layers"] = Json::object(); },
       "document member \"layers\" is not a list"},
      {"cels null", [](Json& f) { f["cels"] = nullptr; }, "document member \"cels\" is not a list"},
      {"images object", [](Json& f) { f["images"] = Json::object(); },
       "document member \"images\" is not a list"},
      {"257 colours",
       [](Json& f) {
         for (int i = 0; i < 255; ++i) f["palette"].push_back("#00ff00");
       },
       "document palette holds 257 entries (at most 256)"},
      {"colour as number", [](Json& f) { f["palette"][1] = 16711935; },
       "document palette entry 1 is not a colour text"},
      {"image not Base64", [](Json& f) { f["images"][0] = "AQEB AQ=="; },
       "document image 0 is not Base64"},
      {"image not text", [](Json& f) { f["images"][0] = 5; }, "document image 0 is not Base64"},
      {"negative duration", [](Json& f) { f["frames"][0]["durationMs"] = -1; },
       "frame 0 has an invalid duration: -1"},
      {"endless duration", [](Json& f) { f["frames"][0]["durationMs"] = 1e12; },
       "frame 0 has an invalid duration: 1000000000000"},
      {"repeated layer id", [](Json& f) { f["layers"][2]["id"] = "layer-a"; },
       "layer id \"layer-a\" is used twice"},
      {"parent not a group", [](Json& f) { f["layers"][2]["parentId"] = "layer-a"; },
       "layer \"layer-b\" names \"layer-a\" as parent, which is not a group enclosing it"},
      {"parent missing", [](Json& f) { f["layers"][2]["parentId"] = "layer-x"; },
       "layer \"layer-b\" names \"layer-x\" as parent, which is not a group enclosing it"},
      {"parent listed later",
       [](Json& f) {
         f["layers"][0].erase("parentId");
         f["layers"][1].erase("parentId");
         f["layers"][1]["parentId"] = "layer-z";
         f["layers"].push_back(Json{{"id", "layer-z"}, {"name", "Z"}, {"kind", "group"}});
       },
       "layer \"layer-a\" names \"layer-z\" as parent, which is not a group enclosing it"},
      {"subtree split by an outsider",
       [](Json& f) {
         f["layers"].push_back(Json{{"id", "layer-c"}, {"parentId", "layer-g"}});
       },
       "layer \"layer-c\" names \"layer-g\" as parent, which is not a group enclosing it"},
      {"parent is itself", [](Json& f) { f["layers"][0]["parentId"] = "layer-g"; },
       "layer \"layer-g\" names \"layer-g\" as parent, which is not a group enclosing it"},
      {"terrain on an image layer",
       [](Json& f) { f["layers"][2]["terrain"] = terrainLayer("layer-b")["terrain"]; },
       "layer \"layer-b\" has terrain settings but is not a terrain layer"},
      {"terrain based on a group", [](Json& f) { f["layers"].push_back(terrainLayer("layer-g")); },
       "terrain layer \"layer-t\" has invalid terrain settings"},
      {"terrain based on itself", [](Json& f) { f["layers"].push_back(terrainLayer("layer-t")); },
       "terrain layer \"layer-t\" has invalid terrain settings"},
      {"terrain base missing", [](Json& f) { f["layers"].push_back(terrainLayer("layer-x")); },
       "terrain layer \"layer-t\" has invalid terrain settings"},
      {"odd tile",
       [](Json& f) {
         Json t = terrainLayer("layer-b");
         t["terrain"]["tile"] = 5;
         f["layers"].push_back(t);
       },
       "terrain layer \"layer-t\" has invalid terrain settings"},
      {"terrain base off any integer",
       [](Json& f) {
         Json t = terrainLayer("layer-b");
         t["terrain"]["baseX"] = 1e300;
         f["layers"].push_back(t);
       },
       "terrain layer \"layer-t\" has invalid terrain settings"},
      {"terrain settings a list",
       [](Json& f) {
         Json t = terrainLayer("layer-b");
         t["terrain"] = Json::array();
         f["layers"].push_back(t);
       },
       "terrain layer \"layer-t\" has invalid terrain settings"},
  };
  for (const auto& c : cases) {
    Json file = validFile();
    c.change(file);
    auto doc = readDocumentFile(file);
    ASSERT_FALSE(doc) << c.what;
    EXPECT_EQ(doc.error(), c.message) << c.what;
  }
  ASSERT_TRUE(readDocumentFile(validFile())) << readDocumentFile(validFile()).error();
}

TEST(DocumentRefusal, RefusesFilesNeedingMorePixelsThanTheBudgetBeforeDecoding) {
  // Five images for the one cel of a 16384 × 16384 document would need 1.25 GiB; nothing is
  // allocated before the refusal.
  Json file = validFile();
  file["width"] = 16384;
  file["height"] = 16384;
  file["layers"] = Json::array({file["layers"][2]});
  file["images"] = Json::array({"AA==", "AA==", "AA==", "AA==", "AA=="});
  file["cels"] = Json::array();
  for (int i = 0; i < 5; ++i)
    file["cels"].push_back(Json{{"layer", 0}, {"frame", 0}, {"image", i}});
  auto doc = readDocumentFile(file);
  ASSERT_FALSE(doc);
  EXPECT_EQ(doc.error(), "document needs more than 1 GiB of pixels");

  Json v3 = file;
  v3["version"] = 3;
  for (auto& cel : v3["cels"]) cel["data"] = "AA==";
  EXPECT_EQ(readDocumentFile(v3).error(), "document needs more than 1 GiB of pixels");
}

// What a document's layers and frames plan is measured before anything is read: a cel on
// every layer that holds pixels in every frame, at most 512 MiB. Two layers or frames of the
// largest side still open.
TEST(DocumentRefusal, RefusesDocumentsPlanningMorePixelsThanTheBudget) {
  const auto sized = [](int side, int layers, int frames, const char* kind = nullptr) {
    Json file = validFile();
    file["width"] = side;
    file["height"] = side;
    file["layers"] = Json::array();
    for (int i = 0; i < layers; ++i) {
      Json layer{{"id", "layer-" + std::to_string(i)}, {"name", "L"}};
      if (kind) layer["kind"] = kind;
      file["layers"].push_back(layer);
    }
    file["frames"] = Json::array();
    for (int i = 0; i < frames; ++i) file["frames"].push_back(Json{{"durationMs", 100}});
    file["images"] = Json::array();
    file["cels"] = Json::array();
    return file;
  };
  Json grid{{"width", 16384}, {"height", 16384}, {"layers", Json::array()}};
  for (int i = 0; i < 3; ++i) grid["layers"].push_back(Json{{"name", "L"}});
  Json v3 = sized(16384, 1, 3);
  v3["version"] = 3;
  Json terrain = sized(16384, 1, 2);
  terrain["layers"].push_back(terrainLayer("layer-0"));
  const struct {
    const char* what;
    Json file;
    const char* message;  // none: the file opens
  } cases[] = {
      {"one layer and frame of the largest side", sized(16384, 1, 1), nullptr},
      {"two cels of the largest side", sized(16384, 1, 2), nullptr},
      {"groups hold no pixels",
       [&] {
         Json f = sized(16384, 2, 1);
         f["layers"].push_back(Json{{"id", "layer-g"}, {"name", "G"}, {"kind", "group"}});
         return f;
       }(),
       nullptr},
      {"a small canvas with many cels", sized(64, 100, 1200), nullptr},
      {"three frames", sized(16384, 1, 3),
       "document plans too many pixels: 805306368 bytes (1 layer \u00d7 3 frames of "
       "16384x16384), at most 536870912 (512 MiB) in one document"},
      {"a small canvas with too many cels", sized(64, 400, 400),
       "document plans too many pixels: 655360000 bytes (400 layers \u00d7 400 frames of 64x64), "
       "at most 536870912 (512 MiB) in one document"},
      {"a terrain layer counts its cells", terrain,
       "document plans too many pixels: 570425344 bytes (2 layers \u00d7 2 frames of "
       "16384x16384), at most 536870912 (512 MiB) in one document"},
      {"version 3", v3,
       "document plans too many pixels: 805306368 bytes (1 layer \u00d7 3 frames of "
       "16384x16384), at most 536870912 (512 MiB) in one document"},
      {"grid layers", grid,
       "document plans too many pixels: 805306368 bytes (3 layers \u00d7 1 frame of "
       "16384x16384), at most 536870912 (512 MiB) in one document"},
  };
  for (const auto& c : cases) {
    auto doc = readDocumentFile(c.file);
    if (!c.message) {
      EXPECT_TRUE(doc) << c.what << ": " << doc.error();
    } else {
      ASSERT_FALSE(doc) << c.what;
      EXPECT_EQ(doc.error(), c.message) << c.what;
    }
  }

  // Files that declared such documents in a few hundred bytes.
  const std::pair<const char*, const char*> files[] = {
      {"dim-16384.zek", "1073741824 bytes (2 layers \u00d7 2 frames"},
      {"dim-16384-64layers.zek", "34359738368 bytes (64 layers \u00d7 2 frames"}};
  for (const auto& [name, size] : files) {
    std::ifstream in(std::string(ZEK_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = parseDocumentFileText(text.str());
    ASSERT_TRUE(parsed) << name;
    EXPECT_EQ(readDocumentFile(*parsed).error(),
              std::string("document plans too many pixels: ") + size +
                  " of 16384x16384), at most 536870912 (512 MiB) in one document")
        << name;
  }
}

TEST(DocumentRefusal, RefusesTextThatIsNotJsonOrNestsTooDeep) {
  EXPECT_EQ(readDocumentFile(Json::array()).error(), "document file is not a JSON object");
  auto broken = parseDocumentFileText("{\"width\": 2,");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().rfind("document file is not JSON: ", 0), 0u);
  EXPECT_FALSE(parseDocumentFileText("{\"name\": \"\xff\"}"));
  std::string deep = std::string(65, '[') + std::string(65, ']');
  EXPECT_EQ(parseDocumentFileText(deep).error(), "document file nests deeper than 64 levels");
  // Brackets inside texts do not count.
  std::string text = "{\"name\": \"" + std::string(100, '[') + "\\\"\"}";
  EXPECT_TRUE(parseDocumentFileText(text));
  EXPECT_TRUE(parseDocumentFileText(std::string(64, '[') + std::string(64, ']')));
  // A text ending in an escaped backslash ends at its quote: the brackets after it count.
  const std::string afterEscape =
      "{\"a\": \"x\\\\\", \"b\": " + std::string(64, '[') + std::string(64, ']') + "}";
  EXPECT_EQ(parseDocumentFileText(afterEscape).error(),
            "document file nests deeper than 64 levels");
  // A text of more values than a document needs is refused before the parser builds them (the
  // separators are counted as the brackets are, outside texts only).
  const std::string many = "[" + std::string((std::size_t{1} << 26) + 1, ',') + "]";
  EXPECT_EQ(parseDocumentFileText(many).error(), "document file holds more than 67108864 values");
  EXPECT_EQ(parseDocumentFile(many).error(), "document file holds more than 67108864 values");
}

TEST(DocumentRefusal, GridLayersMustHoldRowsOfTexts) {
  const char* files[] = {
      R"({"width": 1, "height": 1, "pixels": "#ff0000"})",
      R"({"width": 1, "height": 1, "layers": [{"name": "L", "pixels": ["#ff0000"]}]})",
      R"({"version": 2, "width": 1, "height": 1, "layers": [{"pixels": [[]]}, {"pixels": 3}]})",
  };
  for (const char* text : files) {
    auto doc = readDocumentFile(Json::parse(text));
    ASSERT_FALSE(doc) << text;
    EXPECT_EQ(doc.error().find("pixels are not a list of rows") != std::string::npos, true)
        << doc.error();
  }
}

}  // namespace
}  // namespace zek
