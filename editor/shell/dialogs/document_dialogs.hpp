#pragma once
// The dialogs that change or create a document's frame: canvas size, document settings, the
// autotile template and the terrain layer. Each closes itself only through its owner's
// `close`, called on Cancel, Escape and a click on the backdrop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "shell/dialogs/document_dialog_rules.hpp"
#include "ui/widgets/confirm_dialog.hpp"

class QLineEdit;

namespace zek {

namespace strings {
class StringTable;
}

// Fields are found by object name: "canvasWidth", "canvasHeight".
ConfirmDialog* openCanvasSizeDialog(QWidget* window, const strings::StringTable& strings,
                                    PixelSize current, std::function<void(PixelSize)> apply,
                                    std::function<void()> close);

// Answers the new meta on Apply. Controls: the "perspective" and "role" choice rows, the
// "baseSize" field, the "apply" button.
Modal* openDocumentSettingsDialog(QWidget* window, const strings::StringTable& strings,
                                  const DocumentMeta& meta, std::function<void(DocumentMeta)> apply,
                                  std::function<void()> close);

// Answers the tile on Create; the stepper is "tile".
ConfirmDialog* openAutotileTemplateDialog(QWidget* window, const strings::StringTable& strings,
                                          std::function<void(int)> create,
                                          std::function<void()> close);

struct TerrainDialogInputs {
  const Document& doc;
  EntityId activeLayerId;
  EntityId activeFrameId;
};
struct TerrainRequest {
  TerrainSettings terrain;
  std::optional<PixelSize> canvas;
};
// Controls: the "tile" stepper, the "baseLayer" list, the "posX" and "posY" fields, the
// "canvasW" and "canvasH" fields, the "create" button; alerts "offCanvas" and "emptyBase".
Modal* openTerrainLayerDialog(QWidget* window, const strings::StringTable& strings,
                              const TerrainDialogInputs& inputs,
                              std::function<void(TerrainRequest)> create,
                              std::function<void()> close);

}  // namespace zek
