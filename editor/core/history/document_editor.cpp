#include "core/history/document_editor.hpp"

#include <atomic>

namespace zek {
namespace {
std::atomic<std::uint64_t> nextSerial{1};
}  // namespace

DocumentEditor::DocumentEditor(Document doc, std::size_t limit)
    : doc_(std::move(doc)), serial_(nextSerial.fetch_add(1)), limit_(limit) {}

void DocumentEditor::apply(EditCommand command) {
  command.apply(doc_);
  record(std::move(command));
}

void DocumentEditor::pushApplied(EditCommand command) {
  record(std::move(command));
}

std::size_t DocumentEditor::historyBytes() const {
  std::size_t total = 0;
  for (const auto& c : undoStack_) total += c.heldBytes;
  for (const auto& c : redoStack_) total += c.heldBytes;
  return total;
}

std::optional<CelAreas> DocumentEditor::pixelAreasSince(std::uint64_t revision) const {
  if (revision != areasFrom_ || areasTo_ != revision_ || !lastAreas_) return std::nullopt;
  return lastAreas_(doc_.width);
}

void DocumentEditor::touchBesidePixels() {
  const bool known = areasTo_ == revision_;
  ++revision_;
  if (known) areasTo_ = revision_;
}

void DocumentEditor::record(EditCommand command) {
  lastAreas_ = command.pixelAreas;
  areasFrom_ = revision_;
  areasTo_ = revision_ + 1;
  undoStack_.push_back(std::move(command));
  if (undoStack_.size() > limit_) undoStack_.pop_front();
  redoStack_.clear();
  lastWasUndo_ = false;
  ++revision_;
  if (onRecord_) onRecord_();
}

bool DocumentEditor::step(bool forward) {
  auto& from = forward ? redoStack_ : undoStack_;
  if (from.empty()) return false;
  EditCommand command = std::move(from.back());
  from.pop_back();
  if (forward) {
    command.apply(doc_);
    undoStack_.push_back(std::move(command));
  } else {
    command.undo(doc_);
    redoStack_.push_back(std::move(command));
  }
  lastWasUndo_ = !forward;
  areasFrom_ = revision_;
  ++revision_;
  areasTo_ = revision_;
  lastAreas_ = (forward ? undoStack_ : redoStack_).back().pixelAreas;
  return true;
}

bool DocumentEditor::undo() {
  return step(false);
}
bool DocumentEditor::redo() {
  return step(true);
}

bool DocumentEditor::toggleLastState() {
  return lastWasUndo_ ? redo() : undo();
}

}  // namespace zek
