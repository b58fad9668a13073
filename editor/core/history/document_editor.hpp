#pragma once
// One open document with its undo history and the revision that views and the dirty state
// watch.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/history/edit_command.hpp"
#include "core/model/document.hpp"

namespace zek {

inline constexpr std::size_t defaultUndoLimit = 100;

class DocumentEditor {
 public:
  explicit DocumentEditor(Document doc, std::size_t limit = defaultUndoLimit);
  DocumentEditor(const DocumentEditor&) = delete;
  DocumentEditor& operator=(const DocumentEditor&) = delete;

  Document& doc() { return doc_; }
  const Document& doc() const { return doc_; }
  std::uint64_t revision() const { return revision_; }
  // A number of this editor that no other editor of the process has or will have, for
  // records that must end with the editor rather than with whatever reuses its address.
  std::uint64_t serial() const { return serial_; }
  std::size_t limit() const { return limit_; }

  // Runs the command's change on the document, then records it.
  void apply(EditCommand command);
  // Records a command whose change the caller has already made.
  void pushApplied(EditCommand command);
  // The change signal of in-place edits: raises the revision, records nothing.
  void touch() {
    ++revision_;
    forgetPixelSteps();
  }
  // The same signal for in-place edits that write no cel pixels: where the step just before
  // wrote stays known (pixelAreasSince).
  void touchBesidePixels();

  bool undo();
  bool redo();
  // Redo when the last history step was an undo, else undo.
  bool toggleLastState();
  bool canUndo() const { return !undoStack_.empty(); }
  bool canRedo() const { return !redoStack_.empty(); }
  bool lastWasUndo() const { return lastWasUndo_; }
  std::size_t undoDepth() const { return undoStack_.size(); }
  std::size_t redoDepth() const { return redoStack_.size(); }
  // The pixel data both stacks keep (EditCommand::heldBytes).
  std::size_t historyBytes() const;
  // The name of the step undo would take back; empty when there is none.
  const std::string& undoName() const {
    static const std::string none;
    return undoStack_.empty() ? none : undoStack_.back().name;
  }

  // Where the change since `revision` wrote, when that change is one recorded step, undo or
  // redo of a command that writes only cel pixels (and in-place edits beside pixels after
  // it); none otherwise (more steps since, an in-place edit, a command that may change
  // anything).
  std::optional<CelAreas> pixelAreasSince(std::uint64_t revision) const;

  // Where every change since `revision` wrote, when each was a step (recorded, undone or
  // redone) that writes only cel pixels or an in-place edit beside pixels, and there were at
  // most kPixelStepsKept steps; none otherwise. The edits beside pixels may have changed
  // palette colours and fields: a caller that reads more than cel pixels checks those itself.
  std::optional<CelAreas> pixelAreasThrough(std::uint64_t revision) const;
  static constexpr std::size_t kPixelStepsKept = 16;

  // Called after every record (never on undo or redo); an empty function clears it.
  void setOnRecord(std::function<void()> callback) { onRecord_ = std::move(callback); }

 private:
  void record(EditCommand command);
  // Keeps the areas of the step that raised the revision from `from`, or forgets every step.
  void keepPixelStep(std::uint64_t from, const CelAreasOf& areas);
  void forgetPixelSteps();
  // Moves the newest command from one stack to the other, running its change or its undo.
  bool step(bool forward);

  Document doc_;
  std::uint64_t revision_ = 0;
  std::uint64_t serial_;
  std::deque<EditCommand> undoStack_;  // oldest first
  std::deque<EditCommand> redoStack_;  // most recently undone last
  std::size_t limit_;
  bool lastWasUndo_ = false;
  std::function<void()> onRecord_;
  // Where the last step wrote: from revision areasFrom_, valid while the revision is areasTo_.
  CelAreasOf lastAreas_;
  std::uint64_t areasFrom_ = 0;
  std::uint64_t areasTo_ = 0;
  // The pixel steps since pixelStepsFrom_, each with the revision it started from.
  std::deque<std::pair<std::uint64_t, CelAreasOf>> pixelSteps_;
  std::uint64_t pixelStepsFrom_ = 0;
};

}  // namespace zek
