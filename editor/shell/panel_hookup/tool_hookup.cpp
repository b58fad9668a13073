// The tool rail and the tool options bar over the controller's tool settings.
#include <QColor>

#include "controller/editor_controller.hpp"
#include "core/text/bitmap_font.hpp"
#include "core/text/text_raster.hpp"
#include "core/util/utf16.hpp"
#include "file_service/file_actions.hpp"
#include "shell/app/shell_notices.hpp"
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "ui/settings/settings_store.hpp"

namespace zek {
namespace {

std::string settingText(const SettingsStore& settings, const char* key, const char* fallback) {
  const auto& v = settings.setting(key);
  return v.is_string() ? v.get<std::string>() : fallback;
}

// The characters of the draft that the font lacks, each once.
std::vector<std::string> missingGlyphs(const std::string& draft, const std::string& fontId) {
  std::vector<std::string> missing;
  const BitmapFont* font = getFont(fontId);
  if (!font || draft.empty()) return missing;
  for (char32_t c : rasterizeText(draft, *font).missing) {
    std::string text;
    appendCodePoint(text, c);
    missing.push_back(std::move(text));
  }
  return missing;
}

}  // namespace

void PanelHookup::connectTools() {
  EditorController& c = p_.controller;
  rail_->onToolChange = [this](const std::string& tool) {
    p_.shell.switchTool(tool);
    refreshTools();
  };
  rail_->onToggleGrid = [this] {
    p_.shell.runCommand("onToggleGrid");
    refreshTools();
  };
  rail_->onToggleOnion = [this] {
    p_.shell.runCommand("onToggleOnion");
    refreshTools();
  };
  ToolOptionsEvents& ev = options_->events;
  auto then = [this](auto f) {
    return [this, f](auto&&... args) {
      f(args...);
      refreshTools();
    };
  };
  ev.onBrushChange = then([&c](const std::string& tool, const BrushPatch& p) {
    BrushChange change;
    change.kind = p.kind;
    if (p.size) change.size = *p.size;
    change.brushId = p.brushId;
    change.mode = p.mode;
    c.tools().setToolBrush(tool, change);
  });
  ev.onInkChange = then(
      [&c](const std::string& key, const std::string& ink) { c.tools().setToolInk(key, ink); });
  ev.onDitherPatternChange = then([&c](const std::string& id) { c.tools().setDitherPattern(id); });
  ev.onDitherBgChange = then([&c](const std::string& bg) { c.tools().setDitherBg(bg); });
  ev.onGradientOptsChange = then([&c](const GradientOptionsPatch& p) {
    c.tools().setGradientOpts({p.source, p.bands, p.reverse});
  });
  ev.onPixelPerfectChange = then([&c](bool on) { c.tools().setPixelPerfect(on); });
  ev.onFillSampleAllLayersChange = then([&c](bool on) { c.tools().setFillSampleAllLayers(on); });
  ev.onWandContiguousChange = then([&c](bool on) { c.tools().setWandContiguous(on); });
  ev.onWandSampleAllLayersChange = then([&c](bool on) { c.tools().setWandSampleAllLayers(on); });
  ev.onMoveScopeChange = then([&c](const std::string& scope) { c.tools().setMoveScope(scope); });
  ev.onSelectionModeChange =
      then([&c](SelectionMode mode) { c.selectionAndMove().setSelectionMode(mode); });
  ev.onToggleMirror = then([&c](const std::string& m) { c.toggleMirror(m); });
  ev.onToggleTileAxis = then([&c](const std::string& axis) { c.toggleTileAxis(axis); });
  ev.onIsoSnapChange = then([this](bool on) {
    if (on != p_.flags.isoSnap) p_.shell.runCommand("onToggleIsoSnap");
  });
  const auto draft = [this, then](auto change) {
    return then([this, change](auto value) {
      change(p_.shell.textDraft(), value);
      p_.shell.textDraftChanged();
    });
  };
  ev.onTextDraftChange = draft([](TextDraft& d, const std::string& t) { d.text = t; });
  ev.onTextFontChange = draft([](TextDraft& d, const std::string& f) { d.font = f; });
  ev.onTextScaleChange = draft([](TextDraft& d, int v) { d.scale = v; });
  ev.onTextSpacingChange = draft([](TextDraft& d, int v) { d.letterSpacing = v; });
  ev.onTextLineHeightChange = draft([](TextDraft& d, int v) { d.lineHeight = v; });
  ev.onSettingChange = then([this](const std::string& key, const std::string& value) {
    p_.settings.setSetting(key, value);
  });
  ev.onRenameBrush = then([&c](const std::string& id, const std::string& name) {
    c.tools().renameCustomBrush(id, name);
  });
  ev.onDeleteBrush = then([&c](const std::string& id) { c.tools().deleteCustomBrush(id); });
  ev.onExportBrushPng = [this, &c](const std::string& id) {
    for (const CustomBrush& b : c.tools().customBrushes()) {
      if (b.id != id) continue;
      Bytes rgba(static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h) * 4, 0);
      for (std::size_t i = 0; i < b.cells.size() && i * 4 < rgba.size(); ++i) {
        if (!b.cells[i]) continue;
        const QColor colour(QString::fromStdString(*b.cells[i]));
        rgba[i * 4] = static_cast<std::uint8_t>(colour.red());
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(colour.green());
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(colour.blue());
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(colour.alpha());
      }
      p_.files.exportBrushPng(b.name, std::move(rgba), b.w, b.h,
                              [this](FileOutcome<std::string> out) {
                                if (out.kind == FileOutcome<std::string>::Kind::Failed)
                                  p_.notices.showNotice(out.error, NoticeKind::Error);
                              });
    }
  };
  ev.onImportBrushPng = [this, &c, alive = QPointer<QObject>(this)] {
    p_.files.openBrushPng([this, &c, alive](FileOutcome<NamedImage> out) {
      if (!alive) return;
      if (out.kind == FileOutcome<NamedImage>::Kind::Failed) {
        p_.notices.showNotice(out.error, NoticeKind::Error);
        return;
      }
      if (!out.value) return;
      const RgbaImage& image = out.value->image;
      const ActionResult r =
          c.tools().importCustomBrush(out.value->name, image.width, image.height, image.rgba);
      if (r == ActionResult::TooLarge)
        p_.notices.showNotice(p_.strings.text("notice.brushTooLarge"), NoticeKind::Error);
      if (r == ActionResult::Empty)
        p_.notices.showNotice(p_.strings.text("notice.brushEmpty"), NoticeKind::Error);
      refreshTools();
    });
  };
}

void PanelHookup::refreshTools() {
  if (!rail_ || !options_) return;
  EditorController& c = p_.controller;
  rail_->setCurrentTool(c.tools().currentTool());
  rail_->setShowGrid(p_.flags.showGrid);
  rail_->setShowOnion(p_.flags.showOnion);

  ToolOptionsState s;
  s.tool = c.tools().currentTool();
  s.brushes = c.tools().brushes();
  s.customBrushes = c.tools().customBrushes();
  s.inks = c.tools().inks();
  s.gradient = c.tools().gradientOpts();
  s.pixelPerfect = c.tools().pixelPerfect();
  s.moveScope = c.tools().moveScope();
  s.fillSampleAllLayers = c.tools().fillSampleAllLayers();
  s.wandContiguous = c.tools().wandContiguous();
  s.wandSampleAllLayers = c.tools().wandSampleAllLayers();
  s.selectionMode = c.selectionAndMove().selectionMode();
  if (c.tools().symmetry()) s.mirrors = c.tools().symmetry()->mirrors;
  s.tile = c.tools().tile();
  s.isoSnap = p_.flags.isoSnap;
  s.isoMode = settingText(p_.settings, "iso.snap.mode", "auto");
  s.isoPattern = settingText(p_.settings, "iso.snap.pattern", "2");
  s.tileScope = settingText(p_.settings, "tile.scope", "all");
  const TextDraft& draft = p_.shell.textDraft();
  s.textDraft = draft.text;
  s.textFont = draft.font;
  s.textScale = draft.scale;
  s.textSpacing = draft.letterSpacing;
  s.textLineHeight = draft.lineHeight;
  for (const FontInfo& f : listFonts()) {
    const BitmapFont* font = getFont(f.id);
    s.fonts.push_back({f.id, f.name, font ? font->lineHeight : 8});
  }
  s.textMissing = missingGlyphs(draft.text, draft.font);
  s.foregroundAlpha = QColor(QString::fromStdString(c.tools().currentColor())).alpha();
  if (const auto& rampId = c.tools().activeRampId()) {
    for (const RampRow& ramp : c.ramps()) {
      if (ramp.id != *rampId) continue;
      if (ramp.colors.empty()) continue;
      s.ramp = RampChips{ramp.name, ramp.colors.front(), ramp.colors.back()};
    }
  }
  options_->setState(s);
}

}  // namespace zek
