#pragma once
// What the palette, variant and ramp ops share: the palette index check, colour parameters,
// pixel usage and the rewriting of every image through an index table.
#include <array>
#include <optional>
#include <vector>

#include "core/color/index_remap.hpp"
#include "core/history/edit_command.hpp"
#include "core/util/result.hpp"
#include "ops/op_args.hpp"
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

// The first cel of each distinct image (linked cels count once) whose bytes are palette
// indices. Terrain layers hold painted-cell flags, not colours: counting them as index 1, or
// remapping them with the colours, would recolour nothing and wipe or scramble their painting,
// so they are left out.
std::vector<const Cel*> paletteImages(const Document& doc);
// Pixels holding the index, over the palette images.
long long indexUsage(const Document& doc, int index);
// Pixels holding each index, over the palette images.
std::array<long long, 256> indexUsages(const Document& doc);

// An index 1 .. palette length − 1.
Result<int> checkPaletteIndex(const Document& doc, const Json* value);
// A colour text (readColorText, strict) that is not transparent; none for anything else.
std::optional<ColorValue> opaqueColor(const Json* value);

// The indices a colour target names: "all" (or no target), {rampId} or {indices}; the
// unknown-ramp, palette-index or target-shape message otherwise.
Result<std::vector<int>> resolveColorTarget(const Document& doc, const Json* target);

// Records the commands as one step: the command itself when there is one, else a composite
// under the name.
void recordAll(OpEditor& editor, std::vector<EditCommand> commands, const char* name);

}  // namespace zek
