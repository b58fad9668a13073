// Linking cels of one layer to one source picture, and giving linked cels pictures of their
// own.
#include <set>
#include <unordered_map>

#include "core/history/cel_commands.hpp"
#include "core/model/cels.hpp"
#include "core/util/ids.hpp"
#include "ops/frame/frame_ops.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

using M = OpMessage;

// The first entry of the list that names no frame, or null.
const Json* firstUnknownFrame(const Document& doc, const Json& list) {
  // The pointer returned leads into the list itself, so the message can show the offending value.
  for (const Json& id : list) {
    if (frameParamIndex(doc, &id) < 0) return &id;
  }
  return nullptr;
}

}  // namespace

OpResult linkCelsOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  const Layer* layer = findLayerParam(doc, args.get("layerId"));
  if (!layer) return opFailure(unknownLayerMessage(args.get("layerId")));
  if (isGroup(*layer)) return opFailure(opRefusal(M::GroupHoldsNoCels, {layer->name}));
  const Json* list = asList(args.get("frameIds"));
  // Entries are counted before repeats are removed, so the same frame given twice passes here and
  // may end as a success with 0 changes.
  if (!list || list->size() < 2) return opFailure(opRefusal(M::LinkNeedsTwo));
  if (const Json* unknown = firstUnknownFrame(doc, *list))
    return opFailure(unknownFrameMessage(unknown));
  const Json* source = givenParam(args, "sourceFrameId");
  // Without a source the first listed frame gives the picture. A source that is given need not be
  // in the list.
  if (!source) source = &list->front();
  if (frameParamIndex(doc, source) < 0) return opFailure(unknownFrameMessage(source));
  const EntityId layerId = layer->id;
  const EntityId sourceId = source->get<std::string>();
  // Every frame is tested before the first ensureCel call, so a refusal for a tween-derived frame
  // comes before any blank cel is made. The source gets its own test below because it may be
  // outside the list.
  for (const Json& id : *list) {
    if (auto derived = tweenDerivedMessage(doc, layerId, id.get<std::string>()))
      return opFailure(*derived);
  }
  if (auto derived = tweenDerivedMessage(doc, layerId, sourceId)) return opFailure(*derived);

  // Blank cels made for missing ones stay even when the op fails later (they draw the same).
  const Cel& sourceCel = editor.ensureCel(layerId, sourceId);
  // Id and buffer are copied out before the loop calls ensureCel again, so nothing later depends
  // on the reference to the source cel.
  const CelState picture{sourceCel.imageId, sourceCel.pixels};
  std::vector<CelSwapEntry> entries;
  // Starting with the source in the set skips it along with repeated ids, so no frame is swapped
  // twice.
  std::set<EntityId> seen{sourceId};
  for (const Json& value : *list) {
    const EntityId id = value.get<std::string>();
    if (!seen.insert(id).second) continue;
    const Cel& cel = editor.ensureCel(layerId, id);
    // Already linked to this picture, so it adds no entry and is not counted as changed.
    if (cel.imageId == picture.imageId) continue;
    entries.push_back({id, {cel.imageId, cel.pixels}, picture});
  }
  if (entries.empty()) return opSuccess(0);

  std::vector<EditCommand> steps;
  std::set<EntityId> relinked;
  for (const auto& entry : entries) relinked.insert(entry.frameId);
  // Spans that start on a relinked frame are rendered again from the new picture. It is passed in
  // explicitly because the swap is not applied yet and the document still holds the old cel.
  for (const TweenSpan& span : doc.tweens) {
    if (span.layerId != layerId || !relinked.count(span.fromFrameId)) continue;
    auto rendered = renderSpanCommands(doc, span, *picture.pixels);
    if (!rendered) return opFailure(rendered.failure());
    for (EditCommand& command : rendered.value()) steps.push_back(std::move(command));
  }
  // Counted before the entries are moved into the command.
  const auto changed = static_cast<long long>(entries.size());
  // The swap goes to the front, ahead of the span renders that are based on its picture, and all
  // of them are recorded as one step.
  steps.insert(steps.begin(), celSwapCommand("linkCels", layerId, std::move(entries)));
  recordStep(editor, std::move(steps), "linkCels");
  return opSuccess(changed);
}

OpResult unlinkCelsOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  const Layer* layer = findLayerParam(doc, args.get("layerId"));
  if (!layer) return opFailure(unknownLayerMessage(args.get("layerId")));
  const Json* list = asList(args.get("frameIds"));
  if (!list || list->empty()) return opFailure(opRefusal(M::NeedsFrameIds, {"unlinkCels"}));
  if (const Json* unknown = firstUnknownFrame(doc, *list))
    return opFailure(unknownFrameMessage(unknown));
  std::unordered_map<EntityId, int> uses;
  // Counts uses over all the document's cels, not just those of this layer.
  for (const auto& [key, cel] : doc.cels) ++uses[cel.imageId];
  std::vector<CelSwapEntry> entries;
  std::set<EntityId> seen;
  for (const Json& value : *list) {
    const EntityId id = value.get<std::string>();
    const Cel* cel = getCel(doc, layer->id, id);
    // Skips repeated frames, frames without a cel and images used once. The counts are not lowered
    // along the way: when two cels share one image and both are listed, both get a new id and a
    // copy of their own.
    if (!seen.insert(id).second || !cel || uses[cel->imageId] < 2) continue;
    entries.push_back({id, {cel->imageId, cel->pixels}, {newId("image"), copyOfPixels(doc, *cel)}});
  }
  if (entries.empty()) return opSuccess(0);
  const auto changed = static_cast<long long>(entries.size());
  editor.apply(celSwapCommand("unlinkCels", layer->id, std::move(entries)));
  return opSuccess(changed);
}

}  // namespace zek
