#pragma once
// A small popover about one layer, in the window's top layer (the timeline's opacity and
// outline popovers). One is open at a time. It closes on a press outside it, on Escape, on a
// resize of the window, when the window loses focus, and once its layer no longer exists
// (deleted by the user, an undo or an agent).
#include "panels/layers/layer_commands.hpp"
#include "panels/palette/palette_popover.hpp"

namespace zek {

class LayerPopover : public PalettePopover {
 public:
  LayerPopover(QWidget* window, LayerCommands& commands, EntityId layerId, const QString& title,
               const QString& subject);
  ~LayerPopover() override;

  const EntityId& layerId() const { return layerId_; }
  // The layer as the controller has it now; nullptr once it is gone.
  const LayerRow* layer() const;
  void close();

  // The open one, or nullptr.
  static LayerPopover* current();

 private:
  LayerCommands& commands_;
  EntityId layerId_;
  int subscription_ = 0;
};

}  // namespace zek
