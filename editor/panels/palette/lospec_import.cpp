/*
 * Turns the typed text into a slug, downloads that palette, parses it and merges its colours
 * through the palette actions, then hands `done` either a title or an error text. A stage that
 * fails reports and stops, so nothing is merged from a bad answer. Text that gives no slug is
 * reported before the call returns.
 */
#include "panels/palette/lospec_import.hpp"

#include "controller/actions/palette_actions.hpp"
#include "core/util/json.hpp"
#include "formats/palette/lospec_slug.hpp"
#include "formats/palette/palette_text.hpp"
#include "ui/strings/error_localizer.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

void importFromLospec(const std::string& text, const LospecFetch& fetch, PaletteActions& actions,
                      const strings::StringTable& strings,
                      std::function<void(PaletteImportOutcome)> done) {
  auto slug = parseLospecSlug(text);
  if (!slug) {
    done({std::nullopt, strings.text("palette.lospecBadUrl")});
    return;
  }
  const std::string name = *slug;
  // `actions` and `strings` are held by reference, so both must outlive the download; `name` and
  // `done` are copied because this call may have returned by then.
  fetch(name, [&actions, &strings, name, done](Result<std::string> body) {
    if (!body.ok()) {
      const std::string& message = body.error();
      done({std::nullopt, message.find("not_found") != std::string::npos
                              ? strings.format("palette.lospecNotFound", {name})
                              : strings.format("palette.lospecFetchFailed", {message})});
      return;
    }
    ParsedPalette parsed = parseLospecPalette(*body);
    if (!parsed.ok) {
      done({std::nullopt, parsed.error});
      return;
    }
    // One null per colour, so the names run parallel to the colours and name none of them.
    Json names = Json::array();
    for (std::size_t i = 0; i < parsed.colors.size(); ++i) names.push_back(nullptr);
    if (auto refused = actions.importPalette(parsed.colors, names)) {
      done({std::nullopt, strings::localizeOpError(*refused, strings)});
      return;
    }
    done({parsed.title.value_or(name), std::nullopt});
  });
}

}  // namespace zek
