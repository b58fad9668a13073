#include "ops/transaction_journal.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/model/cels.hpp"

namespace zek {
namespace {

using PartCopy = void (*)(const Document& from, Document& to);

// One copy per part, in the order of DocumentPart.
constexpr std::array<PartCopy, 10> kPartCopies{
    [](const Document& f, Document& t) { t.palette = f.palette; },
    [](const Document& f, Document& t) { t.layers = f.layers; },
    [](const Document& f, Document& t) { t.frames = f.frames; },
    [](const Document& f, Document& t) { t.deformers = f.deformers; },
    [](const Document& f, Document& t) { t.ramps = f.ramps; },
    [](const Document& f, Document& t) { t.slices = f.slices; },
    [](const Document& f, Document& t) { t.selections = f.selections; },
    [](const Document& f, Document& t) { t.meta = f.meta; },
    [](const Document& f, Document& t) { t.symmetry = f.symmetry; },
    [](const Document& f, Document& t) { t.tile = f.tile; },
};

void copyPart(DocumentPart part, const Document& from, Document& to) {
  kPartCopies[static_cast<std::size_t>(part)](from, to);
}

}  // namespace

void TransactionJournal::run(EditCommand command) {
  command.apply(doc_);
  entries_.push_back({Entry::Kind::Command, commands_.size(), {}});
  commands_.push_back(std::move(command));
}

void TransactionJournal::changingInPlace(DocumentPart part) {
  if (std::find(parts_.begin(), parts_.end(), part) != parts_.end()) return;
  copyPart(part, doc_, saved_);
  entries_.push_back({Entry::Kind::Part, parts_.size(), {}});
  parts_.push_back(part);
}

Cel& TransactionJournal::ensureCel(const EntityId& layerId, const EntityId& frameId) {
  if (Cel* cel = getCel(doc_, layerId, frameId)) return *cel;
  entries_.push_back({Entry::Kind::MadeCel, 0, celKey(layerId, frameId)});
  return zek::ensureCel(doc_, layerId, frameId);
}

std::vector<EditCommand> TransactionJournal::takeCommands() {
  entries_.clear();
  parts_.clear();
  saved_ = Document{};
  return std::exchange(commands_, {});
}

void TransactionJournal::rollBack() {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    switch (it->kind) {
      case Entry::Kind::Command:
        commands_[it->index].undo(doc_);
        break;
      case Entry::Kind::Part:
        copyPart(parts_[it->index], saved_, doc_);
        break;
      case Entry::Kind::MadeCel:
        doc_.cels.erase(it->cel);
        break;
    }
  }
  takeCommands();
}

}  // namespace zek
