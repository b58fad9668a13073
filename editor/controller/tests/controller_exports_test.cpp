#include "controller/tests/controller_fixture.hpp"
#include "core/color/color_value.hpp"
#include "formats/image/image_codec.hpp"

namespace zek {
namespace {

TEST_F(ControllerTest, GifExportShowsTheActivePaletteVariant) {
  Document doc = makeDocument(2, 1, {imageLayer("a")});
  doc.palette.colors = {0, parseHexColor("#ff0000")};
  doc.palette.variants =
      std::vector<PaletteVariant>{{"variant-1", "Night", {std::nullopt, parseHexColor("#00ff00")}}};
  doc.palette.activeVariantId = "variant-1";
  (*getCel(doc, "a", "f1")->pixels)[1] = 1;
  DocumentEditor tab(std::move(doc));
  auto c = make();
  c->attachEditor(tab, std::nullopt);

  const auto bytes = c->exportGifBytes(false);
  ASSERT_TRUE(bytes) << bytes.error();
  const auto picture = decodeGif(*bytes);
  ASSERT_TRUE(picture) << picture.error();
  EXPECT_EQ(picture->rgba, (Bytes{0, 0, 0, 0, 0, 255, 0, 255}));
  EXPECT_EQ(tab.doc().palette.colors[1], parseHexColor("#ff0000"));  // the document is unchanged
}

}  // namespace
}  // namespace zek
