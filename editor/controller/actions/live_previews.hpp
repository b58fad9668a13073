#pragma once
// The live previews of the layer and palette popovers: while the user drags a control the
// document holds the previewed value in place, not as an undo step, and each preview
// remembers the value from before the drag. The final call puts that value back and runs the
// op once; a cancel puts it back. An edit made past the controller meanwhile (an agent's
// request, undo) must not record the preview as its starting state: `lift` takes every
// preview out of the document and `reapply` lays it over the result again.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// The outline a layer had before a live outline edit began.
struct OutlineScrub {
  EntityId layerId;
  std::optional<LayerOutline> before;
};

// One palette slot as it is seen: the active variant's own entry (none = inherits) or, with
// no variant, the base colour.
struct SlotScrub {
  std::optional<EntityId> variantId;
  int index = 0;
  std::optional<ColorValue> before;
};

// A variant's colour list before a live shift (as long as the palette, none = inherits).
struct ShiftScrub {
  EntityId variantId;
  std::vector<std::optional<ColorValue>> before;
};

class LivePreviews {
 public:
  std::optional<OutlineScrub> outline;
  std::optional<SlotScrub> slot;
  std::optional<ShiftScrub> shift;

  bool any() const { return outline || slot || shift; }

  // The previewed values, as they stood in the document when they were lifted.
  struct Lifted {
    std::optional<std::optional<LayerOutline>> outline;
    std::optional<std::optional<ColorValue>> slot;
    std::optional<std::vector<std::optional<ColorValue>>> shift;
  };
  // Puts every remembered value back into the document and answers the previewed ones.
  Lifted lift(Document& doc) const;
  // Remembers the document's values as the new starting values and lays the previewed
  // values over them again; a preview whose layer or variant is gone is dropped.
  void reapply(Document& doc, const Lifted& lifted);
  // Puts every remembered value back and forgets the previews; false when there was none.
  bool cancelAll(Document& doc);

  // The single puts-back, each clearing its memory; false without that memory.
  bool restoreOutline(Document& doc);
  bool restoreSlot(Document& doc);
  bool restoreShift(Document& doc);
};

// The slot's value as a slot memory holds it.
std::optional<ColorValue> slotValue(const Palette& palette,
                                    const std::optional<EntityId>& variantId, int index);
// Stores a slot memory's value (a variant entry may become none; a base colour changes only
// for a value). False when the variant is gone.
bool storeSlotValue(Palette& palette, const std::optional<EntityId>& variantId, int index,
                    const std::optional<ColorValue>& value);
// Sets the variant's colours to the list (as long as the palette, none = inherits).
void storeVariantColors(PaletteVariant& variant,
                        const std::vector<std::optional<ColorValue>>& colors);

}  // namespace zek
