// Names, grid cells, sorting and the grid size of the palette: changed in place.
#include "core/color/palette_sort.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/utf16.hpp"
#include "ops/op_messages.hpp"
#include "ops/palette/palette_ops.hpp"
#include "ops/palette/palette_support.hpp"

namespace zek {
namespace {

using M = OpMessage;
constexpr std::size_t kMaxNameUnits = 64;

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// One side of the palette grid: its parameter, range, field and messages.
struct GridSide {
  const char* param;
  int max;
  std::optional<int> Palette::*field;
  int PaletteCell::*coordinate;
  OpMessage invalid, shrink;
};

constexpr GridSide kColumns{"cols",          64,          &Palette::gridCols,
                            &PaletteCell::x, M::GridCols, M::GridColsShrink};
constexpr GridSide kRows{"rows",          256,         &Palette::gridRows,
                         &PaletteCell::y, M::GridRows, M::GridRowsShrink};

OpResult setGridSide(OpEditor& editor, const Op& op, const GridSide& side) {
  const OpArgs args(op);
  Palette& palette = editor.doc().palette;
  const Json* given = args.get(side.param);
  auto size = jsonIntegerIn(given, 1, side.max);
  if (!size) return opFailure(opRefusal(side.invalid, {shown(given)}));
  const auto positions = positionsOf(palette);
  long long beyond = 0;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    if (positions[i] && (*positions[i]).*side.coordinate >= *size) ++beyond;
  }
  if (beyond > 0) {
    return opFailure(opRefusal(side.shrink, {std::to_string(*size), std::to_string(beyond)}));
  }
  palette.*side.field = static_cast<int>(*size);
  return opSuccess(0);
}

}  // namespace

OpResult setPaletteColorNameOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Palette);
  const OpArgs args(op);
  Palette& palette = editor.doc().palette;
  auto index = checkPaletteIndex(editor.doc(), args.get("index"));
  if (!index) return opFailure(index.failure());
  const std::string* text = asText(args.get("name"));
  if (!text) return opFailure(opRefusal(M::ColorNameNotText));
  std::string name = trimSpaces(*text);
  if (utf16Length(name) > kMaxNameUnits) return opFailure(opRefusal(M::ColorNameTooLong));
  auto names = namesOf(palette);
  names[at(*index)] = name.empty() ? std::nullopt : std::optional(std::move(name));
  palette.names = std::move(names);
  return opSuccessWith(0, "index", *index);
}

OpResult placePaletteColorOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Palette);
  const OpArgs args(op);
  Palette& palette = editor.doc().palette;
  auto index = checkPaletteIndex(editor.doc(), args.get("index"));
  if (!index) return opFailure(index.failure());
  auto positions = positionsOf(palette);
  const Json* cell = args.get("cell");
  if (!cell || cell->is_null()) {
    positions[at(*index)] = std::nullopt;
  } else {
    const int cols = effectiveGridCols(palette);
    const int rows = palette.gridRows.value_or(kDefaultGridRows);
    const Json* x = member(cell, "x");
    const Json* y = member(cell, "y");
    auto cx = jsonIntegerIn(x, 0, cols - 1);
    if (!cx) return opFailure(opRefusal(M::CellXRange, {shown(x), std::to_string(cols)}));
    auto cy = jsonIntegerIn(y, 0, rows - 1);
    if (!cy) return opFailure(opRefusal(M::CellYRange, {shown(y), std::to_string(rows - 1)}));
    const PaletteCell target{static_cast<int>(*cx), static_cast<int>(*cy)};
    if (positions[at(*index)] == target) return opSuccessWith(0, "index", *index);
    for (std::size_t i = 1; i < positions.size(); ++i) {
      if (i != at(*index) && positions[i] == target) positions[i] = positions[at(*index)];
    }
    positions[at(*index)] = target;
  }
  palette.positions = std::move(positions);
  return opSuccessWith(0, "index", *index);
}

OpResult sortPaletteColorsOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Palette);
  const OpArgs args(op);
  Palette& palette = editor.doc().palette;
  const Json* indices = asList(args.get("indices"));
  if (!indices) return opFailure(opRefusal(M::SortIndicesList));
  const Json* by = args.get("by");
  const std::string* byText = asText(by);
  auto key = byText ? parsePaletteSortKey(*byText) : std::nullopt;
  if (!key) return opFailure(opRefusal(M::SortKeyUnknown, {shown(by)}));
  // The sort reads numbers; an entry of another kind is refused here with its own text.
  const auto length = static_cast<std::int64_t>(palette.colors.size());
  std::vector<double> list;
  for (const auto& entry : *indices) {
    auto index = jsonIntegerIn(&entry, 1, length - 1);
    if (!index) return opFailure(opRefusal(M::SortIndexRange, {shown(&entry)}));
    list.push_back(static_cast<double>(*index));
  }
  auto cells = sortPaletteCells(palette, activeVariant(palette), list, *key);
  if (!cells) return opFailure(cells.failure());
  auto positions = positionsOf(palette);
  for (const SortedCell& c : *cells) positions[at(c.index)] = c.cell;
  palette.positions = std::move(positions);
  return opSuccess(0);
}

OpResult setPaletteGridColsOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Palette);
  return setGridSide(editor, op, kColumns);
}

OpResult setPaletteGridRowsOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Palette);
  return setGridSide(editor, op, kRows);
}

}  // namespace zek
