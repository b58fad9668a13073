// The 47 tiles of an autotile sheet, assembled quarter by quarter from the base block of one
// frame's composite, with the sheet's JSON.
#include <algorithm>

#include "core/autotile/blob47.hpp"
#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"
#include "core/export/autotile_messages.hpp"
#include "core/export/autotile_sheet.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

namespace msg = autotile_messages;

// Copies every tile's four quarters, each replicated `scale` times, into the sheet.
void drawTiles(const Bytes& composite, int canvasWidth, const AutotileLayout& l, std::int64_t scale,
               std::int64_t spacing, Bytes& out) {
  // With tile 16 and scale 2, a source quarter is 8 pixels wide and its copy in the sheet 16, half
  // of the 32-pixel cell.
  const std::int64_t t = l.tile, half = t / 2, block = half * scale;
  for (int i = 0; i < static_cast<int>(blobMasks.size()); ++i) {
    const SheetPoint origin = autotileCellOrigin(i, l.cell, spacing);
    for (Quadrant q : quadrantOrder) {
      // The tile's neighbour mask decides the quarter's case, and the case decides which tile of
      // the base block supplies it, so one finished tile can mix several source tiles.
      const BlobXY from = quadrantTile(q, quadrantCase(blobMasks[static_cast<std::size_t>(i)], q));
      // Used for both source and destination: a quarter keeps its position within the tile, so a
      // top-left quarter is always cut from a top-left.
      const BlobXY off = quadrantOffsets[static_cast<std::size_t>(q)];
      const std::int64_t sx = l.rect->x + from.x * t + off.x * half;
      const std::int64_t sy = l.rect->y + from.y * t + off.y * half;
      const std::int64_t dx = origin.x + off.x * block, dy = origin.y + off.y * block;
      for (std::int64_t r = 0; r < block; ++r) {
        // Integer division repeats source pixels: at scale 2, rows 0 and 1 both read source row 0.
        // The source stride is the canvas width, the target stride the sheet width. Reads stay
        // inside the composite because autotileBaseRect accepts only a block wholly on the canvas.
        const std::uint8_t* src = composite.data() + (sy + r / scale) * canvasWidth + sx;
        std::uint8_t* dst = out.data() + (dy + r) * l.width + dx;
        for (std::int64_t c = 0; c < block; ++c) dst[c] = src[c / scale];
      }
    }
  }
}

Bytes toRgba(const Bytes& indices, const Palette& palette) {
  Bytes rgba(indices.size() * 4, 0);
  for (std::size_t p = 0; p < indices.size(); ++p) {
    const std::uint8_t k = indices[p];
    // Index 0 is transparent whatever the palette holds there; its four bytes keep their initial
    // zeros.
    if (k == 0) continue;
    // An index past the end of the palette is unpacked from colour value 0 instead of reading out
    // of range.
    const Rgba c = unpackColor(k < palette.colors.size() ? palette.colors[k] : 0);
    std::uint8_t* px = rgba.data() + p * 4;
    px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
  }
  return rgba;
}

// Takes the scaled cell size, not the base tile size, since it describes the sheet as drawn. The
// tiles list ties each sheet position to its neighbour mask, and bits names the mask's bits.
Json autotileMeta(std::int64_t cell) {
  Json bits = Json::object();
  for (const BlobBit& b : blobBits) bits[std::string(b.key)] = b.bit;
  Json tiles = Json::array();
  for (std::size_t i = 0; i < blobMasks.size(); ++i) {
    tiles.push_back(Json{{"index", i}, {"mask", blobMasks[i]}});
  }
  return Json{{"format", "blob47"},
              {"tileW", cell},
              {"tileH", cell},
              {"bits", std::move(bits)},
              {"tiles", std::move(tiles)}};
}

Json sheetJson(const AutotileLayout& l, std::int64_t scale, std::int64_t spacing, double durationMs,
               const AutotileOptions& options) {
  Json frames = Json::object();
  const int cell = static_cast<int>(l.cell);
  for (int i = 0; i < static_cast<int>(blobMasks.size()); ++i) {
    // The same origin function drawTiles uses, so the frame rectangles match the painted pixels.
    // Frames are keyed by tile index as text, starting at "0".
    const SheetPoint at = autotileCellOrigin(i, l.cell, spacing);
    frames[std::to_string(i)] = sheetFrameEntry(
        Rect{static_cast<int>(at.x), static_cast<int>(at.y), cell, cell}, durationMs);
  }
  Json meta{{"app", "zekeditor"},
            {"version", options.appVersion},
            {"image", options.imageFileName},
            {"format", "RGBA8888"},
            {"size", Json{{"w", l.width}, {"h", l.height}}},
            {"scale", std::to_string(scale)},
            {"autotile", autotileMeta(l.cell)}};
  return Json{{"frames", std::move(frames)}, {"meta", std::move(meta)}};
}

}  // namespace

Result<AutotileSheet> renderAutotileSheet(const Document& doc, const AutotileOptions& options) {
  // Layout, frame and size are checked in this order before any pixel buffer is allocated, so a
  // refusal costs little and the first problem found is the one reported.
  const AutotileLayout l = layoutAutotileSheet(doc, options);
  if (l.error) return fail(*l.error);
  if (!l.rect) return fail(msg::noBaseBlock());
  const Frame* frame = nullptr;
  for (const Frame& f : doc.frames) {
    // Without a requested frame the first one matches at once.
    if (options.frameId ? f.id == *options.frameId : true) {
      frame = &f;
      break;
    }
  }
  // The "undefined" text appears only when no frame was requested and the document has none.
  if (!frame) return fail(msg::unknownFrame(options.frameId.value_or("undefined")));
  // The sides are tested before their product, so the product is formed only from sides already
  // within the limit.
  if (l.width > kMaxAutotileSheetPixels || l.height > kMaxAutotileSheetPixels ||
      l.width * l.height > kMaxAutotileSheetPixels) {
    return fail(msg::tooLarge(l.width, l.height));
  }
  // Must clamp exactly as layoutAutotileSheet does; otherwise quarters would be drawn at a size or
  // place the layout did not reserve.
  const std::int64_t scale = std::max(options.scale, 1);
  const std::int64_t spacing = std::max(options.spacing, 0);

  AutotileSheet sheet;
  sheet.tile = l.tile;
  sheet.width = l.width;
  sheet.height = l.height;
  sheet.cell = l.cell;
  sheet.rect = *l.rect;
  // Zero fill leaves the gaps and the unused last cell transparent, as drawTiles writes only the
  // tiles.
  sheet.indices.assign(static_cast<std::size_t>(l.width * l.height), 0);
  drawTiles(flattenFrameIndices(doc, frame->id), doc.width, l, scale, spacing, sheet.indices);
  // Colours are derived from the finished indices, so both buffers describe the same pixels.
  sheet.rgba = toRgba(sheet.indices, doc.palette);
  sheet.json = sheetJson(l, scale, spacing, frame->durationMs, options);
  return sheet;
}

}  // namespace zek
