#pragma once
// The slice actions' own state (the slice chosen in the slice list and on the canvas), and
// the records the export members answer.
#include <optional>
#include <string>
#include <vector>

#include "core/color/export_names.hpp"
#include "core/export/slice_export.hpp"
#include "core/model/document.hpp"

namespace zek {

class SliceActions {
 public:
  const std::optional<EntityId>& selectedSliceId() const { return selectedSliceId_; }
  void setSelectedSliceId(std::optional<EntityId> id) { selectedSliceId_ = std::move(id); }

 private:
  std::optional<EntityId> selectedSliceId_;
};

// A slice's rectangle, and its export flag when given.
struct SliceRect {
  int x = 0, y = 0, w = 1, h = 1;
  std::optional<bool> exported;
};

// One exported picture: its file name, the slice's or variant's name and RGBA pixels.
struct ExportPicture {
  std::string filename;
  std::string name;
  int width = 0;
  int height = 0;
  Bytes rgba;
};

// One picture per palette variant (and the base colours); no files on a name collision.
struct VariantPictures {
  std::vector<VariantExportName> items;
  std::optional<std::string> collision;
  std::vector<ExportPicture> files;
};

// One picture per exported slice; off-canvas slices are skipped, no files on a collision.
struct SlicePictures {
  SliceExportPlan plan;
  std::vector<ExportPicture> files;
};

}  // namespace zek
