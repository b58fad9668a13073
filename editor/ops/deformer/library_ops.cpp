// The document's library of saved deformers, changed in place: no undo step.
#include "core/deformer/deformer_params_json.hpp"
#include "core/util/ids.hpp"
#include "ops/deformer/deformer_ops.hpp"
#include "ops/named_records.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

OpResult unknownDeformer(const OpArgs& args) {
  return opFailure(opRefusal(M::UnknownDeformer, {shown(args.get("deformerId"))}));
}

// The name parameter: absent or null is none, text is itself, anything else is refused.
Result<std::optional<std::string>> nameParam(const OpArgs& args) {
  const Json* name = args.get("name");
  if (!name || name->is_null()) return std::optional<std::string>();
  if (const std::string* text = asText(name)) return std::optional<std::string>(*text);
  return fail(opRefusal(M::BadParams, {"name", args.opName(), "text"}));
}

// A non-empty given name, else the fallback.
std::string nameOr(const std::optional<std::string>& given, std::string fallback) {
  // Empty text counts as no name, so saving and duplicating with "" also get the fallback.
  return given && !given->empty() ? *given : std::move(fallback);
}

OpResult added(OpEditor& editor, std::string name, DeformerParams params) {
  // The editor is told before the list changes, here as in the delete and rename handlers. Callers
  // get this far only after their checks, so a refused op announces no change.
  editor.changingInPlace(DocumentPart::Deformers);
  Deformer deformer{newId("deformer"), std::move(name), std::move(params)};
  editor.doc().deformers.push_back(std::move(deformer));
  // The id is read back from the list because the local record has been moved from.
  return opSuccessWith(0, "deformerId", editor.doc().deformers.back().id);
}

}  // namespace

OpResult saveDeformerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  auto params = deformerParamsFromJson(args.get("params"));
  if (!params) return opFailure(params.failure());
  auto name = nameParam(args);
  if (!name) return opFailure(name.failure());
  // With 2 saved deformers the fallback name is "Deformer 3". It comes from the count, so after a
  // deletion a name can occur twice; records are looked up by id, not by name.
  const std::size_t n = editor.doc().deformers.size() + 1;
  return added(editor, nameOr(*name, "Deformer " + std::to_string(n)), std::move(*params));
}

OpResult deleteDeformerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  auto& list = editor.doc().deformers;
  const Deformer* deformer = recordById(list, args.get("deformerId"));
  if (!deformer) return unknownDeformer(args);
  editor.changingInPlace(DocumentPart::Deformers);
  // recordById gives a pointer into the vector, and its distance from data() is the index to
  // erase. This holds only while nothing is added or removed in between.
  list.erase(list.begin() + (deformer - list.data()));
  return opSuccess(0);
}

OpResult renameDeformerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Deformer* deformer = recordById(editor.doc().deformers, args.get("deformerId"));
  if (!deformer) return unknownDeformer(args);
  const std::string* name = asText(args.get("name"));
  // Unlike saving and duplicating, renaming has no fallback, so a name that is not text is
  // refused.
  if (!name) return opFailure(opRefusal(M::BadParams, {"name", args.opName(), "text"}));
  editor.changingInPlace(DocumentPart::Deformers);
  deformer->name = *name;
  return opSuccess(0);
}

OpResult duplicateDeformerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Deformer* source = recordById(editor.doc().deformers, args.get("deformerId"));
  if (!source) return unknownDeformer(args);
  auto name = nameParam(args);
  if (!name) return opFailure(name.failure());
  // `source` points into the very list that added() appends to. Name and parameters are passed by
  // value, so both copies exist before push_back can move the records.
  return added(editor, nameOr(*name, source->name + " copy"), source->params);
}

}  // namespace zek
