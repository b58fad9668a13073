#pragma once
// Running ops: one at a time (one undo step each) or as a transaction that becomes one undo
// step and restores the whole document when any op fails.
#include <vector>

#include "core/util/json.hpp"
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"
#include "ops/op_table.hpp"

namespace zek {

// Runs the op's handler without the parameter check and the revision (inside applyOp).
OpResult dispatchOp(OpEditor& editor, const OpSpec& spec, const Op& op);
OpResult applyOp(OpEditor& editor, const Op& op);
OpResult applyOp(DocumentEditor& editor, const Op& op);
// {ok: true, results} or {ok: false, error, failedIndex}.
OpResult applyOps(DocumentEditor& editor, const std::vector<Op>& ops);
// The same for a JSON list of ops.
OpResult applyOps(DocumentEditor& editor, const Json& ops);

}  // namespace zek
