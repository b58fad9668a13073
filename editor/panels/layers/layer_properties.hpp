#pragma once
// The layer properties popover (name, label colour and, for layers that are not groups,
// opacity, alpha lock and the outline) and the outline editor it holds. One popover at a
// time; it closes on a press outside it, on Escape and with its Close button, and once its
// layer no longer exists.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "controller/actions/layer_actions.hpp"
#include "panels/layers/layer_commands.hpp"

namespace zek {

class PalettePopover;

// The outline of a layer, or the default (colour 1, width 1, square, outside) dimmed while
// none is set; every control but the colours is disabled then. Changes go out as patches
// (the controller applies a patch to the default when there is no outline).
class OutlineEditor : public QWidget {
 public:
  OutlineEditor(const std::optional<LayerOutline>& outline, const std::vector<std::string>& palette,
                const LayerCommands& commands, QWidget* parent = nullptr);
  // A patch and the live flag (set while the width slider moves).
  std::function<void(const OutlinePatch&, bool live)> onChange;
};

// Opens the popover for the layer, centred in the window (a popover already open closes).
PalettePopover* openLayerProperties(QWidget* window, LayerCommands& commands,
                                    const EntityId& layerId);
// The open popover, or nullptr.
PalettePopover* openLayerPropertiesPopover();

}  // namespace zek
