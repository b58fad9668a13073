#include "shell/tabs/tab_editors.hpp"

#include <gtest/gtest.h>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {
namespace {

const Bytes& pixelsOf(const DocumentEditor& editor) {
  const Document& doc = editor.doc();
  for (const auto& [key, cel] : doc.cels) return *cel.pixels;
  static const Bytes none;
  return none;
}

std::vector<std::string> paletteTexts(const DocumentEditor& editor) {
  std::vector<std::string> out;
  for (ColorValue c : editor.doc().palette.colors) out.push_back(formatHexColor(c));
  return out;
}

TEST(TabEditors, RgbaRowsAppendNewColoursInReadingOrder) {
  const auto editor =
      editorFromRgba({{"#ff0000", "transparent", "#00FF00"}, {"", "#ff0000", "#0000ff80"}}, 3, 2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(paletteTexts(*editor),
            (std::vector<std::string>{"transparent", "#ff0000", "#00ff00", "#0000ff80"}));
  EXPECT_EQ(pixelsOf(*editor), (Bytes{1, 0, 2, 0, 1, 3}));
}

TEST(TabEditors, RgbaBeyondAFullPaletteTakesTheNearestColour) {
  std::vector<std::vector<std::string>> rows(1);
  for (int i = 1; i <= 256; ++i) rows[0].push_back(formatHexColor(packColor(i - 1, 0, 0)));
  const auto editor = editorFromRgba(rows, 256, 1);
  EXPECT_EQ(editor->doc().palette.colors.size(), 256u);
  EXPECT_EQ(pixelsOf(*editor)[254], 255);
  EXPECT_EQ(pixelsOf(*editor)[255], 255);  // #ff0000 did not fit; #fe0000 is nearest
}

TEST(TabEditors, IndexedPixelsAreCheckedAgainstSizeAndPalette) {
  Palette palette;
  palette.colors = {0, packColor(1, 2, 3), packColor(4, 5, 6)};
  const auto editor = editorFromIndexedPixels({0, 1, 2, 1}, 2, 2, palette);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(pixelsOf(*editor), (Bytes{0, 1, 2, 1}));
  EXPECT_EQ(editor->doc().palette, palette);
  EXPECT_EQ(editorFromIndexedPixels({0, 1, 2}, 2, 2, palette), nullptr);
  EXPECT_EQ(editorFromIndexedPixels({0, 1, 2, 3}, 2, 2, palette), nullptr);
  EXPECT_EQ(editorFromIndexedPixels({}, 0, 0, palette), nullptr);
}

TEST(TabEditors, FileJsonReadsTheDocumentOrGivesTheReadersFailure) {
  Document doc = newDocument(3, 2);
  doc.palette.colors.push_back(packColor(9, 8, 7));
  const auto editor = editorFromFileJson(writeDocumentFile(doc));
  ASSERT_TRUE(editor) << editor.error();
  ASSERT_NE(editor.value(), nullptr);
  EXPECT_EQ(editor.value()->doc().width, 3);
  EXPECT_EQ(editor.value()->doc().palette.colors, doc.palette.colors);

  // The refusal says what the reader refused, a document over the pixel budget by its size.
  const auto huge = Json::parse(R"({"version": 4, "width": 16384,
      "height": 16384, "meta": {}, "palette": ["transparent"], "frames": [{"durationMs": 100},
      {"durationMs": 100}, {"durationMs": 100}], "layers": [{"id": "layer-0", "name": "L0",
      "visible": true, "opacity": 1}], "images": [], "cels": []})");
  const struct {
    const char* what;
    Json file;
    const char* message;
  } refused[] = {
      {"an array", Json::array(), "document file is not a JSON object"},
      {"a version of another type", Json::parse(R"({"version": "nope"})"), nullptr},
      {"over the pixel budget", huge,
       "document plans too many pixels: 805306368 bytes (1 layer \u00d7 3 frames of "
       "16384x16384), at most 536870912 (512 MiB) in one document"},
  };
  for (const auto& c : refused) {
    const auto read = editorFromFileJson(c.file);
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.error(), c.message ? c.message : readDocumentFile(c.file).error()) << c.what;
    EXPECT_FALSE(read.error().empty()) << c.what;
  }
}

}  // namespace
}  // namespace zek
