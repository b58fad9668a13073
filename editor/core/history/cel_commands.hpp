#pragma once
// Commands over cels: pixel deltas, image swaps, and removing or replacing cel records.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/history/edit_command.hpp"
#include "core/history/pixel_delta.hpp"

namespace zek {

// Writes the after values (undo: the before values) at the changed positions of the cel,
// creating a blank cel first when there is none. Holds only the changed positions, packed.
EditCommand pixelDeltaCommand(const EntityId& layerId, const EntityId& frameId, PixelDelta delta);
EditCommand pixelDeltaCommand(const EntityId& layerId, const EntityId& frameId,
                              std::vector<std::uint32_t> indices, std::vector<std::uint8_t> before,
                              std::vector<std::uint8_t> after);

// The image of a cel: its id and its (possibly shared) buffer.
struct CelState {
  EntityId imageId;
  IndexBuffer pixels;
};

struct CelSwapEntry {
  EntityId frameId;
  CelState before;
  CelState after;
};

// Sets each entry's cel on the layer to its after state (undo: before), keeping buffers shared.
EditCommand celSwapCommand(std::string name, const EntityId& layerId,
                           std::vector<CelSwapEntry> entries);

EditCommand removeCelsCommand(std::vector<Cel> cels);
EditCommand replaceCelsCommand(std::vector<Cel> removed, std::vector<Cel> added,
                               std::string name = "replaceCels");

// A cel taken out of the cel map with the key of the entry it stood in front of (none: it was
// the last), so that undo can put it back in its place: the cel map's order is the file's.
struct PlacedCel {
  Cel cel;
  std::optional<CelKey> before;
};
// Removes the cels that are present and answers where each stood.
std::vector<PlacedCel> takeCels(Document& doc, const std::vector<Cel>& cels);
// Puts cels taken by takeCels back in their places (in the order takeCels answered).
void putBackCels(Document& doc, const std::vector<PlacedCel>& placed);

// Stores each cel under its key (an existing key keeps its place in the map).
void setCels(Document& doc, const std::vector<Cel>& cels);
void deleteCels(Document& doc, const std::vector<Cel>& cels);
// Deletes every cel for which the test fails.
void retainCels(Document& doc, const std::function<bool(const Cel&)>& keep);

}  // namespace zek
