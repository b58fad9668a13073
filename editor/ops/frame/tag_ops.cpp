// Frame tags: a named run of frames with a playback direction and a colour of its own.
#include <algorithm>

#include "core/history/span_commands.hpp"
#include "core/model/labels.hpp"
#include "core/model/meta.hpp"
#include "core/util/ids.hpp"
#include "core/util/utf16.hpp"
#include "ops/frame/frame_ops.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

// The trimmed name, unique among the tags other than `self`.
Result<std::string> tagName(const Document& doc, const Json* value, const EntityId& self) {
  const std::string* text = asText(value);
  const std::string name = text ? trimSpaces(*text) : std::string();
  if (name.empty()) return fail(opRefusal(M::TagNameEmpty));
  for (const FrameTag& tag : doc.tags) {
    if (tag.id != self && tag.name == name) return fail(opRefusal(M::DuplicateTagName, {name}));
  }
  return name;
}

// The frame id the value names, or the unknown-frame message.
Result<EntityId> tagEnd(const Document& doc, const Json* value) {
  if (frameParamIndex(doc, value) < 0) return fail(unknownFrameMessage(value));
  return value->get<std::string>();
}

}  // namespace

OpResult addTagOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto name = tagName(doc, args.get("name"), {});
  if (!name) return opFailure(name.failure());
  auto direction = nameParam(givenParam(args, "direction"), playbackDirections, "forward",
                             M::UnknownTagDirection);
  if (!direction) return opFailure(direction.failure());
  auto from = tagEnd(doc, args.get("fromFrameId"));
  if (!from) return opFailure(from.failure());
  auto to = tagEnd(doc, args.get("toFrameId"));
  if (!to) return opFailure(to.failure());
  const FrameTag tag{
      newId("tag"),      name.value(),
      from.value(),      to.value(),
      direction.value(), std::string(tagColorCycle[doc.tags.size() % tagColorCycle.size()])};
  editor.apply(addFrameTagCommand(tag));
  return successWith(0, "tagId", tag.id);
}

OpResult setTagOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  const FrameTag* found = recordParam(doc.tags, args.get("tagId"));
  if (!found) return opFailure(opRefusal(M::UnknownTag, {shown(args.get("tagId"))}));
  const FrameTag before = *found;
  FrameTag after = before;
  if (const Json* given = givenParam(args, "name")) {
    auto name = tagName(doc, given, before.id);
    if (!name) return opFailure(name.failure());
    after.name = name.value();
  }
  auto direction = nameParam(givenParam(args, "direction"), playbackDirections, before.direction,
                             M::UnknownTagDirection);
  if (!direction) return opFailure(direction.failure());
  after.direction = direction.value();
  for (auto [param, end] : {std::pair{"fromFrameId", &FrameTag::fromFrameId},
                            std::pair{"toFrameId", &FrameTag::toFrameId}}) {
    const Json* given = givenParam(args, param);
    if (!given) continue;
    auto id = tagEnd(doc, given);
    if (!id) return opFailure(id.failure());
    after.*end = id.value();
  }
  if (after != before) editor.apply(updateFrameTagCommand(before.id, before, after));
  return successWith(0, "tagId", before.id);
}

OpResult deleteTagOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  int index = 0;
  const FrameTag* tag = recordParam(doc.tags, args.get("tagId"), &index);
  if (!tag) return opFailure(opRefusal(M::UnknownTag, {shown(args.get("tagId"))}));
  editor.apply(removeFrameTagCommand(*tag, index));
  return opSuccess(0);
}

}  // namespace zek
