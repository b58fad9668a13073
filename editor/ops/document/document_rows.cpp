#include "ops/op_rows.hpp"

// The document ops: meta, tile mode and the canvas size.
// An op without a handler answers that it is not available in this build yet.

namespace zek {

std::vector<OpSpec> documentOpRows() {
  using G = OpGroup;
  return {
      {85, "setDocMeta", G::Document, {"meta"}, kInPlace},
      {86, "setTileMode", G::Document, {"tile"}, kInPlace},
      {87, "resizeCanvas", G::Document, {"width", "height", "offsetX", "offsetY"}, kRecorded},
      {88, "scaleDocument", G::Document, {"factor"}, kRecorded},
  };
}

}  // namespace zek
