// Layer masks as Photoshop stores them become the layer's alpha: a pixel mask, the vector mask
// drawn into the mask channel, or both multiplied, each at its density, from records of every
// length; the report names only what was left out (a feather, a vector mask not drawn).

#include <gtest/gtest.h>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/util/json.hpp"
#include "formats/psd/psd_document.hpp"
#include "formats/psd/psd_import.hpp"
#include "psd_mask_cases.hpp"

namespace zek {
namespace {

std::vector<int> alphaOf(const Document& doc) {
  std::vector<int> out;
  const Cel* cel = getCel(doc, doc.layers.at(0).id, doc.frames.at(0).id);
  if (!cel) return out;
  for (std::uint8_t index : *cel->pixels) out.push_back(unpackColor(doc.palette.colors[index]).a);
  return out;
}

TEST(PsdMasks, EachKindOfMaskRecordIsAppliedAndReportedAsItIs) {
  for (const psdtest::MaskCase& c : psdtest::maskCases()) {
    SCOPED_TRACE(c.name);
    auto result = importPsd(psdtest::maskCaseFile(c), {});
    ASSERT_TRUE(result.ok()) << result.detail.value_or("");
    ASSERT_EQ(result.doc.layers.size(), 1u);
    EXPECT_EQ(alphaOf(result.doc), c.alpha);
    ImportReport want;
    for (const std::string& what : c.reported)
      want.push_back({{"kind", "skippedData"}, {"what", what}, {"name", c.name}});
    EXPECT_EQ(Json(result.report).dump(), Json(want).dump());
  }
}

// A mask reaching past the canvas is cut there before the two are multiplied; the
// preflight, which reads no pixels, still finds the layer.
TEST(PsdMasks, BothMasksAreCutAtTheCanvasAndReadWithoutPixels) {
  psdtest::MaskCase c = psdtest::maskCases().at(10);  // both, 36 bytes
  ASSERT_EQ(c.name, "both, 36");
  // The pixel mask moves a pixel right: its second pixel lies off the 4 × 1 canvas.
  c.record = psdtest::maskRecord(36, {0, 2, 255, psdtest::kDrawnVector}, {{3, 2, 255, 0}});
  auto result = importPsd(psdtest::maskCaseFile(c), {});
  ASSERT_TRUE(result.ok()) << result.detail.value_or("");
  EXPECT_EQ(alphaOf(result.doc), (std::vector<int>{0, 255, 255, 64}));
  auto doc = readPsd(psdtest::maskCaseFile(c), {.pixels = false, .composite = false});
  ASSERT_TRUE(doc) << doc.error();
  ASSERT_EQ(doc->layers.size(), 1u);
  ASSERT_TRUE(doc->layers[0].mask);
  EXPECT_FALSE(doc->layers[0].mask->disabled);
}

}  // namespace
}  // namespace zek
