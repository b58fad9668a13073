// The document's descriptive metadata and its tile mode, changed in place.
#include <algorithm>

#include "core/model/meta.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/wrap.hpp"
#include "ops/document/document_ops.hpp"
#include "ops/op_args.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

template <class List>
bool listed(const List& list, const Json* value) {
  // A value that is not a text counts as not listed, so callers refuse it with the same message as
  // an unknown word.
  const std::string* text = asText(value);
  return text && std::find(list.begin(), list.end(), *text) != list.end();
}

// A text field of the metadata: null removes it, a value from the list sets it.
template <class List>
std::optional<std::string> setListed(std::optional<std::string>& field, const Json* value,
                                     const List& list, OpMessage invalid) {
  // An absent member leaves the field alone, which differs from null. An empty return means
  // success in both cases; a text is the refusal.
  if (!value) return std::nullopt;
  if (value->is_null()) {
    field.reset();
  } else if (listed(list, value)) {
    field = value->get<std::string>();
  } else {
    return opMessage(invalid, {shownJson(value)});
  }
  return std::nullopt;
}

}  // namespace

OpResult setDocMetaOp(OpEditor& editor, const Op& op) {
  // Called ahead of the checks, so it also runs for an op that is then refused.
  editor.changingInPlace(DocumentPart::Meta);
  const OpArgs args(op);
  const Json* meta = asRecord(args.get("meta"));
  if (!meta) return opFailure(opRefusal(M::MetaNeedsObject));
  for (auto it = meta->begin(); it != meta->end(); ++it) {
    if (it.key() != "perspective" && it.key() != "baseSize" && it.key() != "role") {
      return opFailure(opRefusal(M::MetaUnknownField, {it.key()}));
    }
  }
  // The fields are changed in a copy that is stored at the very end, so the op applies as a whole:
  // a valid perspective beside an invalid role changes nothing.
  DocumentMeta next = editor.doc().meta;
  if (auto message = setListed(next.perspective, member(meta, "perspective"), docPerspectives,
                               M::MetaPerspective)) {
    return opFailure(*message);
  }
  if (auto message = setListed(next.role, member(meta, "role"), docRoles, M::MetaRole)) {
    return opFailure(*message);
  }
  if (const Json* size = member(meta, "baseSize")) {
    if (size->is_null()) {
      next.baseSize.reset();
    } else if (auto n = jsonIntegerIn(size, kMinBaseSize, kMaxBaseSize)) {
      next.baseSize = static_cast<double>(*n);
    } else {
      return opFailure(opRefusal(M::MetaBaseSize, {shownJson(size)}));
    }
  }
  editor.doc().meta = next;
  return opSuccess(0);
}

OpResult setTileModeOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Tile);
  const OpArgs args(op);
  const Json* tile = args.get("tile");
  // Here a missing value does the same as null and clears the tile mode, unlike a missing metadata
  // field, which is kept.
  if (!tile || tile->is_null()) {
    editor.doc().tile.reset();
  } else if (listed(tileModes, tile)) {
    editor.doc().tile = tile->get<std::string>();
  } else {
    return opFailure(opRefusal(M::TileModeInvalid, {shownJson(tile)}));
  }
  return opSuccess(0);
}

}  // namespace zek
