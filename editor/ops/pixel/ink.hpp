#pragma once
// Ink parameters of the drawing ops: palette policy, dither, symmetry and wrap.
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "core/raster/dither.hpp"
#include "core/symmetry/compiled_symmetry.hpp"
#include "core/util/result.hpp"
#include "core/util/wrap.hpp"
#include "ops/op_args.hpp"
#include "ops/op_editor.hpp"

namespace zek {

enum class PalettePolicy { Add, Snap, Reject };

// The op's `palette` parameter; "add" when absent.
Result<PalettePolicy> readPalettePolicy(const Json* value);
// A colour text as a palette index under the policy; a missing colour reads as transparent,
// a text that is not a colour (colorTextValue) is refused.
// "add" appends to the editor's palette in place.
Result<int> colorToIndex(OpEditor& editor, const Json* color, PalettePolicy policy);
Result<int> colorToIndex(OpEditor& editor, const std::string& color, PalettePolicy policy);

// A two-colour ink: `on` where the pattern is on, else `off` (-1 leaves the pixel).
struct Ink {
  const DitherMask* mask = nullptr;
  int on = 0;
  int off = -1;
  int at(int x, int y) const { return ditherMaskAt(*mask, x, y) ? on : off; }
};

std::optional<std::string> checkDitherParam(const Json* dither);
Result<std::optional<Ink>> makeDitherInk(OpEditor& editor, const Json* dither, int colorIndex,
                                         PalettePolicy policy);
// Null pointer: no symmetry.
Result<CompiledSymmetryPtr> checkSymmetryParam(const Json* symmetry, int width, int height);
// Only the axes of a symmetry parameter (its mirrors ignored).
Result<Symmetry> checkSymmetryAxes(const Json* symmetry, int width, int height);
Result<std::optional<TileMode>> checkWrapParam(const Json* wrap);

}  // namespace zek
