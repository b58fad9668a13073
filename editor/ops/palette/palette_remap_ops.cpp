// Removing and moving a palette colour: every image, the palette lists, the ramps and the
// variants follow the index table (the images by their own commands, the rest renumbered as
// the document stands whenever the step runs).
#include <algorithm>

#include "core/color/palette_lookup.hpp"
#include "core/color/palette_remap.hpp"
#include "core/history/remap_commands.hpp"
#include "core/history/slot_renumber_commands.hpp"
#include "core/util/json_fields.hpp"
#include "ops/op_args.hpp"
#include "ops/op_messages.hpp"
#include "ops/palette/palette_ops.hpp"
#include "ops/palette/palette_support.hpp"

namespace zek {
namespace {

using M = OpMessage;

// Where the pixels of a used index r go: its merge target, 0 to clear them, or the refusal.
Result<int> mergeTarget(const Palette& palette, const Json* onUsed, int r, long long used) {
  if (!onUsed || onUsed->is_null() || isJsonText(onUsed, "error")) {
    return fail(
        opRefusal(M::PaletteIndexUsed,
                  {std::to_string(r), formatHexColor(palette.colors[r]), std::to_string(used)}));
  }
  if (isJsonText(onUsed, "clear")) return 0;
  const Json* mergeTo = member(onUsed, "mergeTo");
  if (!mergeTo) return 0;
  const auto length = static_cast<std::int64_t>(palette.colors.size());
  int target = -1;
  if (auto index = jsonIntegerIn(mergeTo, 0, length - 1)) {
    target = static_cast<int>(*index);
  } else if (const std::string* text = asText(mergeTo)) {
    auto color = colorTextValue(*text);
    if (!color) return fail(color.failure());
    target = exactColorIndex(palette, *color);
  }
  if (target < 0) return fail(opRefusal(M::MergeToNotInPalette, {shown(mergeTo)}));
  if (target == r) return fail(opRefusal(M::MergeToSame));
  return target;
}

}  // namespace

OpResult removePaletteColorOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  const Palette& palette = doc.palette;
  auto index = checkPaletteIndex(doc, args.get("index"));
  if (!index) return opFailure(index.failure());
  const int r = *index;
  const int count = static_cast<int>(palette.colors.size());
  const std::vector<const Cel*> images = paletteImages(doc);
  std::vector<std::size_t> uses;
  long long used = 0;
  for (const Cel* cel : images) {
    uses.push_back(static_cast<std::size_t>(
        std::count(cel->pixels->begin(), cel->pixels->end(), static_cast<std::uint8_t>(r))));
    used += static_cast<long long>(uses.back());
  }
  int target = 0;
  if (used > 0) {
    auto merge = mergeTarget(palette, args.get("onUsed"), r, used);
    if (!merge) return opFailure(merge.failure());
    target = *merge;
  }
  const std::vector<int> table = removalRemap(count, r, target);
  // A merge into the next index keeps r's number: then only the indices above r change.
  const bool keepsNumber = table[static_cast<std::size_t>(r)] == r;
  const IndexRemap remap(table);
  std::vector<EditCommand> commands;
  for (std::size_t k = 0; k < images.size(); ++k) {
    const Cel& cel = *images[k];
    if ((uses[k] > 0 && !keepsNumber) || remap.changesAny(*cel.pixels)) {
      commands.push_back(remapPixelsCommand(cel.layerId, cel.frameId, table, r));
    }
  }
  commands.push_back(renumberSlotsCommand(table, r));
  recordAll(editor, std::move(commands), "removePaletteColor");
  return opSuccess(used);
}

OpResult movePaletteColorOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  const Palette& palette = doc.palette;
  auto from = checkPaletteIndex(doc, args.get("from"));
  if (!from) return opFailure(from.failure());
  auto to = checkPaletteIndex(doc, args.get("to"));
  if (!to) return opFailure(to.failure());
  if (*from == *to) return opSuccessWith(0, "index", *to);
  const std::vector<int> table = moveRemap(static_cast<int>(palette.colors.size()), *from, *to);
  std::vector<EditCommand> commands;
  long long changed = 0;
  const IndexRemap remap(table);
  for (const Cel* cel : paletteImages(doc)) {
    const std::size_t n = remap.changedCount(*cel->pixels);
    if (n == 0) continue;
    changed += static_cast<long long>(n);
    commands.push_back(remapPixelsCommand(cel->layerId, cel->frameId, table, std::nullopt));
  }
  commands.push_back(renumberSlotsCommand(table, std::nullopt));
  recordAll(editor, std::move(commands), "movePaletteColor");
  return opSuccessWith(changed, "index", *to);
}

}  // namespace zek
