#pragma once
// What the export dialogs render and name.
//
//   flattenFrame                              core/composite/flatten.hpp
//   tagFrameIds                               core/model/spans.hpp
//   hasCyclingRamps, planCycleBake            core/animation/color_cycling.hpp
//   sprite sheets, export names and scales    core/export/ (sheet layout, file names)
//   file service, images and GIF encoding     formats/ (the file actions and codecs)
#include "core/animation/color_cycling.hpp"
#include "core/composite/flatten.hpp"
#include "core/model/spans.hpp"
