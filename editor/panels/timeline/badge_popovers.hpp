#pragma once
// The popovers of the badges in the timeline's layer column.
#include <QRect>

#include "panels/layers/layer_popover.hpp"

namespace zek {

// The opacity popover of a layer that is not a group: its value, a slider 10–100, the presets
// 25, 50, 75 and 100 (the current one marked) and a note that opacity is for viewing only.
// Placed by the pointer (window coordinates).
LayerPopover* openOpacityPopover(QWidget* window, LayerCommands& commands, const EntityId& layerId,
                                 QPoint pointer);

// The outline popover: the layer's name, an on/off toggle and the outline editor; placed under
// the anchor (window coordinates) with the right edges aligned, or above it near the window's
// bottom, and kept 6 px inside the window.
LayerPopover* openOutlinePopover(QWidget* window, LayerCommands& commands, const EntityId& layerId,
                                 QRect anchor);

}  // namespace zek
