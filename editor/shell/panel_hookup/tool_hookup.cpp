// The tool rail and the tool options bar over the controller's tool settings.
#include <QColor>

#include "controller/actions/symmetry_actions.hpp"
#include "controller/roles/view_source.hpp"
#include "controller/selection/selection_move.hpp"
#include "controller/tools/tool_settings.hpp"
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

// A value that is not a string, such as a number or null, gives the fallback instead of throwing
// from get.
std::string settingText(const SettingsStore& settings, const char* key, const char* fallback) {
  const auto& v = settings.setting(key);
  return v.is_string() ? v.get<std::string>() : fallback;
}

// The characters of the draft that the font lacks, each once.
std::vector<std::string> missingGlyphs(const std::string& draft, const std::string& fontId) {
  std::vector<std::string> missing;
  const BitmapFont* font = getFont(fontId);
  // An unknown font reports nothing missing, the same as an empty draft.
  if (!font || draft.empty()) return missing;
  for (char32_t c : rasterizeText(draft, *font).missing) {
    std::string text;
    appendCodePoint(text, c);
    missing.push_back(std::move(text));
  }
  return missing;
}

}  // namespace

// Joins the signals of the rail and the options bar to the controller, the shell and the commands.
// Most handlers end in refreshTools, so the widgets show what the controller holds afterwards and
// not merely what was clicked. It must run once per pair of widgets: a second call would connect
// the handlers again, and one click on the grid button would toggle the grid twice.
void PanelHookup::connectTools() {
  // The handlers below capture parts by reference. It names the member p_, so it outlives this
  // method, which a local copy would not.
  const PanelHookupParts& parts = p_;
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
    // The signal's arguments go to change unaltered, and the refresh comes after it so that it
    // reads the new values. With this as the context object, Qt drops the connection when the
    // PanelHookup is destroyed.
    connect(bar, signal, this, [this, change](const auto&... args) {
      change(args...);
      refreshTools();
    });
  };
  then(&ToolOptionsBar::brushChanged, [&parts](const std::string& tool, const BrushPatch& p) {
    BrushChange change;
    change.kind = p.kind;
    // A patch without a size leaves the change's size as it was constructed.
    if (p.size) change.size = *p.size;
    change.brushId = p.brushId;
    change.mode = p.mode;
    parts.tools.setToolBrush(tool, change);
  });
  then(&ToolOptionsBar::inkChanged, [&parts](const std::string& key, const std::string& ink) {
    parts.tools.setToolInk(key, ink);
  });
  then(&ToolOptionsBar::ditherPatternChanged,
       [&parts](const std::string& id) { parts.tools.setDitherPattern(id); });
  then(&ToolOptionsBar::ditherBgChanged,
       [&parts](const std::string& bg) { parts.tools.setDitherBg(bg); });
  then(&ToolOptionsBar::gradientOptsChanged, [&parts](const GradientOptionsPatch& p) {
    parts.tools.setGradientOpts({p.source, p.bands, p.reverse});
  });
  then(&ToolOptionsBar::pixelPerfectChanged,
       [&parts](bool on) { parts.tools.setPixelPerfect(on); });
  then(&ToolOptionsBar::fillSampleAllLayersChanged,
       [&parts](bool on) { parts.tools.setFillSampleAllLayers(on); });
  then(&ToolOptionsBar::wandContiguousChanged,
       [&parts](bool on) { parts.tools.setWandContiguous(on); });
  then(&ToolOptionsBar::wandSampleAllLayersChanged,
       [&parts](bool on) { parts.tools.setWandSampleAllLayers(on); });
  then(&ToolOptionsBar::moveScopeChanged,
       [&parts](const std::string& scope) { parts.tools.setMoveScope(scope); });
  then(&ToolOptionsBar::selectionModeChanged,
       [&parts](SelectionMode mode) { parts.selection.setSelectionMode(mode); });
  then(&ToolOptionsBar::mirrorToggleRequested,
       [&parts](const std::string& m) { parts.symmetry.toggleMirror(m); });
  then(&ToolOptionsBar::tileAxisToggleRequested,
       [&parts](const std::string& axis) { parts.symmetry.toggleTileAxis(axis); });
  then(&ToolOptionsBar::isoSnapChanged, [this](bool on) {
    // The signal carries the wanted state but the command only toggles, so it runs just when the
    // two differ: a request for on while isoSnap is already on would otherwise switch it off.
    if (on != p_.flags.isoSnap) p_.commands.runCommand("onToggleIsoSnap");
  });
  // Wraps then for the text fields: change writes into the shell's own draft by reference, the
  // shell is told, and only then are the rail and the bar refreshed. The value is taken by copy,
  // so one wrapper serves both the string and the int signals.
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
  then(&ToolOptionsBar::brushRenameRequested,
       [&parts](const std::string& id, const std::string& name) {
         parts.tools.renameCustomBrush(id, name);
       });
  then(&ToolOptionsBar::brushDeleteRequested,
       [&parts](const std::string& id) { parts.tools.deleteCustomBrush(id); });
  connect(bar, &ToolOptionsBar::brushPngExportRequested, this,
          [this, &parts](const std::string& id) {
            // An id that no custom brush has exports nothing and shows no notice.
            for (const CustomBrush& b : parts.tools.customBrushes()) {
              if (b.id != id) continue;
              // Four bytes per cell, zeroed so that an empty cell stays fully transparent; a 16x16
              // brush takes 1024. The casts come before the multiplication so that it is not done
              // in int.
              Bytes rgba(static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h) * 4, 0);
              // The second condition guards against more cells than w * h: a 2x2 brush has 16
              // bytes, so i = 4 stops the loop. With fewer cells the rest stays transparent.
              for (std::size_t i = 0; i < b.cells.size() && i * 4 < rgba.size(); ++i) {
                if (!b.cells[i]) continue;
                const QColor colour(QString::fromStdString(*b.cells[i]));
                // Cell i owns the bytes from i * 4, in red, green, blue, alpha order; cell 5 fills
                // 20 to 23.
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
  // The answer can arrive after this object is gone. The QPointer then reads null, and it has to
  // be tested before p_ or any other member is touched.
  connect(bar, &ToolOptionsBar::brushPngImportRequested, this,
          [this, &parts, alive = QPointer<QObject>(this)] {
            p_.files.openBrushPng([this, &parts, alive](FileOutcome<NamedImage> out) {
              if (!alive) return;
              if (out.kind == FileOutcome<NamedImage>::Kind::Failed) {
                p_.notices.showNotice(out.error, NoticeKind::Error);
                return;
              }
              // An outcome that did not fail but has no image ends quietly, with no notice and no
              // refresh.
              if (!out.value) return;
              const RgbaImage& image = out.value->image;
              const ActionResult r = parts.tools.importCustomBrush(out.value->name, image.width,
                                                                   image.height, image.rgba);
              // The two refusals get a notice each; the refresh below runs whatever the result
              // was.
              if (r == ActionResult::TooLarge)
                p_.notices.showNotice(p_.strings.text("notice.brushTooLarge"), NoticeKind::Error);
              if (r == ActionResult::Empty)
                p_.notices.showNotice(p_.strings.text("notice.brushEmpty"), NoticeKind::Error);
              refreshTools();
            });
          });
}

// Reads the tools, flags, settings and text draft anew and pushes them into the rail and the bar.
// Nothing is remembered between calls, so it may be called at any time, and before both widgets
// exist it does nothing.
void PanelHookup::refreshTools() {
  if (!rail_ || !options_) return;
  const PanelHookupParts& parts = p_;
  rail_->setCurrentTool(parts.tools.currentTool());
  rail_->setShowGrid(p_.flags.showGrid);
  rail_->setShowOnion(p_.flags.showOnion);

  // The state starts from its defaults each time, so a part that is skipped below, such as the
  // mirrors without a symmetry or the chips without an active ramp, does not linger from the
  // previous refresh.
  ToolOptionsState s;
  s.tool = parts.tools.currentTool();
  s.brushes = parts.tools.brushes();
  s.customBrushes = parts.tools.customBrushes();
  s.inks = parts.tools.inks();
  s.gradient = parts.tools.gradientOpts();
  s.pixelPerfect = parts.tools.pixelPerfect();
  s.moveScope = parts.tools.moveScope();
  s.fillSampleAllLayers = parts.tools.fillSampleAllLayers();
  s.wandContiguous = parts.tools.wandContiguous();
  s.wandSampleAllLayers = parts.tools.wandSampleAllLayers();
  s.selectionMode = parts.selection.selectionMode();
  if (parts.tools.symmetry()) s.mirrors = parts.tools.symmetry()->mirrors;
  s.tile = parts.tools.tile();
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
    // A listed font that getFont does not return still gets an entry, with a line height of 8.
    s.fonts.push_back({f.id, f.name, font ? font->lineHeight : 8});
  }
  s.textMissing = missingGlyphs(draft.text, draft.font);
  s.foregroundAlpha = QColor(QString::fromStdString(parts.tools.currentColor())).alpha();
  if (const auto& rampId = parts.tools.activeRampId()) {
    for (const RampRow& ramp : parts.views.view()->ramps) {
      if (ramp.id != *rampId) continue;
      // An empty ramp is passed over because front and back need at least one colour. A ramp of a
      // single colour shows it at both ends.
      if (ramp.colors.empty()) continue;
      s.ramp = RampChips{ramp.name, ramp.colors.front(), ramp.colors.back()};
    }
  }
  // The bar gets the finished state in one call, so it is not handed a half-filled one.
  options_->setState(s);
}

}  // namespace zek
