#include "shell/tabs/tab_editors.hpp"

#include "core/color/palette_lookup.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {
namespace {

Bytes& onlyCel(Document& doc) {
  return *ensureCel(doc, doc.layers[0].id, doc.frames[0].id).pixels;
}

}  // namespace

Result<std::unique_ptr<DocumentEditor>> editorFromFileJson(const Json& file,
                                                           const ImageTexts& aside) {
  auto doc = readDocumentFile(file, aside);
  if (!doc) return doc.failure();
  return std::make_unique<DocumentEditor>(std::move(doc).value());
}

std::unique_ptr<DocumentEditor> editorFromDocument(Document doc) {
  return std::make_unique<DocumentEditor>(std::move(doc));
}

std::unique_ptr<DocumentEditor> editorFromIndexedPixels(const Bytes& indices, int width, int height,
                                                        const Palette& palette) {
  if (width <= 0 || height <= 0 || indices.size() != static_cast<std::size_t>(width) * height)
    return nullptr;
  for (auto index : indices)
    if (index >= palette.colors.size()) return nullptr;
  Document doc = newDocument(width, height);
  doc.palette = clonePalette(palette);
  onlyCel(doc) = indices;
  return editorFromDocument(std::move(doc));
}

std::unique_ptr<DocumentEditor> editorFromRgba(const std::vector<std::vector<std::string>>& rows,
                                               int width, int height) {
  Document doc = newDocument(width, height);
  Bytes& pixels = onlyCel(doc);
  for (int y = 0; y < height && y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < width && x < static_cast<int>(rows[y].size()); ++x) {
      const std::string& text = rows[y][x];
      const ColorValue value = text.empty() ? 0 : parseHexColor(text);
      if (value == 0) continue;
      int index = findOrAddColor(doc.palette, value);
      if (index < 0) index = nearestColorIndex(doc.palette, value);
      pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(index);
    }
  }
  return editorFromDocument(std::move(doc));
}

}  // namespace zek
