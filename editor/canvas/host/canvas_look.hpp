#pragma once
// The canvas's settings, read and resolved once per change of the settings.
#include "canvas/view/canvas_scene.hpp"
#include "controller/seams/settings_reader.hpp"

namespace zek {

CanvasLook readCanvasLook(const SettingsReader& settings);

}  // namespace zek
