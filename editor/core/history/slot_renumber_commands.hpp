#pragma once
// Renumbering the palette's slots, as removing or moving one colour does.
#include <optional>
#include <vector>

#include "core/history/edit_command.hpp"

namespace zek {

// Renumbers the palette's slots through the table (entry i = the new slot of old slot i):
// the colours, names and positions, every variant's colours and every ramp's indices. A
// removal names the slot it takes out: its entries go, and so does a ramp left with fewer than
// two entries by it. The command works on what the document holds when it runs, so a variant
// or ramp made or edited in place since is renumbered back on undo (and again on redo) and
// keeps pointing at the same colours; a list that still stands as the step left it gets its
// state from before the step back whole.
EditCommand renumberSlotsCommand(std::vector<int> table, std::optional<int> removed);

}  // namespace zek
