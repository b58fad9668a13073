/*
 * Checks the two builders that turn an autotile sheet's JSON into a Godot TileSet or a Tiled
 * tileset. A helper makes the JSON from tile numbers, neighbour masks and a spacing, and the
 * output is compared as whole text, so line order and escaping count as well. Shorter checks cover
 * zero spacing and colours that cannot be read. The last test feeds both builders the same faulty
 * JSON and shows where one refuses and the other still builds.
 */
#include <gtest/gtest.h>

#include "core/util/json.hpp"

#include "core/export/autotile_sheet.hpp"

namespace zek {
namespace {

// An autotile JSON of `tiles` (index, mask) on 16-pixel cells with `spacing` around them,
// eight to a row; the sheet is 8 × 6 cells.
Json sheetJson(const std::vector<std::pair<int, int>>& tiles, int spacing) {
  Json json;
  json["frames"] = Json::object();
  Json list = Json::array();
  for (const auto& [index, mask] : tiles) {
    // The spacing also surrounds the sheet. With spacing 2, tile 2 starts at x = 2 + 2 × 18 = 38,
    // and the sheet is 2 + 8 × 18 = 146 wide and 2 + 6 × 18 = 110 high.
    const int x = spacing + (index % 8) * (16 + spacing),
              y = spacing + (index / 8) * (16 + spacing);
    json["frames"][std::to_string(index)] = {{"frame", {{"x", x}, {"y", y}, {"w", 16}, {"h", 16}}}};
    list.push_back({{"index", index}, {"mask", mask}});
  }
  json["meta"] = {
      {"size", {{"w", spacing + 8 * (16 + spacing)}, {"h", spacing + 6 * (16 + spacing)}}},
      {"autotile", {{"format", "blob47"}, {"tileW", 16}, {"tileH", 16}, {"tiles", list}}}};
  return json;
}

// The name holds a quote, a backslash, a control character and markup signs, so each builder has
// to escape for its own format. Both leave the control character out.
const SidecarOptions kOptions{"grass sheet.png", "Gr\"a\\ss\x01 <&>", "#E5484D"};

TEST(TilesetSidecars, GodotTileSetListsEveryTileOnTheAtlasGridWithItsPeers) {
  // Mask 255 sets all eight peers, listed clockwise from the right side. Mask 16 + 64 sets just
  // right and bottom, and a peer that is not set gets no line. The colour becomes fractions of
  // 255: E5 is 229, giving 0.898.
  const auto text = buildGodotTileSet(sheetJson({{0, 0}, {1, 255}, {2, 16 + 64}}, 2), kOptions);
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(*text,
            "[gd_resource type=\"TileSet\" load_steps=3 format=3]\n"
            "\n"
            "[ext_resource type=\"Texture2D\" path=\"grass sheet.png\" id=\"1_sheet\"]\n"
            "\n"
            "[sub_resource type=\"TileSetAtlasSource\" id=\"TileSetAtlasSource_zek\"]\n"
            "texture = ExtResource(\"1_sheet\")\n"
            "margins = Vector2i(2, 2)\n"
            "separation = Vector2i(2, 2)\n"
            "texture_region_size = Vector2i(16, 16)\n"
            "0:0/0 = 0\n0:0/0/terrain_set = 0\n0:0/0/terrain = 0\n"
            "1:0/0 = 0\n1:0/0/terrain_set = 0\n1:0/0/terrain = 0\n"
            "1:0/0/terrains_peering_bit/right_side = 0\n"
            "1:0/0/terrains_peering_bit/bottom_right_corner = 0\n"
            "1:0/0/terrains_peering_bit/bottom_side = 0\n"
            "1:0/0/terrains_peering_bit/bottom_left_corner = 0\n"
            "1:0/0/terrains_peering_bit/left_side = 0\n"
            "1:0/0/terrains_peering_bit/top_left_corner = 0\n"
            "1:0/0/terrains_peering_bit/top_side = 0\n"
            "1:0/0/terrains_peering_bit/top_right_corner = 0\n"
            "2:0/0 = 0\n2:0/0/terrain_set = 0\n2:0/0/terrain = 0\n"
            "2:0/0/terrains_peering_bit/right_side = 0\n"
            "2:0/0/terrains_peering_bit/bottom_side = 0\n"
            "\n"
            "[resource]\n"
            "tile_size = Vector2i(16, 16)\n"
            "terrain_set_0/mode = 0\n"
            "terrain_set_0/terrain_0/name = \"Gr\\\"a\\\\ss <&>\"\n"
            "terrain_set_0/terrain_0/color = Color(0.898, 0.282, 0.302, 1)\n"
            "sources/0 = SubResource(\"TileSetAtlasSource_zek\")\n");

  // Without spacing there are no margins; an unreadable colour is grey; row 1 is row 1.
  const auto plain = buildGodotTileSet(sheetJson({{0, 0}, {9, 0}}, 0), {"t.png", "T", "red"});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->find("margins"), std::string::npos);
  // Tile 9 is column 1, row 1 on a sheet of eight columns. The line feeds around the text make it
  // match a whole line.
  EXPECT_NE(plain->find("\n1:1/0 = 0\n"), std::string::npos);
  EXPECT_NE(plain->find("color = Color(0.5, 0.5, 0.5, 1)\n"), std::string::npos);
  // The leading # is optional, either letter case works, and the last two of eight digits are
  // ignored: alpha 00 still gives an opaque colour.
  const auto white = buildGodotTileSet(sheetJson({{0, 0}}, 0), {"t.png", "T", "ffFFff00"});
  EXPECT_NE(white->find("color = Color(1, 1, 1, 1)\n"), std::string::npos);
}

TEST(TilesetSidecars, TiledTilesetNamesWangIdsAndTheBlankCell) {
  // A wang id runs clockwise from the top, with 1 for the terrain and 2 for empty. Mask 2 + 16 is
  // top and right, hence 1,2,1 and then five 2s. Tile 3, the first cell after the listed tiles, is
  // added as all empty.
  const auto text = buildTiledTileset(sheetJson({{0, 0}, {1, 255}, {2, 2 + 16}}, 2), kOptions);
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(*text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<tileset version=\"1.10\" name=\"Gr&quot;a\\ss &lt;&amp;&gt;\" tilewidth=\"16\" "
            "tileheight=\"16\" tilecount=\"48\" columns=\"8\" spacing=\"2\" margin=\"2\">\n"
            " <image source=\"grass sheet.png\" width=\"146\" height=\"110\"/>\n"
            " <wangsets>\n"
            "  <wangset name=\"Gr&quot;a\\ss &lt;&amp;&gt;\" type=\"mixed\" tile=\"-1\">\n"
            "   <wangcolor name=\"Gr&quot;a\\ss &lt;&amp;&gt;\" color=\"#e5484d\" tile=\"-1\" "
            "probability=\"1\"/>\n"
            "   <wangcolor name=\"empty\" color=\"#00000000\" tile=\"-1\" probability=\"1\"/>\n"
            "   <wangtile tileid=\"0\" wangid=\"2,2,2,2,2,2,2,2\"/>\n"
            "   <wangtile tileid=\"1\" wangid=\"1,1,1,1,1,1,1,1\"/>\n"
            "   <wangtile tileid=\"2\" wangid=\"1,2,1,2,2,2,2,2\"/>\n"
            "   <wangtile tileid=\"3\" wangid=\"2,2,2,2,2,2,2,2\"/>\n"
            "  </wangset>\n"
            " </wangsets>\n"
            "</tileset>\n");

  const auto plain = buildTiledTileset(sheetJson({{0, 0}}, 0), {"t.png", "T", "#e5484dff"});
  ASSERT_TRUE(plain);
  EXPECT_NE(plain->find("columns=\"8\">\n"), std::string::npos);
  // Here eight digits after the # are not accepted, and the colour falls back to grey.
  EXPECT_NE(plain->find("color=\"#808080\""), std::string::npos);
}

TEST(TilesetSidecars, RefusesJsonThatDescribesNoUsableAtlas) {
  Json noFrame = sheetJson({{0, 0}, {1, 0}}, 0);
  noFrame["frames"].erase("1");
  Json offGrid = sheetJson({{0, 0}, {2, 0}}, 2);
  // One pixel short of the 38 that spacing 2 gives for column 2.
  offGrid["frames"]["2"]["frame"]["x"] = 37;
  Json noFirst = sheetJson({{1, 0}}, 0);
  struct Case {
    const char* name;
    Json json;
    const char* godot;
    // The Tiled builder still succeeds when a later tile's frame is absent or misplaced, but it
    // needs frame 0. The Godot builder checks every tile in these cases against the grid.
    const char* tiled;  // null: built
  } cases[] = {
      {"no tiles", sheetJson({}, 0), "autotile JSON has no tiles", "autotile JSON has no tiles"},
      {"not an autotile sheet", Json::array(), "autotile JSON has no tiles",
       "autotile JSON has no tiles"},
      {"missing frame", noFrame, "autotile JSON has no frame for tile 1", nullptr},
      {"off the grid", offGrid, "tile 2 is not on the atlas grid (37,2)", nullptr},
      {"no frame 0", noFirst, "tile 1 is not on the atlas grid (16,0)",
       "autotile JSON has no tiles"},
  };
  for (const Case& c : cases) {
    const auto godot = buildGodotTileSet(c.json, kOptions);
    const auto tiled = buildTiledTileset(c.json, kOptions);
    // A null expectation is compared as an empty string, so error() has to read as empty after a
    // successful build.
    EXPECT_EQ(godot.error(), c.godot ? c.godot : "") << c.name;
    EXPECT_EQ(tiled.error(), c.tiled ? c.tiled : "") << c.name;
  }
}

}  // namespace
}  // namespace zek
