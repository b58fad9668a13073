#include "panels/layers/layers_panel.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controller/roles/layer_document.hpp"
#include "core/model/cels.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/common/rename_field.hpp"
#include "panels/dock/list_row.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

using namespace layer_rules;

LayersPanel::LayersPanel(std::shared_ptr<LayerCommands> shared, QWidget* parent)
    : QWidget(parent), commands_(std::move(shared)) {
  LayerCommands& commands = *commands_;
  setObjectName("layersPanel");
  setProperty("data-layer-panel", true);
  stylePanel(*this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(6, 2, 6, 2);
  titleHolder_ = new QWidget(header);
  auto* titleRow = new QHBoxLayout(titleHolder_);
  titleRow->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(titleHolder_);
  setKeyedText(title_, "layers.title", commands.strings());
  titleRow->addWidget(title_);
  row->addWidget(titleHolder_, 1);
  LayerDocument* c = &commands.document();
  const std::pair<const char*, std::pair<const char*, std::function<void()>>> actions[] = {
      {"timeline.addGroup", {"layers", [c] { c->addGroup(); }}},
      {"layer.addTerrain", {"grid", [&commands] { commands.addTerrainLayer(); }}},
      {"timeline.addLayer", {"plus", [&commands] { commands.addLayer(); }}},
  };
  for (const auto& [key, action] : actions) {
    auto* b = rowButton(action.first, {}, action.second, header);
    setKeyedText(b, key, commands.strings(), TextRole::ToolTip);
    setKeyedText(b, key, commands.strings(), TextRole::AccessibleName);
    b->setObjectName(key);
    buttons_.push_back({key, b});
    row->addWidget(b);
  }
  column->addWidget(header);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  rows_ = new LayerRowsView(commands, scroll_);
  scroll_->setWidget(rows_);
  column->addWidget(scroll_, 1);
  subscription_ =
      c->subscribe([this](const DocumentViewPtr&) { refresh(); }, [this] { rows_->letGoOfView(); });
  listener_ = commands.listen([this] { refresh(); });
  refresh();
}

LayersPanel::~LayersPanel() {
  rows_->reset();
  commands_->document().unsubscribe(subscription_);
  commands_->unlisten(listener_);
}

QPushButton* LayersPanel::headerButton(std::string_view key) const {
  for (const auto& [k, b] : buttons_)
    if (k == key) return b;
  return nullptr;
}

void LayersPanel::setTitleWidget(QWidget* title) {
  title_->hide();
  title->setParent(titleHolder_);
  titleHolder_->layout()->addWidget(title);
}

void LayersPanel::hideEvent(QHideEvent* event) {
  // The rename field and the drag do not outlast the panel being hidden.
  rows_->reset();
  QWidget::hideEvent(event);
}

void LayersPanel::refresh() {
  LayerDocument& c = commands_->document();
  const auto& layers = c.layers();
  const auto& selected = c.selectedLayerIds();
  const bool multi = selected.size() > 1;
  std::vector<LayerRowsView::Row> rows;
  const std::vector<ShownRow> shown = shownRows(layers);
  rows.reserve(shown.size());
  const std::vector<bool> inheritedLocks = lockedByAncestors(layers, shown);
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const ShownRow& r = shown[k];
    const LayerRow& l = layers[r.index];
    LayerRowsView::Row row{l, r.depth};
    row.inheritedLock = inheritedLocks[k];
    row.locked = l.locked || row.inheritedLock;
    row.selected = multi && std::find(selected.begin(), selected.end(), l.id) != selected.end();
    row.active = l.id == c.activeLayerId();
    if (auto it = c.cels().find(celKey(l.id, c.activeFrameId())); it != c.cels().end())
      row.picture = it->second;
    if (auto it = c.layerCrops().find(l.id); it != c.layerCrops().end()) row.crop = it->second;
    rows.push_back(std::move(row));
  }
  const auto canvas = c.view() && c.view()->canvasSize ? *c.view()->canvasSize : CanvasSize{};
  rows_->setRows(std::move(rows), canvas, c.view());
}

}  // namespace zek
