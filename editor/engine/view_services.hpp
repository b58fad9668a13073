#pragma once
// Animation, view and geometry helpers.
//
//   navigateFrame, nextPlaybackFrame                   core/animation/playback.hpp
//   zoomPresets, stepZoom, fitZoom, zoomToRect         core/view/zoom.hpp
//   defaultDocFloatZoom, defaultImageFloatZoom         core/view/float_zoom.hpp
//   quadMetrics, isParallelogram,
//   applyTransformEntry, quadScalePercent              core/editing/quad_metrics.hpp
//   dragCorner, distortCorner, dragEdge, snapFactor    core/editing/quad_handles.hpp
//   FloatWindowStore                                   core/view/float_window_store.hpp
//   gridBounds                                         core/selection/bounds.hpp
//   wrapsX, wrapsY                                     core/util/wrap.hpp
//   mirrorNames                                        core/symmetry/compiled_symmetry.hpp
//   ditherPatternIds, ditherPatterns, ditherMaskAt     core/raster/dither.hpp
//   listFonts, getFont                                 core/text/bitmap_font.hpp
//   rasterizeText                                      core/text/text_raster.hpp
//   resolveBrush                                       core/tools/resolve_brush.hpp
//   toolHasBrush                                       core/tools/shape_tools.hpp
#include "core/animation/playback.hpp"
#include "core/editing/quad_handles.hpp"
#include "core/editing/quad_metrics.hpp"
#include "core/raster/dither.hpp"
#include "core/selection/bounds.hpp"
#include "core/symmetry/compiled_symmetry.hpp"
#include "core/text/bitmap_font.hpp"
#include "core/text/text_raster.hpp"
#include "core/tools/resolve_brush.hpp"
#include "core/tools/shape_tools.hpp"
#include "core/util/wrap.hpp"
#include "core/view/float_window_store.hpp"
#include "core/view/float_zoom.hpp"
#include "core/view/zoom.hpp"
