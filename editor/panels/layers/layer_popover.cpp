#include "panels/layers/layer_popover.hpp"

#include <QPointer>

#include "controller/roles/layer_document.hpp"

namespace zek {

namespace {

QPointer<LayerPopover>& openOne() {
  static QPointer<LayerPopover> popover;
  return popover;
}

}  // namespace

LayerPopover::LayerPopover(QWidget* window, LayerCommands& commands, EntityId layerId,
                           const QString& title, const QString& subject)
    : PalettePopover(window, title, subject), commands_(commands), layerId_(std::move(layerId)) {
  if (auto& open = openOne()) open->close();
  openOne() = this;
  onOutside = [this] { close(); };
  onEscape = [this] { close(); };
  subscription_ = commands_.document().subscribe([this](const DocumentViewPtr&) {
    if (!layer()) close();
  });
}

LayerPopover::~LayerPopover() {
  commands_.document().unsubscribe(subscription_);
}

const LayerRow* LayerPopover::layer() const {
  return layer_rules::findRow(commands_.document().layers(), layerId_);
}

void LayerPopover::close() {
  hide();
  deleteLater();
}

LayerPopover* LayerPopover::current() {
  return openOne();
}

}  // namespace zek
