// Writes sample exports for the outside readers of check_exports.mjs, each beside a JSON file
// of what a reader must find in it.
// Usage: export_samples <folder>
#include <fstream>
#include <iostream>

#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"
#include "core/export/autotile_sheet.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "formats/aseprite/aseprite_export.hpp"
#include "formats/gif/gif_export.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/timelapse/timelapse_export.hpp"
#include "formats/timelapse/timelapse_mp4.hpp"

namespace {

using zek::Bytes;
using zek::Json;

// Set once by main before the first sample runs, and put in front of each name by write.
std::string folder;

bool write(const std::string& name, const Bytes& bytes) {
  // Binary mode keeps byte 10 as it is where text streams would turn it into a CR LF pair. Opening
  // a file does not create directories, so the folder must exist already.
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool write(const std::string& name, const std::string& text) {
  // The text goes out through the byte overload, so the JSON and XML files get no newline
  // translation either.
  return write(name, Bytes(text.begin(), text.end()));
}

// Unwraps a result or ends the program with status 1, leaving the samples written so far in the
// folder. The reference points into the result passed in. With a temporary it lasts only to the
// end of the calling statement, so use it directly as an argument, as the callers do, and don't
// bind it to a name.
template <class T>
const T& must(const zek::Result<T>& result, const char* what) {
  if (!result) {
    std::cerr << what << ": " << result.error() << "\n";
    std::exit(1);
  }
  return *result;
}

// 5 × 3, three frames of 5, 125 and 100 ms; slot 3 is translucent (alpha 100, so transparent
// in a GIF), slot 4 half-opaque enough (alpha 200) to be written opaque.
zek::Document animation() {
  zek::Document doc = zek::newDocument(5, 3);
  doc.palette.colors = {0, zek::parseHexColor("#ff0000"), zek::parseHexColor("#00ff00"),
                        zek::parseHexColor("#0000ff64"), zek::parseHexColor("#ffff00c8")};
  // The new ids replace the frames that newDocument made, so the old cels are dropped below and
  // set again under these ids.
  doc.frames = {{"f1", 5}, {"f2", 125}, {"f3", 100}};
  doc.cels = {};
  const std::string layer = doc.layers[0].id;
  for (int k = 0; k < 3; ++k) {
    auto pixels = zek::blankBuffer(5, 3);
    // Five slots over a width of 5 put each slot once in every row, one column further left per
    // frame: rows read 0 1 2 3 4 in f1 and 1 2 3 4 0 in f2.
    for (std::size_t i = 0; i < pixels->size(); ++i)
      (*pixels)[i] = static_cast<std::uint8_t>((i + static_cast<std::size_t>(k)) % 5);
    const std::string frame = "f" + std::to_string(k + 1);
    doc.cels.set(zek::celKey(layer, frame), zek::makeCel(layer, frame, pixels));
  }
  return doc;
}

// Every frame as a reader must show it: scaled, transparent where index 0 or slot 3.
Json gifExpectation(const zek::Document& doc, int scale, const std::vector<int>& delays) {
  // The delays must hold one entry per frame, since they are read by frame position without a
  // check.
  Json frames = Json::array();
  for (std::size_t k = 0; k < doc.frames.size(); ++k) {
    const Bytes indices = zek::flattenFrameIndices(doc, doc.frames[k].id);
    Json rgba = Json::array();
    for (int y = 0; y < doc.height * scale; ++y) {
      for (int x = 0; x < doc.width * scale; ++x) {
        // Integer division maps each scale × scale block back to its source pixel. At scale 2, x =
        // 3 and y = 5 give 5 / 2 * 5 + 3 / 2 = 11. The division has to come before the
        // multiplication by the width.
        const int index = indices[static_cast<std::size_t>(y / scale * doc.width + x / scale)];
        const zek::Rgba c = zek::unpackColor(doc.palette.colors[static_cast<std::size_t>(index)]);
        const bool clear = index == 0 || c.a < 128;
        // Clear pixels are expected as four zeros, whatever colour their slot holds.
        for (int v : {clear ? 0 : c.r, clear ? 0 : c.g, clear ? 0 : c.b, clear ? 0 : 255})
          rgba.push_back(v);
      }
    }
    frames.push_back({{"delayCs", delays[k]}, {"rgba", rgba}});
  }
  return {{"width", doc.width * scale}, {"height", doc.height * scale}, {"frames", frames}};
}

void gifSample() {
  const zek::Document doc = animation();
  zek::GifExportOptions options;
  options.scale = 2;
  write("anim.gif", must(zek::encodeDocumentGif(doc, options), "gif"));
  // The scale must equal the one in the options above. Delays are in hundredths of a second with
  // halves rounded up: 5 ms gives 1, 125 ms gives 13 and 100 ms gives 10.
  write("anim.json", gifExpectation(doc, 2, {1, 13, 10}).dump());
}

zek::Document layered() {
  zek::Document doc = animation();
  doc.layers[0].name = "Body";
  doc.layers[0].label = "#E5484D";
  doc.layers[0].opacity = 0.5;
  // The group goes in front, which moves Body from index 0 to 1. Body's name, label and opacity
  // are therefore set before this step and its parent after it.
  doc.layers.insert(doc.layers.begin(),
                    zek::Layer{.id = "grp", .name = "Group 1", .kind = zek::LayerKind::Group});
  doc.layers[1].parentId = "grp";
  doc.layers.push_back(zek::Layer{.id = "top", .name = "Top", .visible = false, .locked = true});
  // One buffer and one image id serve both cels of Top, so f1 and f3 are linked, while f2 has no
  // cel there. Index 7 is column 2 of row 1.
  auto dot = zek::blankBuffer(5, 3);
  (*dot)[7] = 2;
  for (const char* f : {"f1", "f3"})
    doc.cels.set(zek::celKey("top", f), zek::Cel{"top", f, "img-dot", dot});
  doc.frames[0].durationMs = 300;
  // The tag names its later frame first, f3 then f2, yet the expectation in asepriteSample lists
  // it as 1 to 2.
  doc.tags = {{"tag-1", "walk", "f3", "f2", "pingpong", "#6E7074"}};
  doc.slices = {{"slice-1", "hit", 1, 0, 3, 2, true}};
  return doc;
}

void asepriteSample() {
  const zek::Document doc = layered();
  write("doc.aseprite", must(zek::encodeAseprite(doc), "aseprite"));
  Json palette = Json::array();
  for (std::size_t i = 0; i < doc.palette.colors.size(); ++i) {
    const zek::Rgba c = zek::unpackColor(i == 0 ? 0 : doc.palette.colors[i]);
    palette.push_back({c.r, c.g, c.b, c.a});
  }
  // Body is layer 1 once the group is in place. Its cels can be dereferenced unchecked because
  // animation() sets one for each frame.
  Json pictures = Json::array();
  for (const auto& frame : doc.frames)
    pictures.push_back(*zek::getCel(doc, doc.layers[1].id, frame.id)->pixels);
  // These values are written by hand and must follow any change to layered(). Level is the depth
  // in the tree, and Body's opacity 0.5 becomes 128, as 127.5 rounds up.
  write(
      "doc.json",
      Json{{"width", 5},
           {"height", 3},
           {"durations", {300, 125, 100}},
           {"palette", palette},
           {"layers",
            {{{"name", "Group 1"}, {"type", 1}, {"level", 0}, {"visible", true}, {"opacity", 255}},
             {{"name", "Body"}, {"type", 0}, {"level", 1}, {"visible", true}, {"opacity", 128}},
             {{"name", "Top"}, {"type", 0}, {"level", 0}, {"visible", false}, {"opacity", 255}}}},
           {"bodyPixels", pictures},
           {"tag", {{"name", "walk"}, {"from", 1}, {"to", 2}, {"color", "6e7074"}}},
           {"slice", {{"name", "hit"}, {"x", 1}, {"y", 0}, {"width", 3}, {"height", 2}}}}
          .dump());
}

// An autotile sheet's JSON for 16-pixel tiles two pixels apart, the 47 blob masks in order.
void tilesetSample() {
  const int tile = 16, spacing = 2;
  std::vector<int> masks;
  for (int m = 0; m < 256; ++m) {
    const bool t = m & 2, l = m & 8, r = m & 16, b = m & 64;
    // A corner bit counts only when both edges beside it are set. Mask 3 has the corner 1 and the
    // top but no left edge, so it is skipped, while 11 (1 + 2 + 8) stays.
    if ((m & 1 && !(t && l)) || (m & 4 && !(t && r)) || (m & 32 && !(b && l)) ||
        (m & 128 && !(b && r)))
      continue;
    masks.push_back(m);
  }
  zek::Json json;
  json["frames"] = zek::Json::object();
  zek::Json tiles = zek::Json::array();
  for (std::size_t i = 0; i < masks.size(); ++i) {
    // Eight tiles to a row, with the spacing also kept as an outer margin. Tile 9 lies at x = 2 +
    // 1 * 18 = 20 and y = 20.
    const int x = spacing + static_cast<int>(i % 8) * (tile + spacing);
    const int y = spacing + static_cast<int>(i / 8) * (tile + spacing);
    json["frames"][std::to_string(i)] = {{"frame", {{"x", x}, {"y", y}, {"w", tile}, {"h", tile}}}};
    tiles.push_back({{"index", i}, {"mask", masks[i]}});
  }
  // The 47 tiles need six rows, the last one short by a tile, which gives 146 × 110 pixels.
  const int w = spacing + 8 * (tile + spacing), h = spacing + 6 * (tile + spacing);
  json["meta"] = {
      {"size", {{"w", w}, {"h", h}}},
      {"autotile", {{"format", "blob47"}, {"tileW", tile}, {"tileH", tile}, {"tiles", tiles}}}};
  // The quotes, ampersand and angle brackets make the name need escaping in the exports, and a
  // reader must get it back unchanged.
  const zek::SidecarOptions options{"grass.png", "Grass \"wet\" & <green>", "#5B8C3A"};
  write("grass.png",
        must(zek::encodePng(Bytes(static_cast<std::size_t>(w * h * 4), 255), w, h), "png"));
  write("grass.tsx", must(zek::buildTiledTileset(json, options), "tsx"));
  write("grass.tres", must(zek::buildGodotTileSet(json, options), "tres"));
  Json expect = {{"name", options.terrainName},
                 {"tile", tile},
                 {"spacing", spacing},
                 {"width", w},
                 {"height", h},
                 {"masks", masks}};
  write("grass.json", expect.dump());
}

// Three snapshots of a growing 6 × 4 drawing (the first on a smaller canvas), every snapshot
// and a one-second hold at 24 fps.
void timelapseSample() {
  std::vector<zek::TimelapseSnapshot> snapshots;
  for (int i = 0; i < 3; ++i) {
    const int w = i == 0 ? 4 : 6, h = 4;
    Bytes indices(static_cast<std::size_t>(w * h), 0);
    // The drawing grows from 1 pixel to 7 and then 13, alternating slots 1 and 2. The second bound
    // keeps the run inside the canvas.
    for (int p = 0; p <= i * 6 && p < w * h; ++p)
      indices[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(1 + p % 2);
    snapshots.push_back(zek::snapshotOf(indices, w, h, {0, 0xE5484DFF, 0x3366CC40}, i * 1000));
  }
  const auto plan = zek::planTimelapseFrames(3, std::nullopt, 24);
  // The MP4 is enlarged 3 times and the GIF 2 times from 6 × 4, hence the 18 × 12 and 12 × 8
  // expected below.
  write("timelapse.mp4", must(zek::encodeTimelapseMp4(snapshots, plan, 24, 3, "white"), "mp4"));
  write("timelapse.gif", must(zek::encodeTimelapseGif(snapshots, plan, 24, 2), "timelapse gif"));
  Json frames = Json::array();
  // Walks the plan rather than the snapshots, so the repeats that make up the hold are expected as
  // frames too.
  for (int index : plan) {
    const Bytes indices = zek::snapshotIndicesAt(snapshots[static_cast<std::size_t>(index)], 6, 4);
    Json rgba = Json::array();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) {
        const int i = indices[static_cast<std::size_t>(y / 2 * 6 + x / 2)];
        const bool clear = i != 1;  // slot 2 has alpha 64: transparent in a GIF
        for (int v : {clear ? 0 : 0xE5, clear ? 0 : 0x48, clear ? 0 : 0x4D, clear ? 0 : 255})
          rgba.push_back(v);
      }
    // A frame at 24 fps lasts about 4.17 hundredths of a second, expected here as 4.
    frames.push_back({{"delayCs", 4}, {"rgba", rgba}});
  }
  write("timelapse-gif.json", Json{{"width", 12}, {"height", 8}, {"frames", frames}}.dump());
  // For the video only the frame count and the size are recorded, no pixels.
  write("timelapse-mp4.json", Json{{"frames", plan.size()}, {"width", 18}, {"height", 12}}.dump());
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage ends with status 2, apart from the status 1 of a failed encoder.
  if (argc != 2) {
    std::cerr << "usage: export_samples <folder>\n";
    return 2;
  }
  folder = argv[1];
  gifSample();
  asepriteSample();
  tilesetSample();
  timelapseSample();
  return 0;
}
