#include "controller/actions/live_previews.hpp"

#include "core/color/palette.hpp"
#include "core/model/layer_tree.hpp"

namespace zek {

std::optional<ColorValue> slotValue(const Palette& palette,
                                    const std::optional<EntityId>& variantId, int index) {
  const auto at = static_cast<std::size_t>(index);
  if (variantId) {
    const PaletteVariant* variant = findVariant(palette, *variantId);
    if (!variant || at >= variant->colors.size()) return std::nullopt;
    return variant->colors[at];
  }
  if (index < 0 || at >= palette.colors.size()) return std::nullopt;
  return palette.colors[at];
}

bool storeSlotValue(Palette& palette, const std::optional<EntityId>& variantId, int index,
                    const std::optional<ColorValue>& value) {
  if (index < 0) return false;
  const auto at = static_cast<std::size_t>(index);
  if (variantId) {
    PaletteVariant* variant = findVariant(palette, *variantId);
    if (!variant) return false;
    if (variant->colors.size() <= at) {
      if (!value) return true;
      variant->colors.resize(at + 1);
    }
    variant->colors[at] = value;
    return true;
  }
  if (value && at < palette.colors.size()) palette.colors[at] = *value;
  return true;
}

void storeVariantColors(PaletteVariant& variant,
                        const std::vector<std::optional<ColorValue>>& colors) {
  variant.colors = colors;
}

LivePreviews::Lifted LivePreviews::lift(Document& doc) const {
  Lifted lifted;
  if (outline) {
    if (Layer* layer = findLayer(doc, outline->layerId)) {
      lifted.outline.emplace(layer->outline);
      layer->outline = outline->before;
    }
  }
  if (slot) {
    lifted.slot.emplace(slotValue(doc.palette, slot->variantId, slot->index));
    storeSlotValue(doc.palette, slot->variantId, slot->index, slot->before);
  }
  if (shift) {
    if (PaletteVariant* variant = findVariant(doc.palette, shift->variantId)) {
      lifted.shift.emplace(variantColorsOf(doc.palette, *variant));
      storeVariantColors(*variant, shift->before);
    }
  }
  return lifted;
}

void LivePreviews::reapply(Document& doc, const Lifted& lifted) {
  if (outline) {
    Layer* layer = lifted.outline ? findLayer(doc, outline->layerId) : nullptr;
    if (layer) {
      outline->before = layer->outline;
      layer->outline = *lifted.outline;
    } else {
      outline.reset();
    }
  }
  if (slot) {
    const bool inRange =
        slot->index >= 1 && static_cast<std::size_t>(slot->index) < doc.palette.colors.size();
    const bool variantThere = !slot->variantId || findVariant(doc.palette, *slot->variantId);
    if (lifted.slot && inRange && variantThere) {
      slot->before = slotValue(doc.palette, slot->variantId, slot->index);
      storeSlotValue(doc.palette, slot->variantId, slot->index, *lifted.slot);
    } else {
      slot.reset();
    }
  }
  if (shift) {
    PaletteVariant* variant = lifted.shift ? findVariant(doc.palette, shift->variantId) : nullptr;
    if (variant && lifted.shift->size() == doc.palette.colors.size()) {
      shift->before = variantColorsOf(doc.palette, *variant);
      storeVariantColors(*variant, *lifted.shift);
    } else {
      shift.reset();
    }
  }
}

bool LivePreviews::restoreOutline(Document& doc) {
  if (!outline) return false;
  if (Layer* layer = findLayer(doc, outline->layerId)) layer->outline = outline->before;
  outline.reset();
  return true;
}

bool LivePreviews::restoreSlot(Document& doc) {
  if (!slot) return false;
  storeSlotValue(doc.palette, slot->variantId, slot->index, slot->before);
  slot.reset();
  return true;
}

bool LivePreviews::restoreShift(Document& doc) {
  if (!shift) return false;
  if (PaletteVariant* variant = findVariant(doc.palette, shift->variantId))
    storeVariantColors(*variant, shift->before);
  shift.reset();
  return true;
}

bool LivePreviews::cancelAll(Document& doc) {
  const bool a = restoreOutline(doc);
  const bool b = restoreSlot(doc);
  const bool c = restoreShift(doc);
  return a || b || c;
}

}  // namespace zek
