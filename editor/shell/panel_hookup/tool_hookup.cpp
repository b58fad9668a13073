// The tool rail and the tool options bar over the controller's tool settings.
#include <QColor>

#include "controller/editor_controller.hpp"
#include "core/text/bitmap_font.hpp"
#include "core/text/text_raster.hpp"
#include "core/util/utf16.hpp"
#include "file_service/file_actions.hpp"
#include "shell/app/shell_notices.hpp"
#include "shell/commands/command_runner.hpp"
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
  ToolRail* rail = rail_;
  connect(rail, &ToolRail::toolChosen, this, [this](const std::string& tool) {
    p_.shell.switchTool(tool);
    refreshTools();
  });
  connect(rail, &ToolRail::gridToggleRequested, this, [this] {
    p_.commands.runCommand("onToggleGrid");
    refreshTools();
  });
  connect(rail, &ToolRail::onionToggleRequested, this, [this] {
    p_.commands.runCommand("onToggleOnion");
    refreshTools();
  });
  ToolOptionsBar* bar = options_;
  // A change of the bar, then the rail and the bar read again.
  const auto then = [this, bar](auto signal, auto change) {
    connect(bar, signal, this, [this, change](const auto&... args) {
      change(args...);
      refreshTools();
    });
  };
  then(&ToolOptionsBar::brushChanged, [&c](const std::string& tool, const BrushPatch& p) {
    BrushChange change;
    change.kind = p.kind;
    if (p.size) change.size = *p.size;
    change.brushId = p.brushId;
    change.mode = p.mode;
    c.tools().setToolBrush(tool, change);
  });
  then(&ToolOptionsBar::inkChanged,
       [&c](const std::string& key, const std::string& ink) { c.tools().setToolInk(key, ink); });
  then(&ToolOptionsBar::ditherPatternChanged,
       [&c](const std::string& id) { c.tools().setDitherPattern(id); });
  then(&ToolOptionsBar::ditherBgChanged,
       [&c](const std::string& bg) { c.tools().setDitherBg(bg); });
  then(&ToolOptionsBar::gradientOptsChanged, [&c](const GradientOptionsPatch& p) {
    c.tools().setGradientOpts({p.source, p.bands, p.reverse});
  });
  then(&ToolOptionsBar::pixelPerfectChanged, [&c](bool on) { c.tools().setPixelPerfect(on); });
  then(&ToolOptionsBar::fillSampleAllLayersChanged,
       [&c](bool on) { c.tools().setFillSampleAllLayers(on); });
  then(&ToolOptionsBar::wandContiguousChanged, [&c](bool on) { c.tools().setWandContiguous(on); });
  then(&ToolOptionsBar::wandSampleAllLayersChanged,
       [&c](bool on) { c.tools().setWandSampleAllLayers(on); });
  then(&ToolOptionsBar::moveScopeChanged,
       [&c](const std::string& scope) { c.tools().setMoveScope(scope); });
  then(&ToolOptionsBar::selectionModeChanged,
       [&c](SelectionMode mode) { c.selectionAndMove().setSelectionMode(mode); });
  then(&ToolOptionsBar::mirrorToggleRequested,
       [&c](const std::string& m) { c.symmetryActions().toggleMirror(m); });
  then(&ToolOptionsBar::tileAxisToggleRequested,
       [&c](const std::string& axis) { c.symmetryActions().toggleTileAxis(axis); });
  then(&ToolOptionsBar::isoSnapChanged, [this](bool on) {
    if (on != p_.flags.isoSnap) p_.commands.runCommand("onToggleIsoSnap");
  });
  const auto draft = [this, then](auto signal, auto change) {
    then(signal, [this, change](auto value) {
      change(p_.shell.textDraft(), value);
      p_.shell.textDraftChanged();
    });
  };
  draft(&ToolOptionsBar::textDraftChanged, [](TextDraft& d, const std::string& t) { d.text = t; });
  draft(&ToolOptionsBar::textFontChanged, [](TextDraft& d, const std::string& f) { d.font = f; });
  draft(&ToolOptionsBar::textScaleChanged, [](TextDraft& d, int v) { d.scale = v; });
  draft(&ToolOptionsBar::textSpacingChanged, [](TextDraft& d, int v) { d.letterSpacing = v; });
  draft(&ToolOptionsBar::textLineHeightChanged, [](TextDraft& d, int v) { d.lineHeight = v; });
  then(&ToolOptionsBar::settingChanged, [this](const std::string& key, const std::string& value) {
    p_.settings.setSetting(key, value);
  });
  then(&ToolOptionsBar::brushRenameRequested, [&c](const std::string& id, const std::string& name) {
    c.tools().renameCustomBrush(id, name);
  });
  then(&ToolOptionsBar::brushDeleteRequested,
       [&c](const std::string& id) { c.tools().deleteCustomBrush(id); });
  connect(bar, &ToolOptionsBar::brushPngExportRequested, this, [this, &c](const std::string& id) {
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
  });
  connect(bar, &ToolOptionsBar::brushPngImportRequested, this,
          [this, &c, alive = QPointer<QObject>(this)] {
            p_.files.openBrushPng([this, &c, alive](FileOutcome<NamedImage> out) {
              if (!alive) return;
              if (out.kind == FileOutcome<NamedImage>::Kind::Failed) {
                p_.notices.showNotice(out.error, NoticeKind::Error);
                return;
              }
              if (!out.value) return;
              const RgbaImage& image = out.value->image;
              const ActionResult r = c.tools().importCustomBrush(out.value->name, image.width,
                                                                 image.height, image.rgba);
              if (r == ActionResult::TooLarge)
                p_.notices.showNotice(p_.strings.text("notice.brushTooLarge"), NoticeKind::Error);
              if (r == ActionResult::Empty)
                p_.notices.showNotice(p_.strings.text("notice.brushEmpty"), NoticeKind::Error);
              refreshTools();
            });
          });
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
