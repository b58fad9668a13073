#pragma once
// What the layers panel and the timeline's layer column do with a gesture on a layer row: the
// click selection, a drop, copy and paste with their notices, and the layer context menu.
// Both panels share one object, so a change of the selection or the active layer made in one
// repaints the other (the controller keeps both without publishing a view).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "panels/layers/layer_rules.hpp"
#include "panels/layers/layer_shell.hpp"
#include "panels/layers/row_layout.hpp"
#include "ui/keymap/keymap_commands.hpp"
#include "ui/widgets/context_menu.hpp"

namespace zek {

class LayerDocument;
namespace strings {
class StringTable;
}

struct LayerPanelServices {
  // What the layer rows read and change.
  LayerDocument& document;
  const strings::StringTable& strings;
  // The window around the rows: its notices, the terrain-layer dialog, the shortcut texts.
  std::unique_ptr<LayerShell> shell;
};

class LayerCommands {
 public:
  explicit LayerCommands(LayerPanelServices services);

  LayerDocument& document() { return s_.document; }
  const strings::StringTable& strings() const { return s_.strings; }
  QString text(std::string_view key) const;
  // The title of a part of a layer's row in either panel: its buttons, marks and badges; ""
  // for a part without one (the picture, the name).
  QString partTitle(const LayerRow& layer, RowPart part) const;

  // Told after every change this object makes that publishes no view.
  int listen(std::function<void()> listener);
  void unlisten(int id);

  // A click on a row (not on its buttons or the rename field).
  void click(const EntityId& layerId, layer_rules::ClickModifiers modifiers);
  // A row dragged onto another one: moved, or copied with Alt.
  void drop(const EntityId& draggedId, const EntityId& targetId, bool copy);
  void copyLayers(const std::vector<EntityId>& ids);
  void pasteLayers(const EntityId& clickedId);
  void addTerrainLayer();
  // A new layer above the active one; a layer the pixel budget refuses shows the refusal.
  void addLayer();
  // The layer keys: the active layer's alpha lock flipped; the selected layers merged, or
  // the active one with the one below it among its siblings (a group alone).
  void toggleAlphaLock();
  void mergeLayers();
  // The shell's notices.
  void showNotice(const std::string& text, bool error);
  void showOpError(const Failure& refusal);
  // A command's shortcut text.
  QString kbd(KeymapCommand command) const;
  // The layer menu for a right-click on a layer's row: the selection becomes that layer when
  // it was not in it, and the layer becomes active.
  // Tells the listeners (after a change of the selection or the active layer made elsewhere).
  void changed();
  std::vector<ContextMenuItem> menuFor(const EntityId& layerId,
                                       std::function<void()> openProperties,
                                       std::function<void()> startRename);

 private:
  ContextMenuItem labelRow(const LayerRow& layer);

  LayerPanelServices s_;
  std::map<int, std::function<void()>> listeners_;
  int nextListener_ = 0;
};

}  // namespace zek
