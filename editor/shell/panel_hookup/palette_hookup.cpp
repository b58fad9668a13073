// The palette panel over the controller and the shell: the user's shortcut bindings, the
// localised engine messages, the shell's palette-file import, the picture dialog of the file
// service, the Lospec download through the host and the canvas's colour-usage highlight.
#include "panels/palette/lospec_import.hpp"
#include "panels/palette/palette_panel.hpp"
#include "shell/app/app.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/strings/error_localizer.hpp"

namespace zek {

PalettePanelServices PanelHookup::paletteServices() {
  App& app = app_;
  EditorController& c = app.controller();
  // An answer that arrives after the panel went is dropped.
  auto alive = [this] { return QPointer<PalettePanel>(palette_); };
  PalettePanelServices s{.controller = c, .settings = app.settings(), .strings = app.strings()};
  s.swapHint = [this] { return shortcut_(KeymapCommand::colorSwap); };
  s.keyMatches = [&app](const KeyEvent& event, KeymapCommand command) {
    return app.keymap().matches(event, command);
  };
  s.localize = [&app](const Failure& refusal) {
    return strings::localizeOpError(refusal, app.strings());
  };
  s.importLospec = [&app, &c, alive](const std::string& text,
                                     std::function<void(PaletteImportOutcome)> done) {
    const LospecFetch fetch = [&app](const std::string& slug,
                                     std::function<void(Result<std::string>)> answer) {
      app.host().invoke("fetch_lospec_palette", {{"slug", slug}},
                        [answer](Result<nlohmann::json> body) {
                          if (!body.ok()) return answer(fail(body.error()));
                          if (!body->is_string()) return answer(fail("unexpected answer"));
                          answer(body->get<std::string>());
                        });
    };
    importFromLospec(text, fetch, c, app.strings(),
                     [panel = alive(), done](PaletteImportOutcome outcome) {
                       if (panel) done(std::move(outcome));
                     });
  };
  s.importFile = [&app, alive](std::function<void(std::optional<PaletteImportOutcome>)> done) {
    app.dialogFlows().importPaletteFile(
        [panel = alive(), done](std::optional<PaletteImportAnswer> answer) {
          if (!panel) return;
          if (!answer) return done(std::nullopt);
          done(PaletteImportOutcome{answer->title, answer->error});
        });
  };
  s.pickImage = [&app, alive](std::function<void(std::optional<PickedPicture>)> done) {
    app.files().pickImageRgba([panel = alive(), done](FileOutcome<NamedImage> out) {
      if (!panel) return;
      if (!out.value) return done(std::nullopt);
      done(PickedPicture{out.value->name, std::move(out.value->image.rgba)});
    });
  };
  s.colorUsageTargets = [&c](const std::vector<int>& indices) { c.setColorUsageIndices(indices); };
  s.colorUsageOn = [&c] { return c.colorUsageOn(); };
  s.toggleColorUsage = [&c] { c.setColorUsageOn(!c.colorUsageOn()); };
  return s;
}

}  // namespace zek
