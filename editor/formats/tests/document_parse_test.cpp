#include <gtest/gtest.h>

#include "core/model/cels.hpp"
#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {
namespace {

// The Base64 text of a 24 × 24 cel of one index: long enough to be set aside.
std::string imageOf(std::uint8_t index) {
  return bytesToBase64(Bytes(24 * 24, index));
}

// A 24 × 24 file of one layer over two frames whose members between "layers" and "cels" are
// `images` (the text of one or more members).
std::string fileWith(const std::string& images) {
  return R"({"version": 4, "width": 24, "height": 24, "meta": {},
    "palette": ["transparent", "#ff0000", "#00ff00", "#0000ff"],
    "frames": [{"durationMs": 100}, {"durationMs": 100}],
    "layers": [{"id": "a", "name": "A", "visible": true, "opacity": 1}], )" +
         images + R"(, "cels": [{"layer": 0, "frame": 0, "image": 0},
    {"layer": 0, "frame": 1, "image": 1}]})";
}

// What a read gives: its refusal, or each cel's pixels and whether the two are linked.
struct Reading {
  std::string error;
  std::vector<Bytes> cels;
  bool linked = false;
  friend bool operator==(const Reading&, const Reading&) = default;
};

Reading readingOf(const Result<Document>& doc) {
  if (!doc) return {doc.error(), {}, false};
  Reading out;
  std::vector<EntityId> images;
  for (const Frame& frame : doc->frames) {
    const Cel* cel = getCel(*doc, "a", frame.id);
    out.cels.push_back(cel ? *cel->pixels : Bytes());
    images.push_back(cel ? cel->imageId : EntityId());
  }
  out.linked = images.size() == 2 && images[0] == images[1];
  return out;
}

Reading parsedWhole(const std::string& text) {
  auto file = parseDocumentFileText(text);
  if (!file) return {file.error(), {}, false};
  return readingOf(readDocumentFile(*file));
}

Reading parsedAside(const std::string& text) {
  auto parsed = parseDocumentFile(text);
  if (!parsed) return {parsed.error(), {}, false};
  return readingOf(readDocumentFile(*parsed));
}

// The parse that sets the images aside reads every file as the parse of the whole text does:
// the same pixels, links and refusals, whichever way the images are written.
TEST(DocumentParse, SettingImagesAsideReadsEveryFileAsTheWholeTextDoes) {
  const std::string one = "\"" + imageOf(1) + "\"", two = "\"" + imageOf(2) + "\"";
  const std::string three = "\"" + imageOf(3) + "\"";
  std::string escapedSlash = imageOf(255);  // "/" is written "\/", as JSON allows
  for (std::size_t at = escapedSlash.find('/'); at != std::string::npos;
       at = escapedSlash.find('/', at + 2))
    escapedSlash.replace(at, 1, "\\/");
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  } cases[] = {
      {"two images", fileWith("\"images\": [" + one + ", " + two + "]"), true},
      {"one image for both cels", fileWith("\"images\": [" + one + ", 0]"), false},
      {"the last of two lists counts",
       fileWith("\"images\": [" + one + ", " + two + "], \"images\": [" + three + ", " + one + "]"),
       true},
      {"a later key spelt with an escape counts",
       fileWith("\"images\": [" + one + ", " + two + "], \"imag\\u0065s\": [" + two + ", " + three +
                "]"),
       true},
      {"an image with escapes", fileWith("\"images\": [\"" + escapedSlash + "\", " + one + "]"),
       true},
      {"an image outside the alphabet",
       fileWith("\"images\": [" + one + ", \"" + imageOf(1).replace(40, 1, "!") + "\"]"), false},
      {"images inside another member stay",
       fileWith("\"meta2\": {\"images\": [" + three + "]}, \"images\": [" + one + ", " + two + "]"),
       true},
      {"an image no cel uses may be anything",
       fileWith("\"images\": [" + one + ", " + two + ", \"" + imageOf(1).replace(8, 1, "*") +
                "\"]"),
       true},
      {"text cut after the images",
       fileWith("\"images\": [" + one + ", " + two + "]").substr(0, 1400), false},
      {"a list at the top", "[" + one + ", {\"images\": [" + two + "]}]", false},
  };
  for (const Case& c : cases) {
    const Reading whole = parsedWhole(c.text);
    EXPECT_EQ(whole.error.empty(), c.loads) << c.what << ": " << whole.error;
    EXPECT_EQ(parsedAside(c.text), whole) << c.what;
  }
}

TEST(DocumentParse, LongImagesStayInTheTextAndReadAsEmptyInTheObject) {
  const std::string image = imageOf(1);
  auto parsed = parseDocumentFile(fileWith("\"images\": [\"" + image + "\", \"AQ==\"]"));
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->file["images"], Json::array({"", "AQ=="}));
  EXPECT_EQ(parsed->images.at(0), image);
  EXPECT_TRUE(parsed->images.at(1).empty()) << "a short image stays in the object";
  EXPECT_EQ(parsed->file["width"], 24);
  EXPECT_EQ(parseDocumentFile(std::string(65, '[') + std::string(65, ']')).error(),
            "document file nests deeper than 64 levels");
}

}  // namespace
}  // namespace zek
