// Colour ramps and their colour cycles, changed in place.
#include <algorithm>

#include "core/model/meta.hpp"
#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"
#include "ops/named_records.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"
#include "ops/palette/palette_ops.hpp"
#include "ops/palette/palette_support.hpp"

namespace zek {
namespace {

using M = OpMessage;

Ramp* rampOf(Document& doc, const Json* id) {
  return recordById(doc.ramps, id);
}

OpResult unknownRamp(const OpArgs& args) {
  return opFailure(opRefusal(M::UnknownRamp, {shown(args.get("rampId"))}));
}

Result<std::string> checkRampName(const Document& doc, const Json* value,
                                  const std::string& ownId = {}) {
  return checkRecordName(doc.ramps, value, {M::RampNameEmpty, M::RampNameDuplicate}, ownId);
}

// The checked index list of a ramp.
Result<std::vector<int>> rampIndices(const Document& doc, const Json* value) {
  if (auto refusal = validateRampIndices(doc, value)) return *refusal;
  std::vector<int> out;
  for (const auto& entry : *value) out.push_back(static_cast<int>(entry.get<double>()));
  return out;
}

}  // namespace

OpResult addRampOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Ramps);
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto name = checkRampName(doc, args.get("name"));
  if (!name) return opFailure(name.failure());
  auto indices = rampIndices(doc, args.get("indices"));
  if (!indices) return opFailure(indices.failure());
  Ramp ramp{newId("ramp"), *name, *indices, std::nullopt};
  doc.ramps.push_back(ramp);
  return opSuccessWith(0, "rampId", ramp.id);
}

OpResult setRampOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Ramps);
  const OpArgs args(op);
  Document& doc = editor.doc();
  Ramp* ramp = rampOf(doc, args.get("rampId"));
  if (!ramp) return unknownRamp(args);
  std::string name = ramp->name;
  if (const Json* given = args.get("name")) {
    auto checked = checkRampName(doc, given, ramp->id);
    if (!checked) return opFailure(checked.failure());
    name = *checked;
  }
  std::vector<int> indices = ramp->indices;
  if (const Json* given = args.get("indices")) {
    auto checked = rampIndices(doc, given);
    if (!checked) return opFailure(checked.failure());
    indices = *checked;
  }
  ramp->name = std::move(name);
  ramp->indices = std::move(indices);
  return opSuccessWith(0, "rampId", ramp->id);
}

OpResult deleteRampOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Ramps);
  const OpArgs args(op);
  Document& doc = editor.doc();
  const Ramp* ramp = rampOf(doc, args.get("rampId"));
  if (!ramp) return unknownRamp(args);
  const std::string id = ramp->id;
  std::erase_if(doc.ramps, [&](const Ramp& r) { return r.id == id; });
  return opSuccess(0);
}

OpResult setRampCycleOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Ramps);
  const OpArgs args(op);
  Ramp* ramp = rampOf(editor.doc(), args.get("rampId"));
  if (!ramp) return unknownRamp(args);
  const Json* cycle = args.get("cycle");
  if (cycle && cycle->is_null()) {
    ramp->cycle.reset();
    return opSuccessWith(0, "rampId", ramp->id);
  }
  const Json* record = asRecord(cycle);
  const Json* step = member(record, "stepMs");
  auto stepMs = jsonIntegerIn(step, minCycleStepMs, maxCycleStepMs);
  if (!stepMs) {
    return opFailure(opRefusal(M::CycleStep, {std::to_string(maxCycleStepMs), shown(step)}));
  }
  RampCycle next{static_cast<int>(*stepMs), "forward", true};
  if (const Json* direction = member(record, "direction")) {
    const std::string* text = asText(direction);
    if (!text || std::find(playbackDirections.begin(), playbackDirections.end(), *text) ==
                     playbackDirections.end()) {
      return opFailure(opRefusal(M::CycleDirection, {shown(direction)}));
    }
    next.direction = *text;
  }
  // The flag is stored as a boolean; a value of another kind is refused, not read as true.
  if (const Json* enabled = member(record, "enabled")) {
    if (!enabled->is_boolean())
      return opFailure(opRefusal(M::CycleEnabled, {valueTypeName(enabled)}));
    next.enabled = enabled->get<bool>();
  }
  ramp->cycle = next;
  return opSuccessWith(0, "rampId", ramp->id);
}

}  // namespace zek
