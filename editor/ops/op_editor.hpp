#pragma once
// What an op handler edits through: the document, a way to run and record a command, the
// hooks for changes made in place (outside a command) and, for a real editor, the in-place
// change signal.
#include <optional>
#include <vector>

#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/model/planned_pixels.hpp"
#include "ops/transaction_journal.hpp"

namespace zek {

class OpEditor {
 public:
  virtual ~OpEditor() = default;
  virtual Document& doc() = 0;
  // Runs the command's change and records it.
  virtual void apply(EditCommand command) = 0;
  // Raises the revision; answers false for an editor that has no change signal.
  virtual bool touch() { return false; }
  // A handler calls this just before it changes `part` in place, outside a command (palette
  // colours its palette policy adds, the in-place ops' fields): a transaction saves the part
  // so that a failure can put it back.
  virtual void changingInPlace(DocumentPart) {}
  // The cel, made blank in place when missing; a transaction takes the cels it made back.
  virtual Cel& ensureCel(const EntityId& layerId, const EntityId& frameId) {
    return zek::ensureCel(doc(), layerId, frameId);
  }
  // What the document planned after a command that took it past kMaxDocumentPixelBytes (the
  // op is then refused and the command taken back); none while every command kept within.
  const std::optional<PlannedPixels>& pastPixelBudget() const { return pastBudget_; }
  // The layers the document held after a command that took it past kMaxDocumentLayers (refused
  // and taken back the same way).
  const std::optional<std::size_t>& pastLayerLimit() const { return pastLayers_; }
  bool pastLimits() const { return pastBudget_ || pastLayers_; }

 protected:
  // After a command's change: notes the document's plan when the change took it past the
  // pixel budget, and its layer count when it took it past the layer limit.
  bool keptWithinBudget() {
    pastBudget_ = pixelsPastBudget(doc());
    if (doc().layers.size() > kMaxDocumentLayers) pastLayers_ = doc().layers.size();
    return !pastLimits();
  }

 private:
  std::optional<PlannedPixels> pastBudget_;
  std::optional<std::size_t> pastLayers_;
};

// A DocumentEditor as op context.
class EditorOps final : public OpEditor {
 public:
  explicit EditorOps(DocumentEditor& editor) : editor_(editor) {}
  Document& doc() override { return editor_.doc(); }
  // A change that takes the document past the pixel budget or the layer limit is taken back at
  // once and never recorded, so the redo steps stay.
  void apply(EditCommand command) override {
    if (pastLimits()) return;
    command.apply(editor_.doc());
    if (!keptWithinBudget()) {
      command.undo(editor_.doc());
      return;
    }
    editor_.pushApplied(std::move(command));
    recorded_ = true;
  }
  // After a step the op recorded, the in-place changes beside it are palette colours, blank
  // cels and fields, never cel pixels: the views may still read the step's pixels only.
  bool touch() override {
    if (recorded_) {
      editor_.touchBesidePixels();
    } else {
      editor_.touch();
    }
    return true;
  }

 private:
  DocumentEditor& editor_;
  bool recorded_ = false;
};

// A transaction's editor: runs commands on the document and keeps them instead of recording
// them, and journals what its ops change in place, so that a failure can take it all back.
class CollectingOps final : public OpEditor {
 public:
  explicit CollectingOps(Document& doc) : doc_(doc), journal_(doc) {}
  Document& doc() override { return doc_; }
  // A change that takes the document past the pixel budget or the layer limit stays in the
  // journal: the refused op's transaction takes it back with the rest.
  void apply(EditCommand command) override {
    if (pastLimits()) return;
    journal_.run(std::move(command));
    keptWithinBudget();
  }
  void changingInPlace(DocumentPart part) override { journal_.changingInPlace(part); }
  Cel& ensureCel(const EntityId& layerId, const EntityId& frameId) override {
    return journal_.ensureCel(layerId, frameId);
  }
  const std::vector<EditCommand>& commands() const { return journal_.commands(); }
  TransactionJournal& journal() { return journal_; }

 private:
  Document& doc_;
  TransactionJournal journal_;
};

}  // namespace zek
