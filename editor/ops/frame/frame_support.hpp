#pragma once
// What the frame, cel, tween-span and tag ops share: reading frame and layer parameters, the
// lock and tween-derived refusals, frame blocks, span signatures and recording one step.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/edit_command.hpp"
#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "ops/op_args.hpp"
#include "ops/op_editor.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_result.hpp"

namespace zek {

// The parameter when it was given: present and not JSON null.
const Json* givenParam(const OpArgs& args, std::string_view name);

// The frame's position when the value is the id of one of the document's frames, else -1.
int frameParamIndex(const Document& doc, const Json* value);
// "unknown frame: <value>".
std::string unknownFrameMessage(const Json* value);
// The layer the value names, or null.
const Layer* findLayerParam(const Document& doc, const Json* value);
// "unknown layer: <value>".
std::string unknownLayerMessage(const Json* value);

// A fresh buffer with the cel's pixels (a blank one of the layer's cel size when it has none).
IndexBuffer copyOfPixels(const Document& doc, const Cel& cel);
// {ok: true, changed, <key>: id}.
OpResult successWith(long long changed, const char* key, const std::string& id);

// The record of the list whose id the value is, and its position; null when there is none.
template <class T>
const T* recordParam(const std::vector<T>& list, const Json* value, int* index = nullptr) {
  const std::string* id = asText(value);
  for (std::size_t i = 0; id && i < list.size(); ++i) {
    if (list[i].id != *id) continue;
    if (index) *index = static_cast<int>(i);
    return &list[i];
  }
  return nullptr;
}

// One of the names (the fallback when the value is null), else the message filled with the
// value.
template <std::size_t N>
Result<std::string> nameParam(const Json* value, const std::array<std::string_view, N>& names,
                              const std::string& fallback, OpMessage message) {
  if (!value) return fallback;
  const std::string* name = asText(value);
  for (std::string_view known : names) {
    if (name && *name == known) return *name;
  }
  return fail(opRefusal(message, {shown(value)}));
}

// The refusal of a layer that is locked itself or through a parent group, or none.
std::optional<Failure> lockMessage(const Document& doc, const Layer& layer);
// The refusal of a cel that a tween span generates, or none.
std::optional<Failure> tweenDerivedMessage(const Document& doc, const EntityId& layerId,
                                           const EntityId& frameId);

// A contiguous run of frames named in any order: positions first..last.
struct FrameBlock {
  int first = 0;
  int last = 0;
  int size() const { return last - first + 1; }
};
// The block a `frameIds` parameter names: `emptyMessage` when it is not a list or empty, then
// repeats, the first unknown id in list order, and a run with gaps.
Result<FrameBlock> frameBlock(const Document& doc, const Json* frameIds,
                              const std::string& emptyMessage);

// The span's source id, ">", then the ids of its range over the order joined by ","; empty
// when an end is missing. Reordering frames must leave every signature as it is.
std::string tweenSpanSignature(const std::vector<Frame>& order, const TweenSpan& span);
// The first span whose signature the new order changes, or null.
const TweenSpan* spanChangedBy(const Document& doc, const std::vector<Frame>& order);

// Runs and records the commands as one step: nothing when there are none, one command under
// its own name, several as a composite named `name`.
void recordStep(OpEditor& editor, std::vector<EditCommand> commands, const std::string& name);

// Records the insertion of frames (the command that inserts them with their cels at the
// position) together with the spans it lands inside rendered again: the insertion alone keeps
// its name, with re-rendered spans the step is a composite named `name`. A span that cannot be
// rendered refuses the whole insertion with its message.
Result<void> insertFramesStep(OpEditor& editor, EditCommand insertion,
                              const std::vector<Frame>& frames, const std::vector<Cel>& cels,
                              int position, const std::string& name);

}  // namespace zek
