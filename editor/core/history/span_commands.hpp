#pragma once
// Commands over tween spans and frame tags.
#include "core/history/edit_command.hpp"

namespace zek {

EditCommand addTweenSpanCommand(TweenSpan span);
EditCommand removeTweenSpanCommand(TweenSpan span, int index);
// Replaces the span with that id by after (undo: before); nothing when no span has the id.
EditCommand updateTweenSpanCommand(const EntityId& id, TweenSpan before, TweenSpan after);

EditCommand addFrameTagCommand(FrameTag tag);
EditCommand removeFrameTagCommand(FrameTag tag, int index);
EditCommand updateFrameTagCommand(const EntityId& id, FrameTag before, FrameTag after);

}  // namespace zek
