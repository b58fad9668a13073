#pragma once
// The rules of the layer rows shared by the layers panel and the timeline's layer column:
// which rows show, what a click selects, where a dropped row lands, and the targets of the
// layer menu's copy, group and merge items. Plain functions over the view's layer rows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/view/document_view.hpp"

namespace zek::layer_rules {

// A shown row: the layer's position in the view's list and its depth in the tree.
struct ShownRow {
  int index = 0;
  int depth = 0;
  friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

// The shown rows, top-most first: siblings top to bottom, a group followed by its children
// unless it is collapsed; layers whose parent is missing are left out.
std::vector<ShownRow> shownRows(const std::vector<LayerRow>& layers);
// For each of those rows, in order: whether a group above it is locked (lockedByAncestor), in
// one walk of the rows.
std::vector<bool> lockedByAncestors(const std::vector<LayerRow>& layers,
                                    const std::vector<ShownRow>& rows);

// The layer or one of its ancestor groups is locked.
bool effectivelyLocked(const std::vector<LayerRow>& layers, const LayerRow& layer);
// Locked only through an ancestor (the layer's own lock cannot undo it).
bool lockedByAncestor(const std::vector<LayerRow>& layers, const LayerRow& layer);

struct ClickModifiers {
  bool shift = false;
  bool command = false;  // Command or Control: either counts
};

// The selection after a click on `clicked` (rowLayers: the shown rows' layers, top first).
std::vector<EntityId> nextLayerSelection(const std::vector<const LayerRow*>& rowLayers,
                                         const std::vector<EntityId>& selected,
                                         const EntityId& anchorId, const LayerRow& clicked,
                                         ClickModifiers modifiers);
// Whether the clicked layer becomes active after that selection: not when Shift gave a range.
bool clickActivates(ClickModifiers modifiers, const std::vector<EntityId>& selection);

// Where a layer dropped on a row goes: position in its new parent's list and the parent.
struct LayerDrop {
  int to = 0;
  std::optional<EntityId> parentId;
  friend bool operator==(const LayerDrop&, const LayerDrop&) = default;
};
// On a group: its top-most child; on a layer: that layer's place under its parent; none when
// the target is the dragged layer.
std::optional<LayerDrop> dropLayerOnRow(const std::vector<LayerRow>& layers, const LayerRow& target,
                                        const EntityId& draggedId);

// The ids the layer menu copies: the selection when it holds the clicked layer and more than
// one id, else the clicked layer.
std::vector<EntityId> copyTargets(const std::vector<EntityId>& selected, const EntityId& clicked);
// The copy targets in document order, or none when they do not all share the first one's
// parent.
std::optional<std::vector<EntityId>> groupableLayerIds(const std::vector<LayerRow>& layers,
                                                       const std::vector<EntityId>& selected,
                                                       const EntityId& clicked);

enum class MergeKind { Layers, FlattenGroup, Down };
struct MergeTargets {
  MergeKind kind = MergeKind::Down;
  std::vector<EntityId> ids;  // empty: nothing to merge (the item is disabled)
};
MergeTargets mergeTargets(const std::vector<LayerRow>& layers,
                          const std::vector<EntityId>& selected, const LayerRow& clicked);

// The layer of an id in the view's list, or nullptr.
const LayerRow* findRow(const std::vector<LayerRow>& layers, const EntityId& id);

// The string key naming a label colour by its id ("red" → "timeline.labelRed").
std::string labelNameKey(std::string_view labelId);

}  // namespace zek::layer_rules
