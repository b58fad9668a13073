#include "ops/document/document_ops.hpp"
#include "ops/op_rows.hpp"

// The document ops: meta, tile mode and the canvas size.

namespace zek {

std::vector<OpSpec> documentOpRows() {
  using G = OpGroup;
  return {
      {85, "setDocMeta", G::Document, {"meta"}, kInPlace, &setDocMetaOp},
      {86, "setTileMode", G::Document, {"tile"}, kInPlace, &setTileModeOp},
      {87,
       "resizeCanvas",
       G::Document,
       {"width", "height", "offsetX", "offsetY"},
       kRecorded,
       &resizeCanvasOp},
      {88, "scaleDocument", G::Document, {"factor"}, kRecorded, &scaleDocumentOp},
  };
}

}  // namespace zek
