// Writes the seed corpora of the PSD and Aseprite fuzz targets:
//   build/fuzz/fuzz/zek_fuzz_make_seeds fuzz/corpus_psd fuzz/corpus_aseprite
// Aseprite seeds come from the formats tests' own writer (every chunk the reader takes);
// PSD seeds are our exports of a small document in the three frame modes and the formats
// tests' layer mask records (the formats tests' ag-psd files are seeds too: copy
// editor/formats/tests/data/psd/*.psd beside them).

#include <filesystem>
#include <fstream>
#include <iostream>

#include "../editor/formats/tests/aseprite_test_writer.hpp"
#include "../editor/formats/tests/psd_mask_cases.hpp"
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/ids.hpp"
#include "formats/psd/psd_export.hpp"

namespace {

using zek::asetest::AseWriter;

void save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> rgba(int n, int r, int g, int b, int a) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < n; ++i)
    out.insert(out.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)});
  return out;
}

void asepriteSeeds(const std::filesystem::path& dir) {
  AseWriter rgbaFile(4, 3, 32);
  rgbaFile.frame(80)
      .layer("Group", 1 | 2 | 32, 1)
      .userData(2, {229, 72, 77, 255})
      .layer("Body", 3, 0, 1, 16)
      .layer("Ref", 3 | 64, 0, 1)
      .cel(1, 1, 0, 2, 2, rgba(4, 255, 0, 0, 255))
      .cel(2, -1, 1, 3, 1, rgba(3, 0, 0, 255, 128), true, 128)
      .userData(3, {1, 2, 3, 255}, "note")
      .colorProfile(2);
  rgbaFile.frame(120).linkedCel(1, 0).tags(
      {{0, 1, 2, 1, {0, 0, 0}, "Walk"}, {1, 1, 3, 0, {255, 0, 0}, ""}});
  rgbaFile.frame(5)
      .linkedCel(1, 1)
      .slice("hit", 2, 3, -1, 2, 3, 0)
      .chunk(0x2023, {})
      .chunk(0x2008, {});
  save(dir / "rgba-groups-links.aseprite", rgbaFile.bytes());

  AseWriter indexed(3, 2, 8, 2);
  indexed.frame()
      .oldPalette({{1, {{10, 20, 30}, {40, 50, 60}}}})
      .palette(4, 0, {{9, 9, 9, 255}, {255, 0, 0, 255, "red"}, {0, 255, 0, 0}, {0, 0, 255, 255}})
      .layer("L")
      .cel(0, 0, 0, 3, 2, {0, 1, 2, 3, 7, 2}, true);
  save(dir / "indexed.aseprite", indexed.bytes());

  AseWriter grey(3, 1, 16);
  grey.frame().layer("G", 1, 0, 0, 0, 10).cel(0, 0, 0, 3, 1, {200, 255, 10, 128, 0, 0});
  grey.frame().rawCelData(0, 3, {1, 0, 1, 0});
  save(dir / "greyscale-tilemap.aseprite", grey.bytes());
}

void psdSeeds(const std::filesystem::path& dir) {
  zek::Document doc = zek::newDocument(3, 2);
  doc.palette.colors = {0, zek::packColor(255, 0, 0), zek::packColor(0, 0, 255, 128)};
  doc.cels.begin()->second.pixels = std::make_shared<zek::Bytes>(zek::Bytes{1, 0, 2, 0, 1, 1});
  zek::Layer group;
  group.id = zek::newId("layer");
  group.name = "Group";
  group.kind = zek::LayerKind::Group;
  zek::Layer child;
  child.id = zek::newId("layer");
  child.name = "Child";
  child.parentId = group.id;
  child.clipped = true;
  doc.layers.push_back(group);
  doc.layers.push_back(child);
  doc.frames.push_back({zek::newId("frame"), 250});
  doc.cels.set(zek::celKey(child.id, doc.frames[1].id),
               zek::makeCel(child.id, doc.frames[1].id,
                            std::make_shared<zek::Bytes>(zek::Bytes{0, 2, 2, 0, 0, 1})));
  for (const char* mode : {"current", "groups", "animation"})
    save(dir / (std::string("export-") + mode + ".psd"),
         *zek::encodePsd(doc, {std::nullopt, mode}));
  int n = 0;
  for (const auto& c : zek::psdtest::maskCases())
    save(dir / ("mask-" + std::to_string(n++) + ".psd"), zek::psdtest::maskCaseFile(c));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zek_fuzz_make_seeds PSD_DIR ASEPRITE_DIR\n";
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  std::filesystem::create_directories(argv[2]);
  psdSeeds(argv[1]);
  asepriteSeeds(argv[2]);
  return 0;
}
