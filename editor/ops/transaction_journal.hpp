#pragma once
// What a transaction needs to take itself back after a failing op, at the cost of what its
// ops touched rather than of the document's size: the commands its ops ran, and, in the order
// they happened, the parts of the document an op changed in place (each saved just before its
// first in-place change) and the cels an op made. Taking back runs newest first: a saved part
// is put back after the commands that followed it are undone and before the ones that came
// before it, so the document returns to where it stood before the first op. Commands undo
// into the very buffers they wrote, so cel buffers keep their identity (and stay shared by
// linked cels and by older history steps).
#include <optional>
#include <vector>

#include "core/history/edit_command.hpp"
#include "core/model/document.hpp"

namespace zek {

// The fields of a document that an op may change in place, outside a command.
enum class DocumentPart {
  Palette,
  Layers,
  Frames,
  Deformers,
  Ramps,
  Slices,
  Selections,
  Meta,
  Symmetry,
  Tile,
};

class TransactionJournal {
 public:
  explicit TransactionJournal(Document& doc) : doc_(doc) {}

  // Runs the command on the document and keeps it.
  void run(EditCommand command);
  // Saves the part the first time it is about to change in place.
  void changingInPlace(DocumentPart part);
  // The cel, made blank (and remembered) when missing.
  Cel& ensureCel(const EntityId& layerId, const EntityId& frameId);

  const std::vector<EditCommand>& commands() const { return commands_; }
  // The commands run so far, in order, which a successful transaction records; the journal
  // is empty afterwards.
  std::vector<EditCommand> takeCommands();
  // Takes every change back, newest first; the journal is empty afterwards.
  void rollBack();

 private:
  struct Entry {
    enum class Kind { Command, Part, MadeCel } kind;
    std::size_t index;  // into commands_ or parts_
    CelKey cel;         // MadeCel
  };
  Document& doc_;
  std::vector<Entry> entries_;
  std::vector<EditCommand> commands_;
  // A document holding only the saved parts, and which parts it holds.
  Document saved_;
  std::vector<DocumentPart> parts_;
};

}  // namespace zek
