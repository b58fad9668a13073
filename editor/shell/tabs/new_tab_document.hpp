#pragma once
#include <memory>
#include <string_view>

#include "core/history/document_editor.hpp"

namespace zek {

class SettingsStore;

// A blank document of that size whose palette holds the built-in palette's colours in order
// ("none" or an unknown id: the transparent slot alone).
Document newTabDocument(int width, int height, std::string_view paletteId);
// The same from the settings doc.newWidth, doc.newHeight and doc.newPalette as they are now.
std::unique_ptr<DocumentEditor> newTabEditor(const SettingsStore& settings);

}  // namespace zek
