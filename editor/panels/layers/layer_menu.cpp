// The layer context menu, shared by the layers panel and the timeline's layer column.
#include <QHBoxLayout>
#include <QPushButton>

#include "controller/roles/layer_document.hpp"
#include "core/clipboard/cel_clipboard.hpp"
#include "core/model/labels.hpp"
#include "panels/layers/layer_commands.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

using namespace layer_rules;

namespace {

bool sameLabel(const std::optional<std::string>& label, std::string_view color) {
  return label && QString::fromStdString(*label).compare(
                      QString::fromUtf8(color.data(), static_cast<int>(color.size())),
                      Qt::CaseInsensitive) == 0;
}

}  // namespace

ContextMenuItem LayerCommands::labelRow(const LayerRow& layer) {
  const EntityId id = layer.id;
  const auto current = layer.label;
  return ContextMenuItem::custom([this, id, current] {
    auto* row = new QWidget;
    row->setObjectName("layerLabelRow");
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(10, 4, 10, 4);
    box->setSpacing(4);
    auto* caption = new QLabel(text("timeline.layerLabel"), row);
    box->addWidget(caption);
    for (const LayerLabelEntry& entry : layerLabels) {
      auto* swatch = new QPushButton(row);
      const QString color =
          QString::fromUtf8(entry.color.data(), static_cast<int>(entry.color.size()));
      const bool marked = sameLabel(current, entry.color);
      swatch->setObjectName("label-" + color);
      swatch->setToolTip(text(layer_rules::labelNameKey(entry.key)));
      swatch->setAccessibleName(text(layer_rules::labelNameKey(entry.key)));
      swatch->setFixedSize(15, 15);
      swatch->setCheckable(true);
      swatch->setChecked(marked);
      swatch->setStyleSheet(
          QString("QPushButton{background:%1;border:%2;border-radius:3px}")
              .arg(color, marked ? "2px solid palette(text)" : "1px solid rgba(0,0,0,60)"));
      const std::optional<std::string> next =
          marked ? std::nullopt : std::optional<std::string>(std::string(entry.color));
      QObject::connect(swatch, &QPushButton::clicked, row,
                       [this, id, next] { s_.document.setLayerLabel(id, next); });
      box->addWidget(swatch);
    }
    auto* none = new QPushButton(text("timeline.labelNone"), row);
    none->setObjectName("labelNone");
    // In the theme's tones: a plain button inside a menu takes the menu's palette, where the
    // checked face comes out black.
    none->setProperty("class", "btn ghost sm");
    none->setCheckable(true);
    none->setChecked(!current);
    QObject::connect(none, &QPushButton::clicked, row,
                     [this, id] { s_.document.setLayerLabel(id, std::nullopt); });
    box->addWidget(none);
    return row;
  });
}

std::vector<ContextMenuItem> LayerCommands::menuFor(const EntityId& layerId,
                                                    std::function<void()> openProperties,
                                                    std::function<void()> startRename) {
  LayerDocument& c = s_.document;
  if (!findRow(c.layers(), layerId)) return {};
  const auto& selected = c.selectedLayerIds();
  if (std::find(selected.begin(), selected.end(), layerId) == selected.end())
    c.setSelectedLayerIds({layerId});
  c.setActiveLayer(layerId);
  changed();

  const auto& layers = c.layers();
  const LayerRow& layer = *findRow(layers, layerId);
  const bool group = layer.kind == LayerKind::Group;
  const auto sel = c.selectedLayerIds();
  const auto copy = copyTargets(sel, layerId);
  const auto groupable = groupableLayerIds(layers, sel, layerId);
  const MergeTargets merge = mergeTargets(layers, sel, layer);
  const bool inherited = lockedByAncestor(layers, layer);
  using Item = ContextMenuItem;
  auto action = [](QString label, std::function<void()> run) {
    return Item{.label = std::move(label), .onSelect = std::move(run)};
  };
  LayerDocument* ctl = &c;

  std::vector<Item> items;
  items.push_back(action(text("timeline.layerProps"), std::move(openProperties)));
  items.push_back(action(text("common.rename"), std::move(startRename)));
  items.push_back(Item::separator());
  items.push_back(
      action(text("timeline.duplicateLayer"), [ctl, layerId] { ctl->duplicateLayer(layerId); }));
  items.push_back(action(copy.size() > 1
                             ? QString::fromStdString(s_.strings.format(
                                   "timeline.copyLayers", {static_cast<int>(copy.size())}))
                             : text("timeline.copyLayer"),
                         [this, copy] { copyLayers(copy); }));
  if (const auto& clip = getCelClipboard(); clip && clip->kind == CelClipboard::Kind::Layers)
    items.push_back(action(QString::fromStdString(s_.strings.format(
                               "timeline.pasteLayers", {static_cast<int>(clip->layers.size())})),
                           [this, layerId] { pasteLayers(layerId); }));
  if (group) {
    items.push_back(
        action(text("timeline.ungroup"), [ctl, layerId] { ctl->ungroupLayers(layerId); }));
    items.push_back(
        action(text(layer.collapsed ? "timeline.expandGroup" : "timeline.collapseGroup"),
               [ctl, layerId] { ctl->toggleLayerCollapsed(layerId); }));
  } else {
    Item g =
        action(text("timeline.groupLayers"),
               [ctl, ids = groupable.value_or(std::vector<EntityId>{})] { ctl->groupLayers(ids); });
    g.disabled = !groupable;
    items.push_back(std::move(g));
  }
  const QString mergeLabel =
      merge.kind == MergeKind::Layers
          ? QString::fromStdString(
                s_.strings.format("timeline.mergeLayers", {static_cast<int>(merge.ids.size())}))
      : merge.kind == MergeKind::FlattenGroup ? text("timeline.mergeGroup")
                                              : text("timeline.mergeDown");
  Item m = action(mergeLabel, [ctl, ids = merge.ids] { ctl->mergeLayers(ids); });
  m.kbd = kbd(KeymapCommand::layerMerge);
  m.disabled = merge.ids.empty();
  items.push_back(std::move(m));
  items.push_back(action(text("timeline.newLayer"), [this] { addLayer(); }));
  items.push_back(action(text("timeline.newGroup"), [ctl] { ctl->addGroup(); }));
  items.push_back(action(text("layer.addTerrain"), [this] { addTerrainLayer(); }));
  items.push_back(Item::separator());
  Item visible = action(text("timeline.layerVisible"),
                        [ctl, layerId] { ctl->toggleLayerVisibility(layerId); });
  visible.checked = layer.visible;
  items.push_back(std::move(visible));
  Item locked =
      action(text("timeline.layerLocked"), [ctl, layerId] { ctl->toggleLayerLocked(layerId); });
  locked.checked = effectivelyLocked(layers, layer);
  locked.disabled = inherited;
  items.push_back(std::move(locked));
  if (!group) {
    Item alpha = action(text("timeline.layerAlphaLocked"),
                        [ctl, layerId] { ctl->toggleLayerAlphaLocked(layerId); });
    alpha.checked = layer.alphaLocked;
    alpha.kbd = kbd(KeymapCommand::layerAlphaLock);
    items.push_back(std::move(alpha));
  }
  if (layer.canClip || layer.clipped) {
    Item clip =
        action(text("timeline.layerClipped"), [ctl, layerId] { ctl->toggleLayerClipped(layerId); });
    clip.checked = layer.clipped;
    clip.kbd = kbd(KeymapCommand::layerClip);
    items.push_back(std::move(clip));
  }
  items.push_back(labelRow(layer));
  items.push_back(Item::separator());
  Item del = action(text("timeline.deleteLayer"), [ctl, layerId] { ctl->deleteLayer(layerId); });
  del.danger = true;
  del.disabled = layers.size() <= 1;
  items.push_back(std::move(del));
  return items;
}

}  // namespace zek
