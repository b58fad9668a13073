#include "core/history/palette_commands.hpp"

#include <memory>

#include "core/history/record_list_delta.hpp"

namespace zek {

namespace {

// A palette list's change by slot: a slot belongs to the change when the two sides differ
// there (in value, or one side ends before it). Applied, the change writes its own slots and
// leaves the others as they are now; the list ends where the side it goes to ends, unless a
// slot it does not own stands behind that.
template <class V>
std::vector<V> changeSlots(std::vector<V> list, const std::vector<V>& from,
                           const std::vector<V>& to) {
  const auto owned = [&](std::size_t i) {
    const bool inFrom = i < from.size(), inTo = i < to.size();
    return inFrom != inTo || (inFrom && !(from[i] == to[i]));
  };
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (!owned(i)) continue;
    while (list.size() < i) list.push_back(to[list.size()]);
    if (list.size() == i) {
      list.push_back(to[i]);
    } else {
      list[i] = to[i];
    }
  }
  while (list.size() > to.size() && owned(list.size() - 1)) list.pop_back();
  return list;
}

struct PaletteLists {
  std::vector<ColorValue> colors;
  std::optional<PaletteNames> names;
  std::optional<PalettePositions> positions;
};

// Names and positions follow only when both sides give them; given on the side the change goes
// to alone, they are set whole.
template <class V>
void changeParallel(std::optional<std::vector<V>>& stored, std::vector<V> now,
                    const std::optional<std::vector<V>>& from,
                    const std::optional<std::vector<V>>& to, std::size_t length) {
  if (!to) return;
  if (!from) {
    stored = *to;
    return;
  }
  std::vector<V> list = changeSlots(std::move(now), *from, *to);
  list.resize(length);
  stored = std::move(list);
}

void changePalette(Palette& palette, const PaletteLists& from, const PaletteLists& to) {
  // The names and positions as long as the colours before the colours change.
  PaletteNames names = namesOf(palette);
  PalettePositions positions = positionsOf(palette);
  palette.colors = changeSlots(std::move(palette.colors), from.colors, to.colors);
  const std::size_t length = palette.colors.size();
  changeParallel(palette.names, std::move(names), from.names, to.names, length);
  changeParallel(palette.positions, std::move(positions), from.positions, to.positions, length);
}

}  // namespace

EditCommand setPaletteCommand(std::vector<ColorValue> beforeColors,
                              std::vector<ColorValue> afterColors,
                              std::optional<PaletteNames> beforeNames,
                              std::optional<PaletteNames> afterNames,
                              std::optional<PalettePositions> beforePositions,
                              std::optional<PalettePositions> afterPositions) {
  auto before = std::make_shared<const PaletteLists>(
      PaletteLists{std::move(beforeColors), std::move(beforeNames), std::move(beforePositions)});
  auto after = std::make_shared<const PaletteLists>(
      PaletteLists{std::move(afterColors), std::move(afterNames), std::move(afterPositions)});
  return {"setPalette",
          [before, after](Document& doc) { changePalette(doc.palette, *before, *after); },
          [before, after](Document& doc) { changePalette(doc.palette, *after, *before); }};
}

EditCommand setRampsCommand(std::vector<Ramp> before, std::vector<Ramp> after) {
  return recordListCommand("setRamps", before, after,
                           [](Document& doc) -> std::vector<Ramp>& { return doc.ramps; });
}

EditCommand setVariantsCommand(std::optional<std::vector<PaletteVariant>> before,
                               std::optional<std::vector<PaletteVariant>> after) {
  using Variants = std::vector<PaletteVariant>;
  auto delta = std::make_shared<RecordListDelta<PaletteVariant>>(before.value_or(Variants{}),
                                                                 after.value_or(Variants{}));
  const bool hadList = before.has_value(), hasList = after.has_value();
  // Whether the palette keeps a (possibly empty) list follows the side the change goes to
  // when the two sides differ in it.
  const auto change = [delta, hadList, hasList](Document& doc, bool forward) {
    auto& variants = doc.palette.variants;
    Variants list = variants.value_or(Variants{});
    delta->apply(list, forward);
    const bool fromList = forward ? hadList : hasList, toList = forward ? hasList : hadList;
    if (!list.empty() || (fromList != toList ? toList : variants.has_value())) {
      variants = std::move(list);
    } else {
      variants.reset();
    }
  };
  return {"setVariants", [change](Document& doc) { change(doc, true); },
          [change](Document& doc) { change(doc, false); }};
}

}  // namespace zek
