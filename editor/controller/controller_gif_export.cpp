// The controller's GIF export: the document as its active palette variant shows it.
#include "controller/editor_controller.hpp"
#include "core/composite/variant_view.hpp"
#include "formats/gif/gif_export.hpp"

namespace zek {

Result<Bytes> EditorController::exportGifBytes(bool bakeCycles) const {
  GifExportOptions options;
  options.bakeCycles = bakeCycles;
  Result<Bytes> bytes = fail("");
  readSettled([&] {
    bytes =
        encodeDocumentGif(withPaletteVariant(editor().doc(), VariantSelector::active()), options);
  });
  return bytes;
}

}  // namespace zek
