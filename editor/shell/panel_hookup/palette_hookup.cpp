/*
 * Answers the palette panel's requests from the shell's parts and builds the panel together with
 * this helper. Key and wording questions are answered at once, while the three imports answer
 * later through done. Each import's callback holds a guarded pointer to the helper, which the
 * panel owns, and drops the answer when the helper is gone. The caller must therefore not count on
 * done being called.
 */
#include "shell/panel_hookup/palette_hookup.hpp"

#include <QPointer>

#include "file_service/file_actions.hpp"
#include "panels/palette/lospec_import.hpp"
#include "panels/palette/palette_panel.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/app/native_host.hpp"
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/keymap/live_keymap.hpp"
#include "ui/strings/error_localizer.hpp"

namespace zek {

std::string PaletteHookup::shortcutText(KeymapCommand command) const {
  return p_.keymap.keymap()->display(command);
}
bool PaletteHookup::keyMatches(const KeyEvent& event, KeymapCommand command) const {
  return p_.keymap.keymap()->matches(event, command);
}
std::string PaletteHookup::localize(const Failure& refusal) const {
  return strings::localizeOpError(refusal, p_.strings);
}

void PaletteHookup::importLospec(const std::string& text,
                                 std::function<void(PaletteImportOutcome)> done) {
  NativeHost& host = p_.host;
  // Captures the host and not this, so the host must outlive the request. An error is passed on,
  // and a body that is not a JSON string becomes a failure, so the importer receives either text
  // or an error.
  const LospecFetch fetch = [&host](const std::string& slug,
                                    std::function<void(Result<std::string>)> answer) {
    host.invoke("fetch_lospec_palette", {{"slug", slug}}, [answer](Result<nlohmann::json> body) {
      if (!body.ok()) return answer(fail(body.error()));
      if (!body->is_string()) return answer(fail("unexpected answer"));
      answer(body->get<std::string>());
    });
  };
  importFromLospec(text, fetch, p_.palette, p_.strings,
                   [self = QPointer<PaletteHookup>(this), done](PaletteImportOutcome outcome) {
                     if (self) done(std::move(outcome));
                   });
}

void PaletteHookup::importFile(std::function<void(std::optional<PaletteImportOutcome>)> done) {
  p_.flows.importPaletteFile(
      [self = QPointer<PaletteHookup>(this), done](std::optional<PaletteImportAnswer> answer) {
        if (!self) return;
        // None stays none, so the panel can tell it from an outcome that carries an error.
        if (!answer) return done(std::nullopt);
        done(PaletteImportOutcome{answer->title, answer->error});
      });
}

void PaletteHookup::pickImage(std::function<void(std::optional<PickedPicture>)> done) {
  p_.files.pickImageRgba([self = QPointer<PaletteHookup>(this), done](FileOutcome<NamedImage> out) {
    if (!self) return;
    if (!out.value) return done(std::nullopt);
    // The pixels are moved out of the answer, which this callback owns, to spare a copy of the
    // picture.
    done(PickedPicture{out.value->name, std::move(out.value->image.rgba)});
  });
}

PalettePanel* PanelHookup::makePalettePanel() {
  auto* hookup = new PaletteHookup({.palette = p_.palette.paletteActions(),
                                    .strings = p_.strings,
                                    .keymap = p_.keymap,
                                    .files = p_.files,
                                    .flows = p_.flows,
                                    .host = p_.host});
  auto* panel = new PalettePanel(
      {.document = p_.palette, .shell = *hookup, .settings = p_.settings, .strings = p_.strings});
  // Only possible now, as the panel needs the helper to be constructed. From here the panel
  // deletes it, in the base class's destructor and so after PalettePanel's own has run.
  hookup->setParent(panel);
  return panel;
}

}  // namespace zek
