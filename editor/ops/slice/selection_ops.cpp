// Saved selections: named masks that other ops use as mask {saved}, changed in place.
#include "core/util/ids.hpp"
#include "ops/op_support.hpp"
#include "ops/slice/slice_ops.hpp"

namespace zek {
namespace {

using M = OpMessage;

Result<std::string> checkSelectionName(const Document& doc, const Json* value,
                                       const std::string& ownId = {}) {
  // Save leaves ownId empty while rename passes the record's own id, so that a selection is not
  // counted as a duplicate of itself.
  return checkRecordName(doc.selections, value, {M::SelectionNameEmpty, M::SelectionNameDuplicate},
                         ownId);
}

OpResult unknownSelection(const OpArgs& args) {
  return opFailure(opRefusal(M::UnknownSelection, {shown(args.get("selectionId"))}));
}

}  // namespace

OpResult saveSelectionOp(OpEditor& editor, const Op& op) {
  // Declared ahead of the checks, so it is already in force on the paths that return a refusal.
  editor.changingInPlace(DocumentPart::Selections);
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto name = checkSelectionName(doc, args.get("name"));
  if (!name) return opFailure(name.failure());
  const Json* spec = args.get("mask");
  // A missing mask is resolved as an empty object, leaving resolveMask to decide what that
  // selects.
  auto mask = resolveMask(spec ? *spec : Json::object(), doc.width, doc.height, &doc);
  if (!mask) return opFailure(mask.failure());
  // Selected pixels are marked with the value 1, so a mask without a single 1 is refused before an
  // id is made or the list is touched.
  if (std::find(mask->begin(), mask->end(), 1) == mask->end()) {
    return opFailure(opRefusal(M::SelectionEmpty));
  }
  // The mask is moved into the record, but the record is copied into the list, which keeps
  // saved.id readable for the answer.
  SavedSelection saved{newId("sel"), *name, std::move(*mask)};
  doc.selections.push_back(saved);
  return opSuccessWith(0, "selectionId", saved.id);
}

OpResult renameSelectionOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Selections);
  const OpArgs args(op);
  Document& doc = editor.doc();
  SavedSelection* saved = recordById(doc.selections, args.get("selectionId"));
  if (!saved) return unknownSelection(args);
  auto name = checkSelectionName(doc, args.get("name"), saved->id);
  if (!name) return opFailure(name.failure());
  saved->name = *name;
  return opSuccessWith(0, "selectionId", saved->id);
}

OpResult deleteSelectionOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Selections);
  const OpArgs args(op);
  Document& doc = editor.doc();
  const SavedSelection* saved = recordById(doc.selections, args.get("selectionId"));
  if (!saved) return unknownSelection(args);
  // The id is copied because saved points into the vector that erase_if shifts; comparing against
  // saved->id during the removal would read an element that may already have been overwritten.
  const std::string id = saved->id;
  std::erase_if(doc.selections, [&](const SavedSelection& s) { return s.id == id; });
  return opSuccess(0);
}

}  // namespace zek
