#include "shell/settings/settings_pages.hpp"

#include "shell/settings/settings_controls.hpp"
#include "ui/palettes/palette_presets.hpp"

namespace zek {

void buildDisplayPage(SettingsControls& c) {
  c.choice("ui.language", "settings.language",
           {{"system", c.tr("settings.langSystem")},
            {"ja", c.tr("settings.langJa")},
            {"en", c.tr("settings.langEn")}});
  c.choice("appearance.theme", "settings.theme",
           {{"system", c.tr("settings.themeSystem")},
            {"light", c.tr("settings.themeLight")},
            {"dark", c.tr("settings.themeDark")}});
  c.section("menu.view.pixelGrid");
  c.color("grid.color", "settings.gridColor", true);
  c.number("grid.minZoom", "settings.gridMinZoom", 1, 40);
  c.section("menu.view.baseGrid");
  c.color("grid.base.color", "settings.baseGridColor", true);
  c.number("grid.base.minZoom", "settings.baseGridMinZoom", 1, 40);
  c.note("settings.baseGridNote");
  c.section("menu.view.tileMode");
  c.number("tile.rings", "settings.tileRings", 1, 2);
  c.number("tile.dim", "settings.tileDim", 10, 100);
  c.check("tile.seam", "settings.tileSeam");
  c.note("settings.tileNote");
  c.section("settings.checkerSection");
  c.number("checker.size", "settings.checkerSize", 2, 64);
  c.color("checker.color1", "settings.checkerColor1", true);
  c.color("checker.color2", "settings.checkerColor2", true);
  c.section("menu.view.onionSkin");
  c.number("onion.before", "settings.onionBefore", 0, 4);
  c.number("onion.after", "settings.onionAfter", 0, 4);
  c.color("onion.prevColor", "settings.onionPrevColor", false);
  c.color("onion.nextColor", "settings.onionNextColor", false);
  c.section("settings.newDocSection");
  c.number("doc.newWidth", "settings.newWidth", 1, 200);
  c.number("doc.newHeight", "settings.newHeight", 1, 200);
  std::vector<ChoiceItem> palettes{{"none", c.tr("settings.newPaletteNone")}};
  for (const auto& preset : builtInPalettes())
    palettes.push_back({preset.id, QString::fromStdString(preset.name)});
  c.choice("doc.newPalette", "settings.newPalette", std::move(palettes));
}

void buildInputPage(SettingsControls& c) {
  c.section("settings.zoomSection");
  c.choice(
      "zoom.wheel", "settings.zoomWheel",
      {{"scroll", c.tr("settings.zoomWheelScroll")}, {"zoom", c.tr("settings.zoomWheelZoom")}});
  c.choice(
      "zoom.center", "settings.zoomCenter",
      {{"cursor", c.tr("settings.zoomCenterCursor")}, {"view", c.tr("settings.zoomCenterView")}});
  c.section("tool.pen");
  c.choice("pen.rightClick", "settings.penRightClick",
           {{"menu", c.tr("settings.penRightMenu")},
            {"eyedropper", c.tr("tool.eyedropper")},
            {"eraser", c.tr("tool.eraser")}});
  c.note("settings.penRightNote");
  c.section("settings.undoSection");
  c.check("undo.toggleMode", "settings.undoToggleMode", "settings.undoToggleNote");
  c.section("settings.timelapseSection");
  c.check("timelapse.record", "settings.timelapseRecord", "settings.timelapseNote");
}

void buildIsoPage(SettingsControls& c, const RunToggles& toggles) {
  c.section("settings.isoGuideSection");
  c.toggle("isoGuide", "settings.isoGuideShow", "settings.isoGuideShowNote", toggles.isoGuide,
           toggles.toggleIsoGuide);
  c.number("iso.guide.tileW", "settings.isoTileW", 2, 128);
  c.number("iso.guide.ratioW", "settings.isoRatioW", 1, 8);
  c.number("iso.guide.ratioH", "settings.isoRatioH", 1, 8);
  c.color("iso.guide.color", "settings.isoColor", true);
  c.number("iso.guide.minZoom", "settings.isoMinZoom", 1, 40);
  c.section("settings.isoSnapSection");
  c.toggle("isoSnap", "menu.view.isoSnap", "settings.isoSnapShowNote", toggles.isoSnap,
           toggles.toggleIsoSnap);
  c.choice(
      "iso.snap.mode", "settings.isoSnapMode",
      {{"auto", c.tr("settings.isoSnapModeAuto")}, {"fixed", c.tr("settings.isoSnapModeFixed")}});
  c.text("iso.snap.pattern", "settings.isoLinePattern");
  c.number("iso.snap.degrees", "settings.isoSnapDegrees", 1, 45);
  c.note("settings.isoSnapNote");
}

void buildColorPage(SettingsControls& c) {
  c.choice("picker.mode", "settings.pickerMode",
           {{"okhsl", "OKHSL"}, {"hsv", "HSV"}, {"rgb", "RGB"}});
}

}  // namespace zek
