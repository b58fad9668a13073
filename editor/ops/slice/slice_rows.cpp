#include "ops/op_rows.hpp"

// The slice and saved-selection ops.
// An op without a handler answers that it is not available in this build yet.

namespace zek {

std::vector<OpSpec> sliceOpRows() {
  using G = OpGroup;
  return {
      {79, "addSlice", G::Document, {"name", "x", "y", "w", "h", "export"}, kInPlace},
      {80, "setSlice", G::Document, {"sliceId", "name", "x", "y", "w", "h", "export"}, kInPlace},
      {81, "deleteSlice", G::Document, {"sliceId"}, kInPlace},
      {82, "saveSelection", G::Document, {"name", "mask"}, kInPlace},
      {83, "renameSelection", G::Document, {"selectionId", "name"}, kInPlace},
      {84, "deleteSelection", G::Document, {"selectionId"}, kInPlace},
  };
}

}  // namespace zek
