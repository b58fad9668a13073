// Palette variants: created, renamed, reordered and deleted in place; their colours recorded.
#include <algorithm>

#include "core/color/variant_shift.hpp"
#include "core/history/palette_commands.hpp"
#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "ops/named_records.hpp"
#include "ops/op_messages.hpp"
#include "ops/palette/palette_ops.hpp"
#include "ops/palette/palette_support.hpp"

namespace zek {
namespace {

using M = OpMessage;

PaletteVariant* variantOf(Palette& palette, const Json* id) {
  const std::string* text = asText(id);
  return text ? findVariant(palette, *text) : nullptr;
}

Result<std::string> checkVariantName(const Palette& palette, const Json* value,
                                     const std::string& ownId = {}) {
  return checkRecordName(variantsOf(palette), value,
                         {M::VariantNameEmpty, M::VariantNameDuplicate, M::VariantNameTooLong},
                         ownId);
}

OpResult withVariant(long long changed, const std::string& id) {
  return opSuccessWith(changed, "variantId", id);
}

// The variant list with one variant's colours replaced.
std::vector<PaletteVariant> withColors(const Palette& palette, const std::string& id,
                                       std::vector<std::optional<ColorValue>> colors) {
  std::vector<PaletteVariant> out = variantsOf(palette);
  for (auto& v : out) {
    if (v.id == id) v.colors = colors;
  }
  return out;
}

}  // namespace

Result<std::vector<int>> resolveColorTarget(const Document& doc, const Json* target) {
  std::vector<int> out;
  if (!target || isJsonText(target, "all")) {
    for (int i = 1; i < static_cast<int>(doc.palette.colors.size()); ++i) out.push_back(i);
    return out;
  }
  if (target->is_object()) {
    if (const Json* rampId = member(target, "rampId")) {
      const std::string* id = asText(rampId);
      for (const Ramp& ramp : doc.ramps) {
        if (id && ramp.id == *id) return ramp.indices;
      }
      return fail(opRefusal(M::UnknownRamp, {shown(rampId)}));
    }
    if (const Json* indices = asList(member(target, "indices"))) {
      for (const auto& entry : *indices) {
        auto index = checkPaletteIndex(doc, &entry);
        if (!index) return fail(index.failure());
        out.push_back(*index);
      }
      return out;
    }
  }
  return fail(opRefusal(M::ColorTargetInvalid));
}

OpResult addVariantOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Palette);
  const OpArgs args(op);
  Palette& palette = editor.doc().palette;
  auto name = checkVariantName(palette, args.get("name"));
  if (!name) return opFailure(name.failure());
  if (variantsOf(palette).size() >= kMaxPaletteVariants) {
    return opFailure(opRefusal(M::VariantLimit));
  }
  PaletteVariant variant{newId("variant"), *name, {}};
  if (const Json* from = args.get("from")) {
    const PaletteVariant* source = variantOf(palette, from);
    if (!source) return opFailure(opRefusal(M::UnknownVariant, {shown(from)}));
    variant.colors = variantColorsOf(palette, *source);
  }
  if (!palette.variants) palette.variants.emplace();
  palette.variants->push_back(variant);
  return withVariant(0, variant.id);
}

OpResult setVariantOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Palette);
  const OpArgs args(op);
  Palette& palette = editor.doc().palette;
  PaletteVariant* variant = variantOf(palette, args.get("variantId"));
  if (!variant) return opFailure(opRefusal(M::UnknownVariant, {shown(args.get("variantId"))}));
  const std::string id = variant->id;
  std::string name = variant->name;
  if (const Json* given = args.get("name")) {
    auto checked = checkVariantName(palette, given, id);
    if (!checked) return opFailure(checked.failure());
    name = *checked;
  }
  auto& list = *palette.variants;
  const auto count = static_cast<std::int64_t>(list.size());
  std::optional<std::int64_t> order;
  if (const Json* given = args.get("order")) {
    order = jsonIntegerIn(given, 0, count - 1);
    if (!order) {
      return opFailure(opRefusal(M::VariantOrderRange, {shown(given), std::to_string(count - 1)}));
    }
  }
  variant->name = name;
  if (order) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& v) { return v.id == id; });
    PaletteVariant moved = std::move(*it);
    list.erase(it);
    list.insert(list.begin() + *order, std::move(moved));
  }
  return withVariant(0, id);
}

OpResult deleteVariantOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Palette);
  const OpArgs args(op);
  Palette& palette = editor.doc().palette;
  const PaletteVariant* variant = variantOf(palette, args.get("variantId"));
  if (!variant) return opFailure(opRefusal(M::UnknownVariant, {shown(args.get("variantId"))}));
  const std::string id = variant->id;
  std::erase_if(*palette.variants, [&](const auto& v) { return v.id == id; });
  if (palette.activeVariantId == id) palette.activeVariantId.reset();
  return opSuccess(0);
}

OpResult setVariantColorOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  const Palette& palette = doc.palette;
  const PaletteVariant* variant = variantOf(editor.doc().palette, args.get("variantId"));
  if (!variant) return opFailure(opRefusal(M::UnknownVariant, {shown(args.get("variantId"))}));
  auto index = checkPaletteIndex(doc, args.get("index"));
  if (!index) return opFailure(index.failure());
  const Json* color = args.get("color");
  std::optional<ColorValue> value;
  if (!color || !color->is_null()) {
    if (!asText(color)) return opFailure(opRefusal(M::VariantColorType));
    value = opaqueColor(color);
    if (!value) return opFailure(opRefusal(M::VariantColorInvalid, {shown(color)}));
  }
  auto colors = variantColorsOf(palette, *variant);
  const auto slot = static_cast<std::size_t>(*index);
  OpResult result = withVariant(0, variant->id);
  result["index"] = *index;
  if (colors[slot] == value) return result;
  colors[slot] = value;
  result["changed"] = indexUsage(doc, *index);
  editor.apply(setVariantsCommand(palette.variants, withColors(palette, variant->id, colors)));
  return result;
}

OpResult shiftVariantColorsOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  const Palette& palette = doc.palette;
  const PaletteVariant* variant = variantOf(editor.doc().palette, args.get("variantId"));
  if (!variant) return opFailure(opRefusal(M::UnknownVariant, {shown(args.get("variantId"))}));
  double shift[3] = {0, 0, 0};
  const char* names[3] = {"dh", "ds", "dl"};
  for (int k = 0; k < 3; ++k) {
    const Json* given = args.get(names[k]);
    if (!given) continue;
    if (!isFiniteNumber(given)) return opFailure(opRefusal(M::ShiftNotFinite));
    shift[k] = given->get<double>();
  }
  auto indices = resolveColorTarget(doc, args.get("target"));
  if (!indices) return opFailure(indices.failure());
  if (shift[0] == 0 && shift[1] == 0 && shift[2] == 0) return withVariant(0, variant->id);
  const auto before = variantColorsOf(palette, *variant);
  auto after = shiftedVariantColors(palette, *variant, *indices, shift[0], shift[1], shift[2]);
  if (after == before) return withVariant(0, variant->id);
  const auto usage = indexUsages(doc);
  long long changed = 0;
  for (std::size_t i = 0; i < after.size() && i < usage.size(); ++i) {
    if (after[i] != before[i]) changed += usage[i];
  }
  const std::string id = variant->id;
  editor.apply(setVariantsCommand(palette.variants, withColors(palette, id, std::move(after))));
  return withVariant(changed, id);
}

}  // namespace zek
