#include "ops/apply_op.hpp"

#include "core/util/json.hpp"
#include "ops/entry_keys.hpp"
#include "ops/op_args.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_work.hpp"
#include "ops/param_kinds.hpp"

namespace zek {
namespace {

std::string opNameOf(const Op& op) {
  auto it = op.is_object() ? op.find("op") : op.end();
  if (!op.is_object() || it == op.end()) return "undefined";
  return shown(&*it);
}

// Palette appends and blank cels are the in-place changes a failing handler may leave.
struct InPlaceMarks {
  std::size_t colors, cels;
  explicit InPlaceMarks(const Document& doc)
      : colors(doc.palette.colors.size()), cels(doc.cels.size()) {}
  bool differ(const Document& doc) const {
    return colors != doc.palette.colors.size() || cels != doc.cels.size();
  }
};

// The checks every op passes before its handler runs: its name, the parameters it accepts and
// needs, their kinds and the keys of its list entries.
std::optional<OpResult> refusedBeforeRunning(const Op& op, const OpSpec* spec) {
  if (!spec) return opFailure(opRefusal(OpMessage::UnknownOp, {opNameOf(op)}));
  if (auto message = checkOpParams(*spec, op)) return opFailure(*message);
  if (auto refused = checkParamKinds(*spec, op)) return opFailure(*refused);
  if (auto refused = checkEntryKeys(*spec, op)) return opFailure(*refused);
  if (auto refused = checkRequiredParams(*spec, op)) return opFailure(*refused);
  return std::nullopt;
}

// A checked op's handler, then the budget of its pixels, the layer limit and the revision.
OpResult runCheckedOp(OpEditor& editor, const OpSpec& spec, const Op& op) {
  const InPlaceMarks marks(editor.doc());
  OpResult result = dispatchOp(editor, spec, op);
  if (opOk(result) && editor.pastPixelBudget()) {
    result = opFailure(pixelBudgetRefusal(spec.name, *editor.pastPixelBudget()));
  } else if (opOk(result) && editor.pastLayerLimit()) {
    result = opFailure(layerLimitRefusal(spec.name, *editor.pastLayerLimit()));
  }
  if (opOk(result) || marks.differ(editor.doc())) editor.touch();
  return result;
}

OpResult failedAt(OpResult result, std::size_t index) {
  OpResult failed{
      {"ok", false}, {"error", result.value("error", std::string())}, {"failedIndex", index}};
  failed.refusalId = result.refusalId;
  failed.refusalArgs = std::move(result.refusalArgs);
  return failed;
}

}  // namespace

OpResult dispatchOp(OpEditor& editor, const OpSpec& spec, const Op& op) {
  return spec.handler(editor, op);
}

OpResult applyOp(OpEditor& editor, const Op& op) {
  const OpSpec* spec = opSpecOf(op);
  if (auto refused = refusedBeforeRunning(op, spec)) return std::move(*refused);
  return runCheckedOp(editor, *spec, op);
}

OpResult applyOp(DocumentEditor& editor, const Op& op) {
  EditorOps ops(editor);
  return applyOp(ops, op);
}

OpResult applyOps(DocumentEditor& editor, const std::vector<Op>& ops) {
  OpResult results = OpResult::array();
  if (ops.empty()) return OpResult{{"ok", true}, {"results", results}};
  // Every op is checked before the first one runs, so a refused entry changes nothing.
  std::vector<const OpSpec*> specs(ops.size());
  for (std::size_t i = 0; i < ops.size(); ++i) {
    specs[i] = opSpecOf(ops[i]);
    if (auto refused = refusedBeforeRunning(ops[i], specs[i])) {
      return failedAt(std::move(*refused), i);
    }
  }
  CollectingOps collector(editor.doc());
  for (std::size_t i = 0; i < ops.size(); ++i) {
    OpResult result = runCheckedOp(collector, *specs[i], ops[i]);
    if (!opOk(result)) {
      collector.journal().rollBack();
      return failedAt(std::move(result), i);
    }
    result.erase("ok");
    results.push_back(std::move(result));
  }
  std::vector<EditCommand> commands = collector.journal().takeCommands();
  if (commands.empty()) {
    editor.touch();
  } else {
    editor.pushApplied(compositeCommand(std::move(commands), "applyOps"));
  }
  return OpResult{{"ok", true}, {"results", std::move(results)}};
}

OpResult applyOps(DocumentEditor& editor, const Json& ops) {
  if (!ops.is_array()) return opFailure("ops must be an array of op objects");
  return applyOps(editor, std::vector<Op>(ops.begin(), ops.end()));
}

}  // namespace zek
