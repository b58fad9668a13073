// The tileset sidecars written beside an autotile sheet: a Godot 4 TileSet resource and a
// Tiled tileset, both read off the sheet's JSON.
#include <array>
#include <optional>
#include <string_view>

#include "core/export/autotile_sheet.hpp"
#include "core/util/json.hpp"

namespace zek {

namespace {

using i64 = long long;

// Used for an empty tile list in the Godot output and for a missing frame 0 in the Tiled output.
constexpr char kNoTiles[] = "autotile JSON has no tiles";

// Reads a whole number however JSON stores it: 16 and 16.0 both give 16, while 16.5, text or an
// absent key gives none.
std::optional<i64> integerAt(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (value != static_cast<double>(static_cast<i64>(value))) return std::nullopt;
  return static_cast<i64>(value);
}

// The pointer leads into the given object, so it holds only while that JSON lives unchanged. A
// value that is not an object gives null, which lets callers chain lookups.
const Json* memberAt(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// A tile's index and peering mask, joined with its place on the sheet. The frame's height is not
// kept, as the grid step is taken from the width.
struct Tile {
  i64 index = 0, mask = 0, x = 0, y = 0, w = 0;
};

// When readAtlas succeeds, tiles holds at least one entry, so its first element may be read
// without a check.
struct Atlas {
  i64 tileW = 0, tileH = 0;
  std::vector<Tile> tiles;
};

// Falls back to a shared null value, in which integerAt and memberAt find nothing, so callers need
// no check of their own. Otherwise the reference points into json.
const Json& autotileMeta(const Json& json) {
  static const Json none;
  const Json* meta = memberAt(json, "meta");
  const Json* autotile = meta ? memberAt(*meta, "autotile") : nullptr;
  return autotile ? *autotile : none;
}

// Pairs of index and mask in JSON order. A tile without a whole-number index is dropped; one
// without a mask counts as 0, meaning no neighbours.
std::vector<std::pair<i64, i64>> tileList(const Json& json) {
  std::vector<std::pair<i64, i64>> out;
  const Json* tiles = memberAt(autotileMeta(json), "tiles");
  if (!tiles || !tiles->is_array()) return out;
  for (const Json& tile : *tiles) {
    const auto index = integerAt(tile, "index");
    if (index) out.emplace_back(*index, integerAt(tile, "mask").value_or(0));
  }
  return out;
}

// The `frame` rectangle of frames["<index>"].
std::optional<Tile> frameOf(const Json& json, i64 index) {
  const Json* frames = memberAt(json, "frames");
  // Looks the index up as an object key, so a "frames" array finds nothing here.
  const Json* entry = frames ? memberAt(*frames, std::to_string(index)) : nullptr;
  const Json* frame = entry ? memberAt(*entry, "frame") : nullptr;
  if (!frame) return std::nullopt;
  const auto x = integerAt(*frame, "x"), y = integerAt(*frame, "y"), w = integerAt(*frame, "w");
  if (!x || !y || !w) return std::nullopt;
  // The mask is not part of the frame; readAtlas sets it afterwards.
  return Tile{index, 0, *x, *y, *w};
}

// Joins the tile list with the frame rectangles. One tile without a usable frame fails the whole
// atlas, while a missing tile size only becomes 0.
Result<Atlas> readAtlas(const Json& json) {
  Atlas atlas;
  const Json& meta = autotileMeta(json);
  atlas.tileW = integerAt(meta, "tileW").value_or(0);
  atlas.tileH = integerAt(meta, "tileH").value_or(0);
  const auto tiles = tileList(json);
  if (tiles.empty()) return fail(kNoTiles);
  for (const auto& [index, mask] : tiles) {
    auto tile = frameOf(json, index);
    if (!tile) return fail("autotile JSON has no frame for tile " + std::to_string(index));
    tile->mask = mask;
    atlas.tiles.push_back(*tile);
  }
  return atlas;
}

// Drops control characters: neither format can hold them in a name.
std::string printable(std::string_view text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

// Quotes the text and puts a backslash before each quote or backslash, so that a name cannot end
// the string early.
std::string godotString(std::string_view text) {
  std::string out = "\"";
  for (char c : printable(text)) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Covers text placed in double-quoted attributes, which is why the single quote passes unchanged.
std::string xmlEscape(std::string_view text) {
  std::string out;
  for (char c : printable(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Gives -1 for a character that is not a hex digit, which leadingRgb takes as a failure.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The red, green and blue of "#rrggbb…" or "rrggbb…"; none when six hex digits do not follow.
std::optional<std::array<int, 3>> leadingRgb(std::string_view text) {
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  // Only the first six digits are read, so an alpha part after them is ignored.
  if (text.size() < 6) return std::nullopt;
  std::array<int, 3> rgb{};
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    rgb[i] = high * 16 + low;
  }
  return rgb;
}

// c / 255 rounded half up to three decimals, in its shortest form ("0.898", "0.5", "1", "0").
std::string channelText(int c) {
  // For c = 229 this is 458255 / 510 = 898, written as "0.898". Whole-number arithmetic keeps the
  // text free of floating-point noise.
  const int thousandths = (c * 2000 + 255) / 510;  // exact: round(c · 1000 / 255)
  std::string out = std::to_string(thousandths / 1000);
  // Adding 1000 keeps leading zeros: c = 1 gives 4 thousandths, then "1004", then "004", and so
  // "0.004" instead of "0.4".
  std::string fraction = std::to_string(1000 + thousandths % 1000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? out : out + "." + fraction;
}

// Text without six leading hex digits falls back to mid grey; alpha is written as 1 in either
// case.
std::string godotColor(std::string_view text) {
  const auto rgb = leadingRgb(text);
  if (!rgb) return "Color(0.5, 0.5, 0.5, 1)";
  return "Color(" + channelText((*rgb)[0]) + ", " + channelText((*rgb)[1]) + ", " +
         channelText((*rgb)[2]) + ", 1)";
}

// Ties one bit of the tile mask to the name Godot gives that neighbour.
struct Peer {
  int bit;
  const char* godot;
};
// The order Godot lists peering bits in.
constexpr Peer kGodotPeers[] = {{16, "right_side"},  {128, "bottom_right_corner"},
                                {64, "bottom_side"}, {32, "bottom_left_corner"},
                                {8, "left_side"},    {1, "top_left_corner"},
                                {2, "top_side"},     {4, "top_right_corner"}};
// Tiled's wang id order: top, top-right, right, bottom-right, bottom, bottom-left, left,
// top-left.
constexpr int kTiledPeers[] = {2, 4, 16, 128, 64, 32, 8, 1};

std::string vec2(i64 a, i64 b) {
  return "Vector2i(" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

}  // namespace

// Checks each tile against a regular grid while writing it, because Godot addresses atlas tiles by
// column and row and not by pixels.
Result<std::string> buildGodotTileSet(const Json& json, const SidecarOptions& options) {
  auto atlas = readAtlas(json);
  if (!atlas) return fail(atlas.failure());
  // The first listed tile sets the grid: its x is taken as both outer margin and gap, so it has to
  // stand in the first column.
  const i64 margin = atlas->tiles[0].x;
  // One step serves both axes, so rows are expected to be as far apart as columns.
  const i64 stride = atlas->tiles[0].w + margin;
  std::string out = "[gd_resource type=\"TileSet\" load_steps=3 format=3]\n\n";
  out += "[ext_resource type=\"Texture2D\" path=" + godotString(options.texturePath) +
         " id=\"1_sheet\"]\n\n";
  out += "[sub_resource type=\"TileSetAtlasSource\" id=\"TileSetAtlasSource_zek\"]\n";
  out += "texture = ExtResource(\"1_sheet\")\n";
  if (margin > 0) {
    out += "margins = " + vec2(margin, margin) + "\n";
    out += "separation = " + vec2(margin, margin) + "\n";
  }
  out += "texture_region_size = " + vec2(atlas->tileW, atlas->tileH) + "\n";
  for (const Tile& tile : atlas->tiles) {
    const i64 dx = tile.x - margin, dy = tile.y - margin;
    // The stride test comes first, because a zero stride must not reach the remainder. One tile
    // off the grid fails the whole resource.
    if (stride <= 0 || dx < 0 || dy < 0 || dx % stride != 0 || dy % stride != 0)
      return fail("tile " + std::to_string(tile.index) + " is not on the atlas grid (" +
                  std::to_string(tile.x) + "," + std::to_string(tile.y) + ")");
    // With margin 2 and width 16 the stride is 18, so a tile at (38, 20) gets the key "2:1/0":
    // column 2, row 1, alternative 0.
    const std::string key = std::to_string(dx / stride) + ":" + std::to_string(dy / stride) + "/0";
    out += key + " = 0\n" + key + "/terrain_set = 0\n" + key + "/terrain = 0\n";
    // A mask of 18 is 16 + 2 and writes right_side and top_side; unset bits get no line.
    for (const Peer& peer : kGodotPeers)
      if (tile.mask & peer.bit) out += key + "/terrains_peering_bit/" + peer.godot + " = 0\n";
  }
  out += "\n[resource]\n";
  out += "tile_size = " + vec2(atlas->tileW, atlas->tileH) + "\n";
  out += "terrain_set_0/mode = 0\n";
  out += "terrain_set_0/terrain_0/name = " + godotString(options.terrainName) + "\n";
  out += "terrain_set_0/terrain_0/color = " + godotColor(options.terrainColor) + "\n";
  out += "sources/0 = SubResource(\"TileSetAtlasSource_zek\")\n";
  return out;
}

// Takes the spacing from the frame of tile 0 and does not go through readAtlas, so other tiles are
// listed without checking their frames. Missing sizes are written as 0.
Result<std::string> buildTiledTileset(const Json& json, const SidecarOptions& options) {
  const auto first = frameOf(json, 0);
  if (!first) return fail(kNoTiles);
  const i64 spacing = first->x;
  const std::string name = xmlEscape(options.terrainName);
  std::string color = "#808080";
  // Stricter than the Godot colour: only "#" with exactly six digits is taken, so "#rrggbbaa" or a
  // missing "#" keeps the grey.
  if (options.terrainColor.size() == 7 && options.terrainColor[0] == '#' &&
      leadingRgb(options.terrainColor)) {
    color = options.terrainColor;
    for (char& c : color) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const Json& meta = autotileMeta(json);
  const Json* sheetMeta = memberAt(json, "meta");
  const Json* size = sheetMeta ? memberAt(*sheetMeta, "size") : nullptr;
  const auto number = [](std::optional<i64> v) { return std::to_string(v.value_or(0)); };

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The tile count and the columns are constants here, not read from the JSON.
  out += "<tileset version=\"1.10\" name=\"" + name + "\" tilewidth=\"" +
         number(integerAt(meta, "tileW")) + "\" tileheight=\"" + number(integerAt(meta, "tileH")) +
         "\" tilecount=\"48\" columns=\"8\"";
  // The same value is the gap between tiles and the outer margin; at zero both attributes are left
  // out.
  if (spacing > 0)
    out +=
        " spacing=\"" + std::to_string(spacing) + "\" margin=\"" + std::to_string(spacing) + "\"";
  out += ">\n";
  out += " <image source=\"" + xmlEscape(options.texturePath) + "\" width=\"" +
         number(size ? integerAt(*size, "w") : std::nullopt) + "\" height=\"" +
         number(size ? integerAt(*size, "h") : std::nullopt) + "\"/>\n";
  out += " <wangsets>\n";
  // Tiled numbers the colours of a set from 1 in the order listed: the terrain is 1 and "empty" is
  // 2. The wang ids below depend on that order.
  out += "  <wangset name=\"" + name + "\" type=\"mixed\" tile=\"-1\">\n";
  out += "   <wangcolor name=\"" + name + "\" color=\"" + color +
         "\" tile=\"-1\" probability=\"1\"/>\n";
  out += "   <wangcolor name=\"empty\" color=\"#00000000\" tile=\"-1\" probability=\"1\"/>\n";
  const auto tiles = tileList(json);
  for (const auto& [index, mask] : tiles) {
    std::string wang;
    // Each neighbour is written as 1 when its bit is set, otherwise 2. Mask 18 (top and right)
    // becomes "1,2,1,2,2,2,2,2".
    for (int bit : kTiledPeers)
      wang += std::string(wang.empty() ? "" : ",") + ((mask & bit) ? "1" : "2");
    out += "   <wangtile tileid=\"" + std::to_string(index) + "\" wangid=\"" + wang + "\"/>\n";
  }
  // One more tile, with "empty" on all eight sides and corners, takes the id equal to the list's
  // length. That follows the last listed tile only if the indices run from 0 without gaps.
  out +=
      "   <wangtile tileid=\"" + std::to_string(tiles.size()) + "\" wangid=\"2,2,2,2,2,2,2,2\"/>\n";
  out += "  </wangset>\n </wangsets>\n</tileset>\n";
  return out;
}

}  // namespace zek
