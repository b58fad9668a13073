#include "shell/tabs/new_tab_document.hpp"

#include "core/color/palette_lookup.hpp"
#include "core/model/new_document.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/settings/settings_store.hpp"

namespace zek {

Document newTabDocument(int width, int height, std::string_view paletteId) {
  Document doc = newDocument(width, height);
  if (const auto* colors = presetColors(paletteId))
    for (const auto& color : *colors) findOrAddColor(doc.palette, parseHexColor(color));
  return doc;
}

std::unique_ptr<DocumentEditor> newTabEditor(const SettingsStore& settings) {
  const auto& palette = settings.setting("doc.newPalette");
  return std::make_unique<DocumentEditor>(newTabDocument(
      settings.setting("doc.newWidth").get<int>(), settings.setting("doc.newHeight").get<int>(),
      palette.is_string() ? palette.get<std::string>() : std::string("none")));
}

}  // namespace zek
