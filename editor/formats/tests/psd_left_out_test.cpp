// What a Photoshop document gives its layers that the editor has no place for (effects,
// vector masks not drawn into the mask, mask feather, fill opacity, artboard backgrounds) is named
// in the import report, one entry per kind and layer; what is switched off there is not.

#include <gtest/gtest.h>

#include "core/util/json.hpp"
#include "formats/psd/psd_import.hpp"
#include "psd_test_writer.hpp"

namespace zek {
namespace {

using psdtest::Block;
using psdtest::LayerSpec;

Bytes objectEffects(bool master, bool enabled) {
  return psdtest::descriptorBlock(8, 2, [&](ByteWriter& w) {
    psdtest::key(w, "masterFXSwitch", "bool");
    w.u8(master ? 1 : 0);
    psdtest::effect(w, "FrFX", enabled);
  });
}

Bytes multipleEffects() {
  return psdtest::descriptorBlock(8, 1, [](ByteWriter& w) {
    psdtest::key(w, "dropShadowMulti", "VlLs");
    w.u32(2);
    psdtest::effect(w, "", false);
    psdtest::effect(w, "", true);
  });
}

Bytes artboard(int backgroundType) {
  return psdtest::descriptorBlock(4, 1, [&](ByteWriter& w) {
    psdtest::key(w, "artboardBackgroundType", "long");
    w.i32(backgroundType);
  });
}

Bytes be32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// A pixel mask over the whole canvas whose parameters give a density and a feather.
Bytes maskWithParameters(bool disabled) {
  ByteWriter w(ByteOrder::Big);
  for (int v : {0, 0, 2, 2}) w.i32(v);
  w.u8(255);
  w.u8(disabled ? 16 | 2 : 16);
  w.u8(3);
  w.u8(128);
  w.f64(2.5);
  w.zeros(2);
  return w.take();
}

TEST(PsdImport, TheReportNamesWhatEachLayerLeavesOut) {
  Bytes damaged = objectEffects(true, true);
  damaged.resize(damaged.size() - 3);
  const std::vector<LayerSpec> layers = {
      {"Stroked", 0, 0, 1, 1, 0, 255, 0, false, {}, {{"lfx2", objectEffects(true, true)}}},
      {"Switched off", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"lfx2", objectEffects(false, true)}}},
      // Photoshop writes the old block beside the new one, which says what shows.
      {"All disabled",
       0,
       0,
       1,
       1,
       0,
       0,
       0,
       false,
       {},
       {{"lrFX", Bytes{0, 2, 0, 0}}, {"lfx2", objectEffects(true, false)}}},
      {"Old effects", 0, 0, 1, 1, 0, 0, 0, true, {}, {{"lrFX", Bytes{0, 2, 0, 0}}}},
      {"Shadowed", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"lmfx", multipleEffects()}}},
      {"Damaged effects", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"lfx2", damaged}}},
      {"Vector", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"vmsk", be32(3)}}},
      {"Vector off", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"vsms", Bytes{0, 0, 0, 3, 0, 0, 0, 4}}}},
      {"Filled", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"iOpa", Bytes{128, 0, 0, 0}}}},
      {"Fully filled", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"iOpa", Bytes{255, 0, 0, 0}}}},
      {"Soft", 0, 0, 1, 1, 0, 0, 0, false, maskWithParameters(false), {}},
      {"Soft but off", 0, 0, 1, 1, 0, 0, 0, false, maskWithParameters(true), {}},
      {"Board", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"artb", artboard(1)}, {"abdd", artboard(1)}}},
      {"Clear board", 0, 0, 1, 1, 0, 0, 0, false, {}, {{"artd", artboard(3)}}},
  };
  auto result = importPsd(psdtest::psdFile(2, 2, layers), {});
  ASSERT_TRUE(result.ok()) << result.detail.value_or("");
  EXPECT_EQ(result.doc.layers.size(), layers.size());
  auto entry = [](const char* what, const char* name) {
    return Json{{"kind", "skippedData"}, {"what", what}, {"name", name}};
  };
  const ImportReport want = {
      entry("layerEffects", "Stroked"),  entry("layerEffects", "Old effects"),
      entry("layerEffects", "Shadowed"), entry("layerEffects", "Damaged effects"),
      entry("vectorMask", "Vector"),     entry("fillOpacity", "Filled"),
      entry("maskFeather", "Soft"),      entry("artboard", "Board"),
  };
  EXPECT_EQ(Json(result.report).dump(1), Json(want).dump(1));
}

}  // namespace
}  // namespace zek
