#pragma once
// What the export dialogs render and name.
//
//   flattenFrame                                      core/composite/flatten.hpp
//   renderFrameScaled, renderFrameRegion              core/export/slice_export.hpp
//   safeFileName, clipRectToCanvas, gifFileName,
//   sequenceFileNames                                 core/export/export_names.hpp
//   exportScales, sheetScales, sheetSpacings          core/export/export_choices.hpp
//   SpriteSheetOptions, SpriteSheetJson,
//   layoutSpriteSheet, renderSpriteSheet              core/export/sprite_sheet.hpp
//   autotileBaseRect, layoutAutotileSheet,
//   autotileCellOrigin, renderAutotileSheet,
//   buildGodotTileSet, buildTiledTileset             core/export/autotile_sheet.hpp
//   tagFrameIds                                       core/model/spans.hpp
//   hasCyclingRamps, planCycleBake                    core/animation/color_cycling.hpp
//   encodePng                                         formats/image/image_codec.hpp
#include "core/animation/color_cycling.hpp"
#include "core/composite/flatten.hpp"
#include "core/export/autotile_sheet.hpp"
#include "core/export/export_choices.hpp"
#include "core/export/export_names.hpp"
#include "core/export/slice_export.hpp"
#include "core/export/sprite_sheet.hpp"
#include "core/model/spans.hpp"
#include "formats/image/image_codec.hpp"
