/*
 * Builds one fixed 6 × 4 document in memory whose layers, frames, cels, tweens and tags refer to
 * each other by id. It starts from a new document, fills in the layer, frame and cel already
 * there, then adds the rest around them. The order counts: layers and frames have to be in place
 * before their ids can key the cels and mark the ends of tweens and tags. Pixel buffers come from
 * a small helper whose values stay within the four palette entries.
 */
#pragma once
// Documents the file tests write and read back.

#include <string>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/document.hpp"
#include "core/model/new_document.hpp"

namespace zek::testdocs {

// The values cycle through 0 to 3, starting at first modulo 4, so each one names an entry of the
// four-colour palette below: filled(2, 1) gives 1, 2 and filled(24, 3) begins 3, 0, 1.
inline IndexBuffer filled(std::size_t length, std::uint8_t first) {
  auto buffer = std::make_shared<Bytes>(length);
  for (std::size_t i = 0; i < length; ++i)
    (*buffer)[i] = static_cast<std::uint8_t>((first + i) % 4);
  return buffer;
}

// Every member the file holds, with two linked cels, a group, a terrain layer
// and one span of each kind.
inline Document richDocument() {
  Document doc = newDocument(6, 4);
  doc.palette.colors = {0, parseHexColor("#ff0000"), parseHexColor("#00ff0080"),
                        parseHexColor("#0000ff")};
  // Names, positions and the variant's colours run parallel to colors, one entry for each of its
  // four; nullopt marks an entry with nothing of its own, so both states occur in each list.
  doc.palette.names =
      std::vector<std::optional<std::string>>{std::nullopt, "Red", std::nullopt, std::nullopt};
  doc.palette.positions = std::vector<std::optional<PaletteCell>>{std::nullopt, PaletteCell{0, 0},
                                                                  std::nullopt, PaletteCell{3, 1}};
  doc.palette.gridCols = 8;
  doc.palette.variants = std::vector<PaletteVariant>{
      {"variant-night",
       "Night",
       {std::nullopt, parseHexColor("#110000"), std::nullopt, std::nullopt}}};
  doc.palette.activeVariantId = "variant-night";

  // base is a reference into this vector and is used down to the tweens. Room for four keeps the
  // three push_backs below from moving the layers, which would leave it dangling.
  doc.layers.reserve(4);
  Layer& base = doc.layers[0];
  base.opacity = 0.5;
  base.label = "#E5484D";
  base.outline = LayerOutline{2, 3, "circle", "both"};
  base.alphaLocked = true;
  Layer group;
  group.id = "layer-group";
  group.name = "Group 1";
  group.kind = LayerKind::Group;
  group.collapsed = true;
  Layer child;
  child.id = "layer-child";
  child.name = "Child";
  child.parentId = "layer-group";
  child.locked = true;
  child.clipped = true;
  child.visible = false;
  Layer terrain;
  terrain.id = "layer-terrain";
  terrain.name = "Terrain 1";
  terrain.kind = LayerKind::Terrain;
  terrain.terrain = TerrainSettings{4, base.id, 0, -2};
  doc.layers.push_back(group);
  doc.layers.push_back(child);
  doc.layers.push_back(terrain);

  doc.frames[0].durationMs = 120;
  doc.frames.push_back({"frame-second", 33.5});
  doc.frames.push_back({"frame-third", 100});
  // Taken after the last frame is pushed, and as copies, so they don't depend on where the vector
  // keeps its frames.
  const std::string f0 = doc.frames[0].id, f1 = doc.frames[1].id, f2 = doc.frames[2].id;

  // Frame 0 and 2 of the base layer are linked; the terrain grid is 2 × 1 cells.
  Cel& first = doc.cels.begin()->second;
  first.pixels = filled(24, 1);
  // What makes the two cels linked is the shared imageId together with the same pixels; a second
  // filled(24, 1) would be equal in content but a separate buffer.
  doc.cels.set(celKey(base.id, f2), Cel{base.id, f2, first.imageId, first.pixels});
  doc.cels.set(celKey(child.id, f1), makeCel(child.id, f1, filled(24, 3)));
  doc.cels.set(celKey(terrain.id, f0), makeCel(terrain.id, f0, filled(2, 1)));

  doc.deformers.push_back({"deformer-spin", "Spin", RotateParams{12.5}});
  doc.deformers.push_back({"deformer-pins", "Pins", PuppetParams{{{Point{1, 1}, Point{2, 3.5}}}}});
  // One column and one row need 2 × 2 points, listed row by row: top left, top right, bottom left,
  // bottom right. The last is pulled out to x 6.5, so the mesh is not just the canvas rectangle.
  MeshParams mesh{1, 1, {{0, 0}, {6, 0}, {0, 4}, {6.5, 4}}, std::vector<double>{0, 6}, {}};
  doc.deformers.push_back({"deformer-mesh", "Mesh", mesh});
  BezierMeshParams bezier;
  bezier.mesh.cols = 1;
  bezier.mesh.rows = 1;
  bezier.mesh.anchors = {{0, 0}, {6, 0}, {0, 4}, {6, 4}};
  bezier.mesh.hEdges = {{{2, 0}, {4, 0}}, {{2, 4}, {4, 4}}};
  bezier.mesh.vEdges = {{{0, 1}, {0, 3}}, {{6, 1}, {6, 3}}};
  bezier.subdiv = 4;
  doc.deformers.push_back({"deformer-bezier", "Bezier", bezier});
  // Unlike the mesh points, these corners go round the rectangle: (6, 4) comes before (0, 4).
  FreeTransformParams free{{Point{0, 0}, Point{6, 0}, Point{6, 4}, Point{0, 4}}, std::nullopt};
  doc.deformers.push_back({"deformer-free", "Free", free});

  doc.tweens.push_back({"tween-pose", base.id, f0, f1, "easeIn", RotateParams{90}});
  doc.tweens.push_back(
      {"tween-path", child.id, f1, f2, "linear", TweenPath{{{0, 0}, {2.5, 1}}, false, true}});
  doc.tweens.push_back(
      {"tween-wave", base.id, f1, f2, "easeInOut", TweenWave{"y", 3, 16, 2, std::string("low")}});

  doc.tags.push_back({"tag-1", "walk", f0, f1, "pingpong", "#8C7A5B"});
  doc.ramps.push_back({"ramp-1", "reds", {1, 2}, RampCycle{150, "reverse", true}});
  doc.ramps.push_back({"ramp-2", "plain", {3, 1}, std::nullopt});
  doc.slices.push_back({"slice-1", "head", -1, 2, 3, 4, false});
  doc.slices.push_back({"slice-2", "body", 0, 0, 1, 1, true});
  // One entry for each of the 6 × 4 pixels, row by row: 1 and 2 lie in the top row, 23 is the
  // bottom right corner.
  SelectionMask mask(24, 0);
  mask[1] = mask[2] = mask[23] = 1;
  doc.selections.push_back({"sel-1", "eyes", mask});
  doc.meta.perspective = "side";
  doc.meta.baseSize = 16;
  doc.symmetry = Symmetry{6, 3, {"x", "d"}};
  doc.tile = "both";
  return doc;
}

}  // namespace zek::testdocs
