/*
 * Binds the slice and saved-selection op names to their parameter names and handlers. The rows are
 * marked kInPlace, matching handlers that call changingInPlace and edit the document's lists
 * directly instead of applying a command.
 */
#include "ops/op_rows.hpp"
#include "ops/slice/slice_ops.hpp"

// The slice and saved-selection ops.

namespace zek {

std::vector<OpSpec> sliceOpRows() {
  using G = OpGroup;
  return {
      {79, "addSlice", G::Document, {"name", "x", "y", "w", "h", "export"}, kInPlace, &addSliceOp},
      {80,
       "setSlice",
       G::Document,
       {"sliceId", "name", "x", "y", "w", "h", "export"},
       kInPlace,
       &setSliceOp},
      {81, "deleteSlice", G::Document, {"sliceId"}, kInPlace, &deleteSliceOp},
      {82, "saveSelection", G::Document, {"name", "mask"}, kInPlace, &saveSelectionOp},
      {83, "renameSelection", G::Document, {"selectionId", "name"}, kInPlace, &renameSelectionOp},
      {84, "deleteSelection", G::Document, {"selectionId"}, kInPlace, &deleteSelectionOp},
  };
}

}  // namespace zek
