// Setting, adding and importing palette colours.
#include <unordered_map>

#include "core/color/palette.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/history/palette_commands.hpp"
#include "ops/op_messages.hpp"
#include "ops/palette/palette_ops.hpp"
#include "ops/palette/palette_support.hpp"

namespace zek {

using M = OpMessage;

OpResult setPaletteColorOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Palette& palette = editor.doc().palette;
  auto index = checkPaletteIndex(editor.doc(), args.get("index"));
  if (!index) return opFailure(index.failure());
  const Json* given = args.get("color");
  auto color = opaqueColor(given);
  if (!color) return opFailure(opRefusal(M::InvalidColorToFree, {shown(given)}));
  if (palette.colors[static_cast<std::size_t>(*index)] == *color) {
    return opSuccessWith(0, "index", *index);
  }
  if (const int at = exactColorIndex(palette, *color); at >= 0) {
    return opFailure(opRefusal(M::ColorAtOtherIndex, {formatHexColor(*color), std::to_string(at)}));
  }
  std::vector<ColorValue> after = palette.colors;
  after[static_cast<std::size_t>(*index)] = *color;
  const long long used = indexUsage(editor.doc(), *index);
  editor.apply(setPaletteCommand(palette.colors, std::move(after)));
  return opSuccessWith(used, "index", *index);
}

OpResult addPaletteColorOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Palette& palette = editor.doc().palette;
  const Json* given = args.get("color");
  auto color = opaqueColor(given);
  if (!color) return opFailure(opRefusal(M::InvalidColor, {shown(given)}));
  if (const int at = exactColorIndex(palette, *color); at >= 0) {
    return opFailure(opRefusal(M::ColorAlreadyAt, {formatHexColor(*color), std::to_string(at)}));
  }
  if (palette.colors.size() >= kMaxPaletteColors) {
    return opFailure(opRefusal(M::PaletteFullRemoveFirst, {std::to_string(kMaxPaletteColors - 1)}));
  }
  std::vector<ColorValue> after = palette.colors;
  after.push_back(*color);
  const int index = static_cast<int>(after.size()) - 1;
  editor.apply(setPaletteCommand(palette.colors, std::move(after)));
  return opSuccessWith(0, "index", index);
}

OpResult importPaletteOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Palette& palette = editor.doc().palette;
  const Json* colors = asList(args.get("colors"));
  if (!colors || colors->empty()) return opFailure(opRefusal(M::ImportNeedsColors));
  const Json* names = args.get("names");
  if (names && (!names->is_array() || names->size() != colors->size())) {
    return opFailure(opRefusal(M::ImportNamesAlign));
  }
  std::vector<ColorValue> parsed;
  for (const auto& entry : *colors) {
    auto color = opaqueColor(&entry);
    if (!color) return opFailure(opRefusal(M::InvalidColor, {shown(&entry)}));
    parsed.push_back(*color);
  }
  const std::size_t length = palette.colors.size();
  std::vector<ColorValue> after = palette.colors;
  std::vector<std::optional<std::string>> afterNames = namesOf(palette);
  std::unordered_map<ColorValue, std::size_t> firstAt;  // colour -> first index holding it
  for (std::size_t i = length; i-- > 0;) firstAt[after[i]] = i;
  long long added = 0;
  bool named = false;
  for (std::size_t k = 0; k < parsed.size(); ++k) {
    auto name = names ? trimmedName(&(*names)[k]) : std::nullopt;
    auto [it, isNew] = firstAt.try_emplace(parsed[k], after.size());
    if (isNew) {
      after.push_back(parsed[k]);
      afterNames.push_back(std::move(name));
      ++added;
    } else if (it->second < length && name && !afterNames[it->second]) {
      afterNames[it->second] = std::move(name);
      named = true;
    }
  }
  if (added == 0 && !named) return opSuccess(0);
  if (after.size() > kMaxPaletteColors) {
    return opFailure(
        opRefusal(M::ImportLimit, {std::to_string(length - 1), std::to_string(added)}));
  }
  editor.apply(
      setPaletteCommand(palette.colors, std::move(after), namesOf(palette), std::move(afterNames)));
  return opSuccess(added);
}

}  // namespace zek
