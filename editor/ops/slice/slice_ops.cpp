// Named slices of the canvas, changed in place.
#include "ops/slice/slice_ops.hpp"
#include "core/util/ids.hpp"
#include "core/util/message_values.hpp"

namespace zek {
namespace {

using M = OpMessage;

Result<std::string> checkSliceName(const Document& doc, const Json* value,
                                   const std::string& ownId = {}) {
  return checkRecordName(doc.slices, value, {M::SliceNameEmpty, M::SliceNameDuplicate}, ownId);
}

// The given members of x, y, w, h laid over the slice, then checked: integers (a missing one,
// when all are required, as undefined), size >= 1.
Result<Slice> withRect(const OpArgs& args, Slice slice, bool required) {
  // keys and fields run in parallel, and fields points into the by-value copy of slice, so a
  // refusal halfway leaves the caller's slice as it was.
  constexpr const char* keys[] = {"x", "y", "w", "h"};
  int* fields[] = {&slice.x, &slice.y, &slice.w, &slice.h};
  for (int k = 0; k < 4; ++k) {
    const Json* given = args.get(keys[k]);
    // setSlice skips an absent member and keeps the old number; addSlice lets it through to asInt,
    // where it is refused.
    if (!given && !required) continue;
    auto value = asInt(given);
    if (!value) return fail(opRefusal(M::SliceCoordinate, {keys[k], shown(given)}));
    *fields[k] = *value;
  }
  // The size is tested after the overlay, so inherited numbers count too: giving w = 0 to a 10 by
  // 5 slice is refused as 0 by 5. The position is not compared with the canvas here.
  if (slice.w < 1 || slice.h < 1) {
    return fail(opRefusal(M::SliceSize, {std::to_string(slice.w), std::to_string(slice.h)}));
  }
  return slice;
}

Result<Slice> withExport(const OpArgs& args, Slice slice) {
  // Without the argument the flag the slice came with stays: the stored one for setSlice, the
  // type's default for addSlice.
  if (const Json* given = args.get("export")) {
    if (!given->is_boolean()) return fail(opRefusal(M::ExportBoolean, {valueTypeName(given)}));
    slice.exported = given->get<bool>();
  }
  return slice;
}

}  // namespace

OpResult addSliceOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Slices);
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto name = checkSliceName(doc, args.get("name"));
  if (!name) return opFailure(name.failure());
  auto slice = withRect(args, Slice{newId("slice"), *name}, true);
  if (!slice) return opFailure(slice.failure());
  auto exported = withExport(args, *slice);
  if (!exported) return opFailure(exported.failure());
  // The list grows after name, rectangle and export flag have all passed, so a refused op adds no
  // slice.
  doc.slices.push_back(*exported);
  return opSuccessWith(0, "sliceId", exported->id);
}

OpResult setSliceOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Slices);
  const OpArgs args(op);
  Document& doc = editor.doc();
  Slice* slice = recordById(doc.slices, args.get("sliceId"));
  if (!slice) return opFailure(opRefusal(M::UnknownSlice, {shown(args.get("sliceId"))}));
  // Changes gather in a copy that replaces the stored slice in one assignment at the end. A valid
  // new name followed by a bad export value therefore changes neither.
  Slice next = *slice;
  if (const Json* given = args.get("name")) {
    // The slice's own id goes along so that giving it its present name again is not a duplicate.
    auto name = checkSliceName(doc, given, slice->id);
    if (!name) return opFailure(name.failure());
    next.name = *name;
  }
  auto rect = withRect(args, next, false);
  if (!rect) return opFailure(rect.failure());
  auto exported = withExport(args, *rect);
  if (!exported) return opFailure(exported.failure());
  *slice = *exported;
  return opSuccessWith(0, "sliceId", slice->id);
}

OpResult deleteSliceOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Slices);
  const OpArgs args(op);
  Document& doc = editor.doc();
  const Slice* slice = recordById(doc.slices, args.get("sliceId"));
  if (!slice) return opFailure(opRefusal(M::UnknownSlice, {shown(args.get("sliceId"))}));
  // A copy of the id, since slice points into the vector whose elements erase_if moves while it
  // compares.
  const std::string id = slice->id;
  std::erase_if(doc.slices, [&](const Slice& s) { return s.id == id; });
  return opSuccess(0);
}

}  // namespace zek
