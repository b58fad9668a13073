#include "panels/layers/layer_commands.hpp"

#include <algorithm>
#include <cmath>

#include "controller/roles/layer_document.hpp"
#include "core/clipboard/cel_clipboard.hpp"
#include "ui/strings/error_localizer.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

using namespace layer_rules;

LayerCommands::LayerCommands(LayerPanelServices services) : s_(std::move(services)) {}

QString LayerCommands::text(std::string_view key) const {
  return QString::fromStdString(s_.strings.text(key));
}

QString LayerCommands::partTitle(const LayerRow& layer, RowPart part) const {
  const auto format = [this](std::string_view key, const std::vector<strings::StringArg>& args) {
    return QString::fromStdString(s_.strings.format(key, args));
  };
  switch (part) {
    case RowPart::Disclosure:
      return text(layer.collapsed ? "timeline.expandGroup" : "timeline.collapseGroup");
    case RowPart::Visibility:
      return text(layer.visible ? "timeline.layerHide" : "timeline.layerShow");
    case RowPart::Lock:
      return text(layer_rules::lockedByAncestor(s_.document.layers(), layer)
                      ? "timeline.layerLockedInherited"
                  : layer.locked ? "timeline.layerUnlock"
                                 : "timeline.layerLock");
    case RowPart::ClipMark:
      return text("timeline.layerUnclip");
    case RowPart::AlphaMark:
      return text("timeline.layerAlphaUnlock");
    case RowPart::TerrainBadge:
      return layer.terrainError ? QString::fromStdString(strings::localizeTerrainError(
                                      *layer.terrainError, s_.strings))
                                : text("layer.terrainBadge");
    case RowPart::OpacityBadge:
      return format("timeline.layerOpacityHint", {std::lround(layer.opacity * 100)});
    case RowPart::OutlineBadge:
      return format("timeline.layerOutlineHint", {layer.outline ? layer.outline->width : 0});
    case RowPart::Picture:
    case RowPart::Name:
      return {};
  }
  return {};
}

QString LayerCommands::kbd(KeymapCommand command) const {
  return QString::fromStdString(s_.shell->shortcutText(command));
}

int LayerCommands::listen(std::function<void()> listener) {
  listeners_[++nextListener_] = std::move(listener);
  return nextListener_;
}

void LayerCommands::unlisten(int id) {
  listeners_.erase(id);
}

void LayerCommands::changed() {
  const auto copy = listeners_;  // a listener may unlisten
  for (const auto& [id, listener] : copy) listener();
}

void LayerCommands::click(const EntityId& layerId, ClickModifiers modifiers) {
  LayerDocument& c = s_.document;
  const auto& layers = c.layers();
  const LayerRow* clicked = findRow(layers, layerId);
  if (!clicked) return;
  std::vector<const LayerRow*> rowLayers;
  for (const ShownRow& r : shownRows(layers)) rowLayers.push_back(&layers[r.index]);
  const auto selection =
      nextLayerSelection(rowLayers, c.selectedLayerIds(), c.activeLayerId(), *clicked, modifiers);
  c.setSelectedLayerIds(selection);
  if (clickActivates(modifiers, selection)) c.setActiveLayer(layerId);
  changed();
}

void LayerCommands::drop(const EntityId& draggedId, const EntityId& targetId, bool copy) {
  LayerDocument& c = s_.document;
  const LayerRow* target = findRow(c.layers(), targetId);
  if (!target) return;
  const auto place = dropLayerOnRow(c.layers(), *target, draggedId);
  if (!place) return;
  if (!copy) {
    c.moveLayerTo(draggedId, place->to, place->parentId);
    return;
  }
  if (auto error = c.copyLayerTo(draggedId, place->to, place->parentId)) showOpError(fail(*error));
}

void LayerCommands::copyLayers(const std::vector<EntityId>& ids) {
  const int n = s_.document.copyLayersToClipboard(ids);
  if (n > 0) showNotice(s_.strings.format("notice.layersCopied", {n}), false);
}

void LayerCommands::pasteLayers(const EntityId& clickedId) {
  const auto answer = s_.document.pasteLayersFromClipboard(clickedId);
  if (!answer) return;
  if (answer->error) {
    showOpError(*answer->error);
    return;
  }
  showNotice(s_.strings.format("notice.layersPasted", {answer->count, answer->framesAdded}), false);
}

void LayerCommands::showNotice(const std::string& text, bool error) {
  s_.shell->showNotice(text, error);
}

void LayerCommands::showOpError(const Failure& refusal) {
  s_.shell->showOpError(refusal);
}

void LayerCommands::addLayer() {
  if (auto refusal = s_.document.addLayer()) showOpError(*refusal);
}

void LayerCommands::addTerrainLayer() {
  s_.shell->addTerrainLayer();
}

void LayerCommands::toggleAlphaLock() {
  s_.document.toggleLayerAlphaLocked(s_.document.activeLayerId());
}

void LayerCommands::mergeLayers() {
  LayerDocument& doc = s_.document;
  const auto& selected = doc.selectedLayerIds();
  if (selected.size() >= 2) return doc.mergeLayers(selected);
  const auto& layers = doc.layers();
  const auto active = std::find_if(layers.begin(), layers.end(), [&](const LayerRow& row) {
    return row.id == doc.activeLayerId();
  });
  if (active == layers.end()) return;
  if (active->kind == LayerKind::Group) return doc.mergeLayers({active->id});
  // The sibling just before it in list order is the one below.
  for (auto it = std::make_reverse_iterator(active); it != layers.rend(); ++it) {
    if (it->parentId != active->parentId) continue;
    return doc.mergeLayers({it->id, active->id});
  }
}

}  // namespace zek
