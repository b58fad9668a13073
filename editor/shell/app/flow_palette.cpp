// A palette file coming in for the palette panel: picked in the open dialog, read by the
// .hex or .gpl reader and imported as one step; the panel shows the answer. The panel's
// import button and every other entry come through here.
#include "controller/actions/palette_actions.hpp"
#include "core/util/json.hpp"
#include "formats/palette/palette_text.hpp"
#include "shell/app/dialog_flows.hpp"
#include "ui/strings/error_localizer.hpp"

namespace zek {

void DialogFlows::importPaletteFile(std::function<void(std::optional<PaletteImportAnswer>)> done) {
  parts_.files.openPaletteFile([this, alive = alive_, done](FileOutcome<PaletteFile> picked) {
    if (!*alive) return;
    // A cancelled dialog answers nothing; a file that cannot be read says why (the file
    // service has logged it too).
    if (picked.isFailed()) return done(PaletteImportAnswer{std::nullopt, picked.error});
    if (!picked.isDone()) return done(std::nullopt);
    const PaletteFile& file = *picked.value;
    const ParsedPalette parsed = parsePaletteFile(file.filename, file.text);
    if (!parsed.ok) return done(PaletteImportAnswer{std::nullopt, parsed.error});
    Json names = Json::array();
    for (const auto& name : parsed.names) names.push_back(name ? Json(*name) : nullptr);
    if (auto refused = parts_.palette.importPalette(parsed.colors, names))
      return done(
          PaletteImportAnswer{std::nullopt, strings::localizeOpError(*refused, parts_.strings)});
    const bool titled = parsed.title && !parsed.title->empty();
    done(PaletteImportAnswer{titled ? *parsed.title : pathFileName(file.filename), std::nullopt});
  });
}

}  // namespace zek
