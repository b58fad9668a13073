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

std::optional<CelAreas> DocumentEditor::pixelAreasThrough(std::uint64_t revision) const {
  if (revision < pixelStepsFrom_ || revision > revision_) return std::nullopt;
  CelAreas out;
  for (const auto& [from, areas] : pixelSteps_) {
    if (from < revision) continue;
    CelAreas more = areas(doc_.width);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

void DocumentEditor::keepPixelStep(std::uint64_t from, const CelAreasOf& areas) {
  if (!areas) return forgetPixelSteps();
  pixelSteps_.emplace_back(from, areas);
  if (pixelSteps_.size() <= kPixelStepsKept) return;
  pixelSteps_.pop_front();
  pixelStepsFrom_ = pixelSteps_.front().first;
}

void DocumentEditor::forgetPixelSteps() {
  pixelSteps_.clear();
  pixelStepsFrom_ = revision_;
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
  keepPixelStep(areasFrom_, lastAreas_);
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
  keepPixelStep(areasFrom_, lastAreas_);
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
