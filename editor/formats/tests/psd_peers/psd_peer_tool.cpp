// The editor's side of the PSD round trips with outside readers and writers (peers.mjs):
//   psd_peer_tool export DIR         writes sample.psd ("current"), groups.psd and animation.psd
//   psd_peer_tool picture FILE PIXELS.json  writes one layer of the pixels listed in PIXELS.json
//   psd_peer_tool import FILE [--no-fold | --composite]  prints what our importer makes of
//                                    FILE (its layers, or its merged image), as JSON

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/labels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/new_document.hpp"
#include "core/util/ids.hpp"
#include "core/util/json.hpp"
#include "formats/psd/psd_export.hpp"
#include "formats/psd/psd_import.hpp"

namespace zek {
namespace {

IndexBuffer pixels(std::initializer_list<int> indices) {
  auto out = std::make_shared<Bytes>();
  for (int i : indices) out->push_back(static_cast<std::uint8_t>(i));
  return out;
}

Layer layer(const std::string& name) {
  Layer l;
  l.id = newId("layer");
  l.name = name;
  return l;
}

// 4 × 2 pixels, three frames: Back (linked through every frame), a group holding a clipped
// layer and a hidden one, Walk with a picture of its own in each of the first two frames and
// none in the third, and Half at half opacity.
Document sample() {
  Document doc = newDocument(4, 2);
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 0, 255), packColor(0, 255, 0),
                        packColor(255, 255, 0, 128)};
  doc.frames = {{newId("frame"), 100}, {newId("frame"), 250}, {newId("frame"), 40}};
  doc.cels = {};
  Layer back = doc.layers[0];
  back.name = "Back";
  back.label = labelColorForKey("red");
  Layer group = layer("Group");
  group.kind = LayerKind::Group;
  group.opacity = 0.8;
  group.label = labelColorForKey("blue");
  Layer clipped = layer("Clipped");
  clipped.parentId = group.id;
  clipped.clipped = true;
  Layer hidden = layer("Hidden");
  hidden.parentId = group.id;
  hidden.visible = false;
  Layer walk = layer("Walk");
  Layer half = layer("Half");
  half.opacity = 0.5;
  doc.layers = {back, group, clipped, hidden, walk, half};
  auto backPixels = pixels({1, 1, 1, 1, 1, 1, 1, 1});
  auto clipPixels = pixels({2, 0, 0, 0, 0, 0, 0, 2});
  for (const Frame& f : doc.frames) {
    doc.cels.set(celKey(back.id, f.id), Cel{back.id, f.id, "image-back", backPixels});
    doc.cels.set(celKey(clipped.id, f.id), Cel{clipped.id, f.id, "image-clip", clipPixels});
  }
  doc.cels.set(celKey(hidden.id, doc.frames[0].id),
               makeCel(hidden.id, doc.frames[0].id, pixels({3, 3, 0, 0, 0, 0, 0, 0})));
  doc.cels.set(celKey(walk.id, doc.frames[0].id),
               makeCel(walk.id, doc.frames[0].id, pixels({0, 3, 0, 0, 0, 0, 0, 0})));
  doc.cels.set(celKey(walk.id, doc.frames[1].id),
               makeCel(walk.id, doc.frames[1].id, pixels({0, 0, 3, 0, 0, 0, 0, 0})));
  doc.cels.set(celKey(half.id, doc.frames[0].id),
               makeCel(half.id, doc.frames[0].id, pixels({0, 0, 0, 4, 0, 0, 0, 0})));
  return doc;
}

int exportSamples(const std::filesystem::path& dir) {
  const Document doc = sample();
  // The first frame as layers; the second chosen in the other two.
  for (const auto& [name, mode, frame] : {std::tuple{"sample.psd", "current", 0},
                                          {"groups.psd", "groups", 1},
                                          {"animation.psd", "animation", 1}}) {
    auto bytes = encodePsd(doc, {doc.frames[static_cast<std::size_t>(frame)].id, mode});
    if (!bytes) {
      std::cerr << name << ": " << bytes.error() << "\n";
      return 1;
    }
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
  }
  return 0;
}

// One layer of the listed pixels ({"width", "height", "pixels": [[r, g, b, a], …]}), each
// colour a palette slot of its own.
int exportPicture(const std::filesystem::path& file, const std::filesystem::path& listing) {
  const Json list = Json::parse(std::ifstream(listing));
  Document doc = newDocument(list.at("width").get<int>(), list.at("height").get<int>());
  auto indices = std::make_shared<Bytes>();
  doc.palette.colors = {0};
  for (const Json& p : list.at("pixels")) {
    indices->push_back(static_cast<std::uint8_t>(doc.palette.colors.size()));
    doc.palette.colors.push_back(
        packColor(p.at(0).get<int>(), p.at(1).get<int>(), p.at(2).get<int>(), p.at(3).get<int>()));
  }
  doc.cels.begin()->second.pixels = indices;
  auto bytes = encodePsd(doc, {});
  if (!bytes) {
    std::cerr << file << ": " << bytes.error() << "\n";
    return 1;
  }
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()),
             static_cast<std::streamsize>(bytes->size()));
  return 0;
}

Json summary(const ImportResult& result) {
  if (!result.ok())
    return {{"ok", false}, {"error", *result.error}, {"detail", result.detail.value_or("")}};
  const Document& doc = result.doc;
  Json frames = Json::array();
  for (const Frame& f : doc.frames) frames.push_back(f.durationMs);
  Json layers = Json::array();
  for (const Layer& l : doc.layers) {
    Json cels = Json::array();
    for (const Frame& f : doc.frames) {
      const Cel* cel = getCel(doc, l.id, f.id);
      if (!cel) {
        cels.push_back(nullptr);
        continue;
      }
      Json colors = Json::array();
      for (std::uint8_t index : *cel->pixels)
        colors.push_back(formatHexColor(doc.palette.colors.at(index)));
      cels.push_back(colors);
    }
    const Layer* parent = l.parentId ? findLayer(doc, *l.parentId) : nullptr;
    layers.push_back({{"name", l.name},
                      {"group", isGroup(l)},
                      {"visible", l.visible},
                      {"opacity", l.opacity},
                      {"clipped", l.clipped},
                      {"collapsed", l.collapsed},
                      {"label", l.label ? labelKeyForColor(*l.label).value_or("") : ""},
                      {"parent", parent ? parent->name : ""},
                      {"cels", cels}});
  }
  return {{"ok", true},       {"width", doc.width}, {"height", doc.height},
          {"frames", frames}, {"layers", layers},   {"report", result.report}};
}

}  // namespace
}  // namespace zek

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "export") return zek::exportSamples(args[1]);
  if (args.size() == 3 && args[0] == "picture") return zek::exportPicture(args[1], args[2]);
  if (args.size() >= 2 && args[0] == "import") {
    std::ifstream in(args[1], std::ios::binary);
    const zek::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    zek::PsdImportOptions options;
    const std::string flag = args.size() > 2 ? args[2] : "";
    options.foldExclusive = flag != "--no-fold";
    if (flag == "--composite") options.mode = "composite";
    std::cout << zek::summary(zek::importPsd(bytes, options)).dump() << "\n";
    return 0;
  }
  std::cerr << "usage: psd_peer_tool export DIR | picture FILE PIXELS.json | import FILE "
               "[--no-fold | --composite]\n";
  return 2;
}
