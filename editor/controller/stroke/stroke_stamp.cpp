#include "controller/stroke/stroke_engine.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/symmetry/symmetry.hpp"
#include "core/util/wrap.hpp"

namespace zek {

namespace {

const Ramp* findRamp(const Document& doc, const std::optional<EntityId>& id) {
  if (!id) return nullptr;
  for (const Ramp& r : doc.ramps)
    if (r.id == *id) return &r;
  return nullptr;
}

}  // namespace

// The ink of one sample and the indices it paints with; none when a colour it needs finds no
// room in the palette. Inks shape only the pen's own painting, never erasing or a colour brush.
std::optional<StrokeInk> StrokeEngine::sampleInk(bool erasing, bool colourBrush, bool alt) {
  Document& doc = links_.attached.doc();
  const ToolSettings& tools = links_.tools;
  const InkOptions& inks = tools.inks();
  StrokeInk ink;
  ink.alt = alt;
  const std::string& pen = inks.inks.pen;
  const ColorValue paintColor =
      parseHexColor(tools.resolvePaintColor(doc.palette, tools.currentColor()));
  if (tools.currentTool() == "pen" && !erasing && !colourBrush) {
    const Ramp* ramp = pen == "shade" ? findRamp(doc, tools.activeRampId()) : nullptr;
    const int alpha = static_cast<int>(paintColor & 0xff);
    if (ramp) {
      ink.kind = InkKind::Shade;
      ink.ramp = ramp->indices;
    } else if (pen == "dither" && (ink.dither = ditherMask(inks.pattern))) {
      ink.kind = InkKind::Dither;
    } else if (pen == "blend" && alpha >= 1 && alpha <= 254) {
      ink.kind = InkKind::Blend;
      ink.blendColor = paintColor;
    }
  }
  const bool indexFree =
      erasing || colourBrush || ink.kind == InkKind::Shade || ink.kind == InkKind::Blend;
  if (!indexFree) {
    ink.paint = findOrAddColor(doc.palette, paintColor);
    if (ink.paint < 0) return std::nullopt;
  }
  if (ink.kind == InkKind::Dither && inks.ditherBg != "transparent") {
    const ColorValue bg =
        parseHexColor(tools.resolvePaintColor(doc.palette, tools.backgroundColor()));
    ink.ditherOff = bg == 0 ? 0 : findOrAddColor(doc.palette, bg);
    if (*ink.ditherOff < 0) return std::nullopt;
  }
  return ink;
}

// Stamps the footprint at every point, with the symmetry images of each pixel; `cellIndex`
// gives a colour brush's index per cell. In a stroke the changes join the stroke's record and
// a refresh is requested; outside one they are committed at once.
void StrokeEngine::stamp(Cel& cel, const PixelPoints& points, const Footprint& cells,
                         const std::vector<int>* cellIndex, StrokeInk& ink, bool alphaLocked,
                         const SelectionMask* mask) {
  Document& doc = links_.attached.doc();
  const auto mode = tileModeOf(doc.tile);
  const CompiledSymmetryPtr symmetry = compileSymmetry(links_.tools.symmetry());
  Bytes& pixels = *cel.pixels;
  ActiveStroke oneOff;
  ActiveStroke& changes = stroke_ ? *stroke_ : oneOff;
  std::optional<ShadeRecord>* shade = stroke_ ? &stroke_->shade : nullptr;
  bool paletteFull = false;
  bool changed = false;
  auto write = [&](std::int64_t at, int value) {
    if (at < 0 || static_cast<std::size_t>(at) >= pixels.size()) return;
    const auto i = static_cast<std::size_t>(at);
    if (mask && !(*mask)[i]) return;
    const std::uint8_t old = pixels[i];
    const int x = static_cast<int>(at % doc.width), y = static_cast<int>(at / doc.width);
    const auto inked = inkValue(ink, doc.palette, changes, shade, paletteFull, static_cast<int>(at),
                                x, y, old, value);
    if (!inked) return;
    const auto v = static_cast<std::uint8_t>(*inked);
    if (v == old || (alphaLocked && (old == 0 || v == 0))) return;
    changes.note(static_cast<int>(at), old, v);
    changes.pending.add(x, y);
    pixels[i] = v;
    changed = true;
  };
  SymmetryImageBuffer images;
  for (const auto& p : points) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (cellIndex && !cells[c].color) continue;
      const int value = cellIndex ? (*cellIndex)[c] : ink.paint;
      const std::int64_t at =
          wrapIndex(p.x + cells[c].x, p.y + cells[c].y, doc.width, doc.height, mode);
      if (at < 0) continue;
      if (!symmetry) {
        write(at, value);
        continue;
      }
      const int n =
          symmetryImages(*symmetry, static_cast<int>(at % doc.width),
                         static_cast<int>(at / doc.width), doc.width, doc.height, images, mode);
      for (int k = 0; k < n; ++k)
        write(static_cast<std::int64_t>(images[2 * k + 1]) * doc.width + images[2 * k], value);
    }
  }
  if (paletteFull && stroke_) stroke_->blendPaletteFull = true;
  if (!changed) return;
  if (stroke_) {
    links_.observer.strokePainted();
    return;
  }
  links_.observer.strokeCommitted(cel.layerId, cel.frameId, oneOff);
}

}  // namespace zek
