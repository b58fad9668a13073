#include "shell/commands/frame_commands.hpp"

#include "controller/roles/timeline_document.hpp"
#include "shell/app/shell_notices.hpp"
#include "shell/stage/playback.hpp"

namespace zek {

void FrameCommands::navigate(const std::string& action) {
  const auto& frames = p_.document.view()->frames;
  const int index = positionOf(frames, p_.document.activeFrameId());
  if (index < 0) return;
  const int next = navigateFrame(index, static_cast<int>(frames.size()),
                                 loopIndices(p_.playback.loopRange(), frames), action);
  if (next == index || next < 0 || next >= static_cast<int>(frames.size())) return;
  const EntityId id = frames[static_cast<std::size_t>(next)].id;
  p_.document.setActiveFrame(id);
}

void FrameCommands::move(int direction) {
  const auto& frames = p_.document.view()->frames;
  const int index = positionOf(frames, p_.document.activeFrameId());
  const int to = direction < 0 ? index - 1 : index + 2;
  if (index < 0 || to < 0 || to > static_cast<int>(frames.size())) return;
  const EntityId id = frames[static_cast<std::size_t>(index)].id;
  if (auto error = p_.document.moveFrames({id}, to)) p_.notices.showOpError(*error);
}

}  // namespace zek
