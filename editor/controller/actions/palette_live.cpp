// The palette's live edits: a slot colour and a variant shift dragged on a colour control.
// Live calls change the document in place from the values before the drag; the final call
// puts those back and runs the op once, so the drag is one undo step.
#include "controller/actions/action_ops.hpp"
#include "controller/actions/palette_actions.hpp"
#include "core/color/color_value.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/color/variant_shift.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"
#include "ops/op_messages.hpp"
#include "ops/palette/palette_support.hpp"

namespace zek {

namespace {

Failure unknownVariant(const std::string& id) {
  return opRefusal(OpMessage::UnknownVariant, {id});
}

// Whether the colour (current or background) shows this slot: the first index with its
// effective colour is the slot.
bool showsSlot(const Palette& palette, const PaletteVariant* variant, const std::string& color,
               int index) {
  return exactColorIndexInVariant(palette, variant, parseHexColor(color)) == index;
}

}  // namespace

void PaletteActions::followSlot(int index, bool current, bool background) {
  const Palette& palette = doc().palette;
  const PaletteVariant* variant = activeVariant(palette);
  const std::string color = formatHexColor(effectiveColorAt(palette, variant, index));
  if (current) host_.tools().setCurrentColor(color);
  if (background) host_.tools().setBackgroundColor(color);
}

std::optional<Failure> PaletteActions::setSlotColor(int index, const std::string& color,
                                                    bool live) {
  Palette& palette = doc().palette;
  if (index < 1 || index >= static_cast<int>(palette.colors.size()))
    return opRefusal(OpMessage::PaletteIndexOutOfRange, {std::to_string(index)});
  const std::optional<EntityId> variantId = palette.activeVariantId;
  if (variantId && !findVariant(palette, *variantId)) return unknownVariant(*variantId);
  auto& memory = previews_.slot;
  const bool sameSlot = memory && memory->index == index && memory->variantId == variantId;
  if (live) {
    const ColorValue value = parseHexColor(color);
    if (unpackColor(value).a == 0) return std::nullopt;
    if (!sameSlot) {
      previews_.restoreSlot(doc());
      memory = SlotScrub{variantId, index, slotValue(palette, variantId, index)};
    }
    storeSlotValue(palette, variantId, index, value);
    host_.editor().touch();
    host_.syncPaletteColors();
    return std::nullopt;
  }
  if (sameSlot) previews_.restoreSlot(doc());
  const PaletteVariant* variant = variantId ? findVariant(palette, *variantId) : nullptr;
  const bool current = showsSlot(palette, variant, host_.tools().currentColor(), index);
  const bool background = showsSlot(palette, variant, host_.tools().backgroundColor(), index);
  const Op op = variantId ? Op{{"op", "setVariantColor"},
                               {"variantId", *variantId},
                               {"index", index},
                               {"color", color}}
                          : Op{{"op", "setPaletteColor"}, {"index", index}, {"color", color}};
  const OpResult result = applyOp(host_.editor(), op);
  if (auto refusal = opRefused(result)) {
    if (sameSlot) host_.sync();
    return refusal;
  }
  followSlot(index, current, background);
  host_.sync();
  return std::nullopt;
}

void PaletteActions::cancelSlotEdit() {
  if (!previews_.restoreSlot(doc())) return;
  host_.editor().touch();
  host_.sync();
}

std::optional<Failure> PaletteActions::shiftVariantColors(const EntityId& variantId,
                                                          const Json& target, double dh, double ds,
                                                          double dl, bool live) {
  Document& doc = this->doc();
  PaletteVariant* variant = findVariant(doc.palette, variantId);
  if (!variant) return unknownVariant(variantId);
  auto& memory = previews_.shift;
  const bool sameVariant = memory && memory->variantId == variantId;
  if (live) {
    if (!sameVariant) {
      previews_.restoreShift(doc);
      memory = ShiftScrub{variantId, variantColorsOf(doc.palette, *variant)};
    }
    auto indices = resolveColorTarget(doc, target.is_null() ? nullptr : &target);
    if (!indices) return indices.failure();
    storeVariantColors(*variant, memory->before);
    storeVariantColors(*variant, shiftedVariantColors(doc.palette, *variant, *indices, dh, ds, dl));
    host_.editor().touch();
    host_.syncPaletteColors();
    return std::nullopt;
  }
  if (sameVariant) previews_.restoreShift(doc);
  auto indexShowing = [&](const std::string& color) {
    return exactColorIndexInVariant(doc.palette, variant, parseHexColor(color));
  };
  const int current = indexShowing(host_.tools().currentColor());
  const int background = indexShowing(host_.tools().backgroundColor());
  Op op{{"op", "shiftVariantColors"}, {"variantId", variantId}, {"dh", dh}, {"ds", ds}, {"dl", dl}};
  if (!target.is_null()) op["target"] = target;
  if (auto refusal = opRefused(applyOp(host_.editor(), op))) {
    if (sameVariant) host_.sync();
    return refusal;
  }
  const Palette& palette = doc.palette;
  const PaletteVariant* shifted = findVariant(palette, variantId);
  if (current >= 1)
    host_.tools().setCurrentColor(formatHexColor(effectiveColorAt(palette, shifted, current)));
  if (background >= 1)
    host_.tools().setBackgroundColor(
        formatHexColor(effectiveColorAt(palette, shifted, background)));
  host_.sync();
  return std::nullopt;
}

void PaletteActions::cancelVariantShift() {
  if (!previews_.shift) return;
  const bool exists = findVariant(doc().palette, previews_.shift->variantId);
  previews_.restoreShift(doc());
  if (!exists) return;
  host_.editor().touch();
  host_.sync();
}

}  // namespace zek
