#pragma once
// Commands that add, remove and reorder frames.
#include <vector>

#include "core/history/edit_command.hpp"

namespace zek {

EditCommand addFrameCommand(Frame frame, std::vector<Cel> cels, int index);
EditCommand addFramesCommand(std::vector<Frame> frames, std::vector<Cel> cels, int index);
EditCommand deleteFrameCommand(Frame frame, int index, std::vector<Cel> cels);
// Takes the frame at `from` out and inserts it at `to`.
EditCommand moveFrameCommand(int from, int to);
// Takes `count` frames out at `from` and inserts them at `to` of the shortened list.
EditCommand moveFramesCommand(int from, int count, int to);
// The listed frames (by id) go from one duration to another; undo gives each the old one.
EditCommand frameDurationsCommand(std::vector<EntityId> frameIds, double from, double to);

}  // namespace zek
