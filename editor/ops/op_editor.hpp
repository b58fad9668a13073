#pragma once
// What an op handler edits through: the document, a way to run and record a command, and
// (for a real editor) the in-place change signal.
#include <vector>

#include "core/history/document_editor.hpp"

namespace zek {

class OpEditor {
 public:
  virtual ~OpEditor() = default;
  virtual Document& doc() = 0;
  // Runs the command's change and records it.
  virtual void apply(EditCommand command) = 0;
  // Raises the revision; answers false for an editor that has no change signal.
  virtual bool touch() { return false; }
};

// A DocumentEditor as op context.
class EditorOps final : public OpEditor {
 public:
  explicit EditorOps(DocumentEditor& editor) : editor_(editor) {}
  Document& doc() override { return editor_.doc(); }
  void apply(EditCommand command) override { editor_.apply(std::move(command)); }
  bool touch() override {
    editor_.touch();
    return true;
  }

 private:
  DocumentEditor& editor_;
};

// Runs commands on the document and keeps them instead of recording them (a transaction).
class CollectingOps final : public OpEditor {
 public:
  explicit CollectingOps(Document& doc) : doc_(doc) {}
  Document& doc() override { return doc_; }
  void apply(EditCommand command) override {
    command.apply(doc_);
    commands_.push_back(std::move(command));
  }
  std::vector<EditCommand>& commands() { return commands_; }

 private:
  Document& doc_;
  std::vector<EditCommand> commands_;
};

}  // namespace zek
