// Moving and copying a block of one layer's cels to a frame position of the same or another
// layer; frames past the end are appended. The spans whose source cel is replaced or removed
// are rendered again from the new source.
#include <unordered_map>
#include <unordered_set>

#include "core/history/cel_commands.hpp"
#include "core/history/frame_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/spans.hpp"
#include "core/tween/tween_render.hpp"
#include "core/util/ids.hpp"
#include "ops/frame/frame_ops.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

using M = OpMessage;

// readDrop fills this and returns it only after both layers were found and neither is a group, so
// dropCels can use the pointers without a null test.
struct CelDrop {
  const Layer* source = nullptr;
  const Layer* target = nullptr;
  FrameBlock block;
  int at = 0;  // the target frame position of the block's first frame
};

// The checks run in a fixed order and the first that fails decides the message: source layer,
// target layer, locks, frame block, then position. Nothing in the document is changed here.
Result<CelDrop> readDrop(const Document& doc, const OpArgs& args, bool move) {
  const std::string name = move ? "moveCels" : "copyCels";
  CelDrop drop;
  drop.source = findLayerParam(doc, args.get("layerId"));
  if (!drop.source) return fail(unknownLayerMessage(args.get("layerId")));
  if (isGroup(*drop.source)) return fail(opRefusal(M::GroupHoldsNoCels, {drop.source->name}));
  const Json* targetId = givenParam(args, "targetLayerId");
  // A missing or null targetLayerId means the source layer itself. An id that names no layer is
  // refused and does not fall back to the source.
  drop.target = targetId ? findLayerParam(doc, targetId) : drop.source;
  if (!drop.target) return fail(unknownLayerMessage(targetId));
  if (isGroup(*drop.target)) return fail(opRefusal(M::DropOnGroup, {drop.target->name}));
  if (auto locked = lockMessage(doc, *drop.target)) return fail(*locked);
  // A copy only reads the source layer, so a locked one may be copied from. A move also takes cels
  // away there.
  if (move) {
    if (auto locked = lockMessage(doc, *drop.source)) return fail(*locked);
  }
  auto block = frameBlock(doc, args.get("frameIds"), opMessage(M::NeedsFrameIds, {name}));
  if (!block) return fail(block.failure());
  drop.block = *block;
  const auto at = asInt(args.get("targetFrameIndex"));
  // The frame count itself is a valid position: with 5 frames, 5 appends the whole block and 6 is
  // refused.
  if (!at || *at < 0 || *at > static_cast<int>(doc.frames.size()))
    return fail(opRefusal(M::TargetOutOfRange, {shown(args.get("targetFrameIndex"))}));
  drop.at = *at;
  return drop;
}

// Refuses the change when a tween span generates a cel that would be written or removed. Target
// positions past the end are skipped because those frames do not exist yet: with 6 frames, a block
// of 3 dropped at 4 checks positions 4 and 5 only.
std::optional<Failure> derivedCel(const Document& doc, const CelDrop& drop, bool move) {
  const int count = static_cast<int>(doc.frames.size());
  for (int i = 0; i < drop.block.size(); ++i) {
    if (drop.at + i < count) {
      const EntityId& id = doc.frames[static_cast<std::size_t>(drop.at + i)].id;
      if (auto derived = tweenDerivedMessage(doc, drop.target->id, id)) return derived;
    }
  }
  // A copy leaves its source cels alone, so `move` in the condition skips this loop for it.
  for (int i = 0; move && i < drop.block.size(); ++i) {
    const EntityId& id = doc.frames[static_cast<std::size_t>(drop.block.first + i)].id;
    if (auto derived = tweenDerivedMessage(doc, drop.source->id, id)) return derived;
  }
  return std::nullopt;
}

// Whether every frame of the cel's link group on its layer lies inside the block.
bool linksInside(const Document& doc, const Cel& cel, const FrameBlock& block) {
  for (const EntityId& id : linkedFrameIds(doc, cel.layerId, cel.frameId)) {
    const int at = frameIndex(doc, id);
    // With a block of 1..3, a cel linked on frames 2 and 5 gives false because of frame 5. An id
    // that is not found has a negative position and fails the same test.
    if (at < block.first || at > block.last) return false;
  }
  return true;
}

// The spans whose source cel the change replaces or removes, rendered from the new source.
void sourceSpanSteps(const Document& doc, const std::vector<Cel>& removed,
                     const std::vector<Cel>& placed, std::vector<EditCommand>& steps) {
  if (doc.tweens.empty()) return;
  // The new pixels by cel position, with null for a cel that goes away. Placed cels are entered
  // after removed ones, so a position found in both lists ends with its new picture.
  std::unordered_map<CelKey, IndexBuffer> sources;
  for (const Cel& cel : removed) sources[celKey(cel.layerId, cel.frameId)] = nullptr;
  for (const Cel& cel : placed) sources[celKey(cel.layerId, cel.frameId)] = cel.pixels;
  for (const TweenSpan& span : doc.tweens) {
    auto found = sources.find(celKey(span.layerId, span.fromFrameId));
    if (found == sources.end()) continue;
    // The document still holds the old source cel at this point, so the new source is handed to
    // the renderer explicitly. A null entry is rendered from a blank buffer of the document's
    // size.
    const IndexBuffer source = found->second ? found->second : blankBuffer(doc.width, doc.height);
    auto rendered = renderSpanCommands(doc, span, *source);
    // A span that cannot be rendered is passed over and the drop still goes ahead.
    if (!rendered) continue;
    for (EditCommand& command : rendered.value()) steps.push_back(std::move(command));
  }
}

// Collects every removal, placement and new frame from the unchanged document and records them at
// the end as one step. Each refusal returns before recordStep, so a refused drop leaves the
// document as it was.
OpResult dropCels(OpEditor& editor, const Op& op, bool move) {
  const std::string name = move ? "moveCels" : "copyCels";
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto read = readDrop(doc, args, move);
  if (!read) return opFailure(read.failure());
  const CelDrop& drop = read.value();
  const bool sameLayer = drop.source->id == drop.target->id;
  // Moving a block onto itself succeeds before the tween check, so it is not refused even where a
  // span generates the cels. A copy onto itself goes on, and its cels get new images.
  if (move && sameLayer && drop.at == drop.block.first) return opSuccess(0);
  if (auto derived = derivedCel(doc, drop, move)) return opFailure(*derived);

  // The picture each source image brings, decided once per image.
  std::unordered_map<EntityId, CelState> pictures;
  const auto pictureOf = [&](const Cel& cel) {
    // Cels that share an image get the same entry, so links between cels of the block survive the
    // drop.
    auto [it, fresh] = pictures.try_emplace(cel.imageId);
    if (fresh) {
      // A move within one layer keeps the image id even when linked cels stay behind, and they
      // remain linked. On another layer the id is kept only if the whole link group moves along;
      // otherwise the cels left behind would share an image with a cel of a different layer. A
      // copy takes a new id in either case.
      const bool keep = move && (sameLayer || linksInside(doc, cel, drop.block));
      it->second = keep ? CelState{cel.imageId, cel.pixels}
                        : CelState{newId("image"), copyOfPixels(doc, cel)};
    }
    return it->second;
  };

  const int count = static_cast<int>(doc.frames.size());
  std::vector<Cel> removed, placed, appendedCels;
  std::vector<Frame> appended;
  std::unordered_set<CelKey> gone, overwritten;
  const auto remove = [&](const Cel& cel) {
    if (gone.insert(celKey(cel.layerId, cel.frameId)).second) removed.push_back(cel);
  };
  for (int i = 0; i < drop.block.size(); ++i) {
    const Frame& from = doc.frames[static_cast<std::size_t>(drop.block.first + i)];
    const Cel* cel = getCel(doc, drop.source->id, from.id);
    if (drop.at + i < count) {
      const EntityId& frameId = doc.frames[static_cast<std::size_t>(drop.at + i)].id;
      // The position counts as overwritten even when the source frame has no cel. The target's cel
      // is then removed and nothing is placed, so gaps in the block are carried over too.
      overwritten.insert(celKey(drop.target->id, frameId));
      if (const Cel* current = getCel(doc, drop.target->id, frameId)) remove(*current);
      if (cel) {
        const CelState picture = pictureOf(*cel);
        placed.push_back({drop.target->id, frameId, picture.imageId, picture.pixels});
      }
    } else {
      // A frame added past the end takes the duration of the source frame it stands for. Its cel
      // is kept in a separate list because it has to arrive together with the frame.
      appended.push_back({newId("frame"), from.durationMs});
      if (cel) {
        const CelState picture = pictureOf(*cel);
        appendedCels.push_back(
            {drop.target->id, appended.back().id, picture.imageId, picture.pixels});
      }
    }
  }
  for (int i = 0; move && i < drop.block.size(); ++i) {
    const EntityId& id = doc.frames[static_cast<std::size_t>(drop.block.first + i)].id;
    const Cel* cel = getCel(doc, drop.source->id, id);
    // Source positions that the block also lands on were dealt with in the first loop. Moving 1..3
    // to 2 on one layer overwrites 2, 3 and 4, so only the cel at 1 is still to be removed here.
    if (cel && !overwritten.count(celKey(cel->layerId, cel->frameId))) remove(*cel);
  }
  // Reached when empty positions are dropped on empty positions: no step is recorded.
  if (removed.empty() && placed.empty() && appended.empty()) return opSuccess(0);

  std::vector<EditCommand> steps;
  if (!removed.empty() || !placed.empty())
    steps.push_back(replaceCelsCommand(removed, placed, name));
  if (!appended.empty()) steps.push_back(addFramesCommand(appended, appendedCels, count));
  // The re-rendered spans come last, so their frames are written after the source cels they were
  // rendered from are in place.
  sourceSpanSteps(doc, removed, placed, steps);
  recordStep(editor, std::move(steps), name);
  // Counts the positions of the block, including those without a cel.
  return opSuccess(drop.block.size());
}

}  // namespace

OpResult moveCelsOp(OpEditor& editor, const Op& op) {
  return dropCels(editor, op, true);
}

// The source cels stay, and the copies get new image ids, so they are not linked to the originals.
OpResult copyCelsOp(OpEditor& editor, const Op& op) {
  return dropCels(editor, op, false);
}

}  // namespace zek
