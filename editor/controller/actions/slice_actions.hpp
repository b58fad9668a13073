#pragma once
// The slice list's, the selection menu's and the export dialogs' actions: slices, saved
// selections and the exports' pictures; one part of the editor controller, reached as
// `sliceActions()`, holding the slice chosen. And the records the export members answer.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controller/actions/action_host.hpp"
#include "core/color/export_names.hpp"
#include "core/export/slice_export.hpp"
#include "core/model/document.hpp"
#include "core/selection/combine.hpp"
#include "core/util/json.hpp"

namespace zek {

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

class SliceActions {
 public:
  explicit SliceActions(ActionHost& host) : host_(host) {}
  SliceActions(const SliceActions&) = delete;
  SliceActions& operator=(const SliceActions&) = delete;

  // The slice chosen in the slice list and on the canvas.
  const std::optional<EntityId>& selectedSliceId() const { return selectedSliceId_; }
  void setSelectedSliceId(std::optional<EntityId> id) { selectedSliceId_ = std::move(id); }

  // Slices and saved selections change in place (actions/slice_actions.cpp).
  // "slice-<n>"; the new slice becomes the selected one.
  std::optional<EntityId> addSlice(const SliceRect& rect);
  // The smallest rectangle holding the live selection (not clipped to the canvas).
  std::optional<SliceRect> selectionBounds() const;
  std::optional<EntityId> addSliceFromSelection();
  // A patch of name, x, y, w, h and export.
  std::optional<std::string> updateSlice(const EntityId& sliceId, const Json& patch);
  void deleteSlice(const EntityId& sliceId);
  // The live selection on the canvas under the trimmed name ("selection-<n>" when blank).
  std::optional<EntityId> saveSelection(const std::optional<std::string>& name = std::nullopt);
  // The saved mask combined into the live selection; nothing for a mask of another size.
  void loadSelection(const EntityId& selectionId, SelectionMode mode = SelectionMode::New);
  std::optional<std::string> renameSavedSelection(const EntityId& selectionId,
                                                  const std::string& name);
  void deleteSavedSelection(const EntityId& selectionId);

  // The exports' pictures (actions/export_actions.cpp), all of the active frame.
  // The document as the active variant shows it (cel buffers shared with the attached one);
  // read it inside the controller's readSettled for the pixels a lifted move took off.
  Document exportDoc() const;
  VariantPictures exportVariantPixels(const std::string& title) const;
  SlicePictures exportSlicePixels(int scale = 1) const;
  // The slice's picture whatever its export flag; none off the canvas or for an unknown id.
  std::optional<ExportPicture> exportOneSlicePixels(const EntityId& sliceId, int scale = 1) const;

 private:
  // Runs `read` with a lifted move's pixels in their places.
  template <class Read>
  void settled(Read&& read) const {
    host_.selectionAndMove().readSettled(host_.attached().doc(), std::forward<Read>(read));
  }

  ActionHost& host_;
  std::optional<EntityId> selectedSliceId_;
};

}  // namespace zek
