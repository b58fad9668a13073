#pragma once
// Colour values and palette helpers.
//
//   packColor, unpackColor, parseHexColor, formatHexColor   core/color/color_value.hpp
//   okhslToRgb, rgbToOkhsl, interpolateRampColors           core/color/okhsl.hpp
//   paletteIndicesBetween                                   core/color/palette_remap.hpp
//   maxCycleStepMs                                          core/model/meta.hpp
//   withPaletteVariant                                      core/composite/variant_view.hpp
#include "core/color/color_value.hpp"
#include "core/color/okhsl.hpp"
#include "core/color/palette_remap.hpp"
#include "core/composite/variant_view.hpp"
#include "core/model/meta.hpp"
