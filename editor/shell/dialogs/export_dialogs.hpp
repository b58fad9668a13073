#pragma once
// The export dialogs that choose options: PNG sequence, sprite sheet, autotile sheet and
// slices. Each reads a copy of the export document taken when it opens, shows what the
// export will make as the choices change, and answers its options; none waits.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "shell/dialogs/export_dialog_rules.hpp"
#include "ui/widgets/confirm_dialog.hpp"

namespace zek {

namespace strings {
class StringTable;
}

struct SequenceChoices {
  std::string format = "png";  // or "gif"
  std::optional<EntityId> tagId;
  int scale = 1;
};

struct ExportDialogInputs {
  std::shared_ptr<const Document> doc;  // the export document
  std::string baseName;
  EntityId activeFrameId;
};

// Controls by object name: "format", "range", "scale" rows, the "result" line, "export".
Modal* openSequenceExportDialog(QWidget* window, const strings::StringTable& strings,
                                const ExportDialogInputs& inputs,
                                std::function<void(SequenceChoices)> run,
                                std::function<void()> close);
// "range", "merge", "layout", "wrap", "columns", "maxWidth", "spacing", "scale", "json",
// "result", "gridBroken", "export".
Modal* openSpriteSheetDialog(QWidget* window, const strings::StringTable& strings,
                             const ExportDialogInputs& inputs, std::function<void(SheetPlan)> run,
                             std::function<void()> close);
// "source", "slice", "spacing", "scale", "dest", "result", "error", "preview", "export".
Modal* openAutotileExportDialog(QWidget* window, const strings::StringTable& strings,
                                const ExportDialogInputs& inputs,
                                std::function<void(AutotileChoices)> run,
                                std::function<void()> close);

struct SliceExportInputs {
  std::vector<std::string> skipped;
  std::optional<std::string> collision;
  int fileCount = 0;
  int scale = 1;
};
// The scale buttons "1x" … "8x" report a new scale; "choose" runs the export.
ConfirmDialog* openSliceExportDialog(QWidget* window, const strings::StringTable& strings,
                                     const SliceExportInputs& inputs,
                                     std::function<void(int)> setScale,
                                     std::function<void()> choose, std::function<void()> close);

}  // namespace zek
