#include "core/history/frame_commands.hpp"

#include <algorithm>

#include "core/history/record_commands.hpp"

namespace zek {

EditCommand addFrameCommand(Frame frame, std::vector<Cel> cels, int index) {
  return addRecordsCommand<Frame>("addFrame", &Document::frames, &Cel::frameId, {std::move(frame)},
                                  std::move(cels), index);
}

EditCommand addFramesCommand(std::vector<Frame> frames, std::vector<Cel> cels, int index) {
  return addRecordsCommand("addFrames", &Document::frames, &Cel::frameId, std::move(frames),
                           std::move(cels), index);
}

EditCommand deleteFrameCommand(Frame frame, int index, std::vector<Cel> cels) {
  return deleteRecordCommand("deleteFrame", &Document::frames, std::move(frame), index,
                             std::move(cels));
}

namespace {

void moveBlock(std::vector<Frame>& frames, int from, int count, int to) {
  insertAt(frames, to, takeAt(frames, from, count));
}

}  // namespace

EditCommand moveFrameCommand(int from, int to) {
  auto cmd = moveFramesCommand(from, 1, to);
  cmd.name = "moveFrame";
  return cmd;
}

EditCommand moveFramesCommand(int from, int count, int to) {
  return {"moveFrames", [=](Document& doc) { moveBlock(doc.frames, from, count, to); },
          [=](Document& doc) { moveBlock(doc.frames, to, count, from); }};
}

namespace {

void setDurations(Document& doc, const std::vector<EntityId>& ids, double ms) {
  for (Frame& frame : doc.frames)
    if (std::find(ids.begin(), ids.end(), frame.id) != ids.end()) frame.durationMs = ms;
}

}  // namespace

EditCommand frameDurationsCommand(std::vector<EntityId> frameIds, double from, double to) {
  return {"retimeFrames", [=](Document& doc) { setDurations(doc, frameIds, to); },
          [=](Document& doc) { setDurations(doc, frameIds, from); }};
}

}  // namespace zek
