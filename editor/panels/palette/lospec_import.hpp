#pragma once
// Importing a Lospec palette from what the user typed: the slug, the download, the palette's
// JSON and the merge into the document's palette (through the palette actions), with the
// texts the dialog shows.
#include <functional>
#include <string>

#include "core/util/result.hpp"
#include "panels/palette/palette_shell.hpp"

namespace zek {

class PaletteActions;
namespace strings {
class StringTable;
}

// Downloads the palette JSON of a slug; the answer may come later, on the UI thread.
using LospecFetch =
    std::function<void(const std::string& slug, std::function<void(Result<std::string>)>)>;

void importFromLospec(const std::string& text, const LospecFetch& fetch, PaletteActions& actions,
                      const strings::StringTable& strings,
                      std::function<void(PaletteImportOutcome)> done);

}  // namespace zek
