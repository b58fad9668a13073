/*
 * Fills a CanvasLook from the settings reader. Most colours keep the look's own default when
 * unresolved, while numbers, flags and texts name their fallback at the call.
 */
#include "canvas/host/canvas_look.hpp"

namespace zek {

namespace {

// A resolved colour, or the fallback when the reader has none.
std::string colorOr(const SettingsReader& s, std::string_view key, const std::string& fallback) {
  std::string value = s.resolvedColor(key);
  // Only a value starting with '#' counts as resolved; an empty string or a colour name gives the
  // fallback.
  return value.starts_with('#') ? value : fallback;
}

}  // namespace

CanvasLook readCanvasLook(const SettingsReader& s) {
  CanvasLook look;
  look.gridColor = colorOr(s, "grid.color", look.gridColor);
  look.gridMinZoom = s.integer("grid.minZoom", 1);
  look.baseGridColor = colorOr(s, "grid.base.color", look.baseGridColor);
  look.baseGridMinZoom = s.integer("grid.base.minZoom", 1);
  look.isoGuideColor = colorOr(s, "iso.guide.color", look.isoGuideColor);
  look.isoGuideMinZoom = s.integer("iso.guide.minZoom", 1);
  look.isoGuideTileW = s.integer("iso.guide.tileW", 16);
  look.isoGuideRatioW = s.integer("iso.guide.ratioW", 2);
  look.isoGuideRatioH = s.integer("iso.guide.ratioH", 1);
  // Any mode other than "fixed" behaves as automatic. The on switch is not read here; the scene
  // gets its own isoSnap from the decor.
  look.isoSnap.fixed = s.text("iso.snap.mode", "auto") == "fixed";
  look.isoSnap.pattern = parseLinePattern(s.text("iso.snap.pattern", "2"));
  look.isoSnap.degrees = s.integer("iso.snap.degrees", 12);
  // These two are read as plain text, so they skip the '#' check and its fallback.
  look.onionPrevColor = s.text("onion.prevColor", "#3f589652");
  look.onionNextColor = s.text("onion.nextColor", "#d6584e52");
  look.tileRings = s.integer("tile.rings", 1);
  look.tileDim = s.integer("tile.dim", 100);
  look.tileSeam = s.flag("tile.seam", false);
  look.checkerSize = s.integer("checker.size", 8);
  look.checkerColor1 = colorOr(s, "checker.color1", look.checkerColor1);
  look.checkerColor2 = colorOr(s, "checker.color2", look.checkerColor2);
  return look;
}

}  // namespace zek
