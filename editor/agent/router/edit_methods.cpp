// The methods that change a document: one op, one transaction, undo and redo. Each records
// the agents' touch revision before it runs, and keeps it even when the request then fails.
#include <algorithm>

#include "agent/router/agent_messages.hpp"
#include "agent/router/agent_router.hpp"
#include "agent/router/agent_target.hpp"
#include "agent/router/op_prep.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_release.hpp"
#include "ops/apply_op.hpp"
#include "ops/op_work.hpp"
#include "ops/pixel/stroke_spans.hpp"

namespace zek {
namespace {

// An op that changes the canvas size. A lifted move is folded back first: the controller
// drops it with everything else held at old positions, and its pixels would be lost.
bool isResize(const Json& op) {
  const Json* name = jsonMember(op, "op");
  return isJsonText(name, "resizeCanvas") || isJsonText(name, "scaleDocument");
}

// The agent has its answer before the window builds its view of the change: the edit is
// whole and recorded by then, and the window's next request, on the same UI thread, is served
// after the view is built, so the agent's client works while the window redraws.
void answerThenRefresh(AgentContext& c, const AgentDone& done, AgentOutcome outcome) {
  done(std::move(outcome));
  c.afterChange();
}

// The member moved out of `params`; null when absent.
Json takeMember(Json& params, const char* key) {
  if (!params.is_object()) return Json();
  auto it = params.find(key);
  return it == params.end() ? Json() : std::move(*it);
}

// Frees a request's ops part by part when the method returns, however it returns: a long
// list inside one (a mask's points) costs nothing more to free than to hold (releaseJson).
struct ReleasedOps {
  Json* one = nullptr;
  std::vector<Op>* many = nullptr;
  ~ReleasedOps() {
    if (one) releaseJson(*one);
    if (many) {
      for (Op& op : *many) releaseJson(op);
    }
  }
};

// The active document's live previews (a colour being dragged) stay out of the step.
void edit(AgentContext& c, bool active, const std::function<void()>& run) {
  if (active) return c.besidePreviews(run);
  run();
}

}  // namespace

void AgentRouter::applyOp(AgentContext& c, Json& params, AgentDone done) {
  auto target = resolveAgentTarget(c, params);
  if (!target) return done(fail(target.error()));
  Json given = takeMember(params, "op");
  if (!target->active) {
    if (auto refusal = rejectBackgroundSelectionMask(given)) return done(fail(*refusal));
  } else if (isResize(given)) {
    c.foldMoveSession();
  }
  touched_.markAgentTouched(*target->editor);
  auto prepared = prepareAgentOp(std::move(given), c);
  if (!prepared) return done(fail(prepared.error()));
  const ReleasedOps released{&*prepared};
  if (prepared->is_null()) return done(fail(agentMessage(AgentMessage::NoOpResult)));
  OpResult result;
  edit(c, target->active, [&] { result = zek::applyOp(*target->editor, *prepared); });
  if (!opOk(result)) {
    const std::string* error = jsonText(jsonMember(result, "error"));
    return done(fail(error ? *error : agentMessage(AgentMessage::NoOpResult)));
  }
  answerThenRefresh(c, done, std::move(result));
}

void AgentRouter::applyOps(AgentContext& c, Json& params, AgentDone done) {
  auto target = resolveAgentTarget(c, params);
  if (!target) return done(fail(target.error()));
  const Json* given = jsonMember(params, "ops");
  if (given && !given->is_array()) return done(fail(agentMessage(AgentMessage::OpsNotArray)));
  Json ops = given ? takeMember(params, "ops") : Json::array();
  const ReleasedOps releasedOps{&ops};
  if (!target->active) {
    for (const auto& op : ops) {
      if (auto refusal = rejectBackgroundSelectionMask(op)) return done(fail(*refusal));
    }
  } else if (std::any_of(ops.begin(), ops.end(), isResize)) {
    c.foldMoveSession();
  }
  if (ops.size() > kMaxTransactionOps) {
    return done(fail(agentMessage(AgentMessage::TooManyOps, {std::to_string(ops.size()),
                                                             std::to_string(kMaxTransactionOps)})));
  }
  touched_.markAgentTouched(*target->editor);
  std::vector<Op> prepared;
  const ReleasedOps releasedPrepared{nullptr, &prepared};
  prepared.reserve(ops.size());
  for (auto& op : ops) {
    auto ready = prepareAgentOp(std::move(op), c);
    if (!ready) return done(fail(ready.error()));
    prepared.push_back(std::move(ready).value());
  }
  // Strokes and puppet warps are planned before any op runs: the whole request must keep to
  // one stroke's budget, and none of its ops may pass its own.
  std::uint64_t planned = 0;
  const Document& doc = target->editor->doc();
  for (std::size_t i = 0; i < prepared.size(); ++i) {
    if (auto refused = opWorkRefusal(prepared[i], doc)) {
      return done(
          fail(agentMessage(AgentMessage::TransactionFailed, {std::to_string(i), *refused})));
    }
    planned += plannedOpWork(prepared[i], doc).value_or(0);
  }
  if (planned > kMaxStrokeWork) {
    return done(fail(agentMessage(AgentMessage::TransactionTooLarge,
                                  {std::to_string(planned), std::to_string(kMaxStrokeWork)})));
  }
  OpResult result;
  edit(c, target->active, [&] { result = zek::applyOps(*target->editor, prepared); });
  if (!opOk(result)) {
    const Json* index = jsonMember(result, "failedIndex");
    const std::string* error = jsonText(jsonMember(result, "error"));
    return answerThenRefresh(
        c, done,
        fail(agentMessage(AgentMessage::TransactionFailed,
                          {index ? index->dump() : "0", error ? *error : ""})));
  }
  answerThenRefresh(c, done, std::move(result));
}

void AgentRouter::stepHistory(AgentContext& c, const Json& params, bool forward, AgentDone done) {
  auto target = resolveAgentTarget(c, params);
  if (!target) return done(fail(target.error()));
  if (target->active) c.foldMoveSession();
  touched_.markAgentTouched(*target->editor);
  bool stepped = false;
  edit(c, target->active,
       [&] { stepped = forward ? target->editor->redo() : target->editor->undo(); });
  done(Json{{forward ? "redone" : "undone", stepped}});
  if (stepped) c.afterChange();
}

void AgentRouter::undo(AgentContext& c, Json& params, AgentDone done) {
  stepHistory(c, params, false, std::move(done));
}

void AgentRouter::redo(AgentContext& c, Json& params, AgentDone done) {
  stepHistory(c, params, true, std::move(done));
}

}  // namespace zek
