/*
 * Builds the two popovers opened from the layer column, one for a layer's opacity and one for its
 * outline. Each opener finds the layer by id, gives null when it can't open, fills the popover,
 * then places and shows it. Edits go straight to the LayerDocument, and the handlers keep the
 * layer's id instead of its row, so a changed layer list leaves no stale row in them. The opacity
 * controls update one another directly, while the outline editor is discarded and built again from
 * the document after each settled change.
 */
#include "panels/timeline/badge_popovers.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "controller/roles/layer_document.hpp"
#include "panels/layers/layer_properties.hpp"
#include "panels/timeline/cel_rules.hpp"
#include "ui/widgets/slider.hpp"

namespace zek {

namespace {

constexpr int kOpacityWidth = 168;
constexpr int kOutlineWidth = 268;
constexpr int kPresets[] = {25, 50, 75, 100};

// Rounds instead of truncating: 0.29 * 100 is slightly below 29 in floating point, and a plain
// cast would show 28.
int percentOf(double opacity) {
  return static_cast<int>(std::lround(opacity * 100));
}

// takeAt hands over the layout item, so it is deleted here at once. The widget waits for the event
// loop, because a rebuild can be started by the callback of the very editor being removed.
void clearLayout(QLayout* layout) {
  while (auto* item = layout->takeAt(0)) {
    if (auto* w = item->widget()) w->deleteLater();
    delete item;
  }
}

}  // namespace

LayerPopover* openOpacityPopover(QWidget* window, LayerCommands& commands, const EntityId& layerId,
                                 QPoint pointer) {
  const LayerRow* layer = layer_rules::findRow(commands.document().layers(), layerId);
  if (!window || !layer || layer->kind == LayerKind::Group) return nullptr;
  auto* popover =
      new LayerPopover(window, commands, layerId, commands.text("timeline.layerOpacity"), {});
  popover->setObjectName("opacityPopover");
  popover->setFixedWidth(kOpacityWidth);
  // The cast is unchecked: the body must have a vertical box layout, which addLayout below also
  // relies on.
  auto* column = static_cast<QVBoxLayout*>(popover->body()->layout());
  const int percent = percentOf(layer->opacity);
  auto* value = new QLabel(QString("%1%").arg(percent));
  value->setObjectName("opacityValue");
  column->addWidget(value);
  auto* slider = new Slider(percent, 10, 100, 1);
  slider->setObjectName("opacitySlider");
  column->addWidget(slider);
  auto* presetRow = new QHBoxLayout;
  std::vector<QPushButton*> presets;
  for (int p : kPresets) {
    auto* b = new QPushButton(QString::number(p));
    b->setObjectName(QString("opacityPreset-%1").arg(p));
    b->setCheckable(true);
    b->setChecked(p == percent);
    presetRow->addWidget(b);
    presets.push_back(b);
  }
  column->addLayout(presetRow);
  auto* note = new QLabel(commands.text("timeline.layerOpacityViewOnly"));
  note->setWordWrap(true);
  column->addWidget(note);
  LayerDocument* ctl = &commands.document();
  // The slider and the presets send every new value; the value decides what is marked.
  auto send = [ctl, layerId, value, presets](double v) {
    const int n = static_cast<int>(v);
    value->setText(QString("%1%").arg(n));
    // Setting every preset also undoes the toggle Qt makes on a checkable button: a click on 50
    // while 50 is current would otherwise leave it unmarked.
    for (std::size_t i = 0; i < presets.size(); ++i) presets[i]->setChecked(kPresets[i] == n);
    ctl->setLayerOpacity(layerId, v / 100);
  };
  slider->onValueChange = send;
  for (std::size_t i = 0; i < presets.size(); ++i)
    QObject::connect(presets[i], &QPushButton::clicked, slider, [slider, send, p = kPresets[i]] {
      slider->setNumber(p);
      send(p);
    });
  popover->adjustSize();
  // The rule uses its own constants for the popover's size, so kOpacityWidth has to agree with the
  // width there.
  const auto at = timeline::opacityPopoverPlace({pointer.x(), pointer.y()},
                                                {window->width(), window->height()});
  popover->move(at.x, at.y);
  popover->show();
  popover->raise();
  slider->setFocus();
  return popover;
}

LayerPopover* openOutlinePopover(QWidget* window, LayerCommands& commands, const EntityId& layerId,
                                 QRect anchor) {
  const LayerRow* layer = layer_rules::findRow(commands.document().layers(), layerId);
  if (!window || !layer) return nullptr;
  auto* popover = new LayerPopover(window, commands, layerId, commands.text("outline.title"),
                                   QString::fromStdString(layer->name));
  popover->setObjectName("outlinePopover");
  popover->setFixedWidth(kOutlineWidth);
  auto* toggle = new QPushButton;
  toggle->setObjectName("outlineToggle");
  toggle->setCheckable(true);
  popover->header()->layout()->addWidget(toggle);
  auto* column = popover->body()->layout();
  LayerDocument* ctl = &commands.document();
  // The toggle and the editor show the outline as it is after every change that is not live.
  auto rebuild = std::make_shared<std::function<void()>>();
  *rebuild = [popover, toggle, column, ctl, layerId, &commands, rebuild = std::weak_ptr(rebuild)] {
    // The row is fetched anew on each run, since an edit may have replaced it; without a row the
    // body stays as it is.
    const LayerRow* l = popover->layer();
    if (!l) return;
    toggle->setText(commands.text(l->outline ? "outline.on" : "outline.off"));
    toggle->setChecked(l->outline.has_value());
    clearLayout(column);
    const auto palette =
        ctl->view() && ctl->view()->palette ? *ctl->view()->palette : std::vector<std::string>{};
    auto* editor = new OutlineEditor(l->outline, palette, commands);
    // The function refers to itself weakly, as a shared pointer would form a cycle that is never
    // freed. The toggle's connection holds the lasting strong reference.
    editor->onChange = [ctl, layerId, rebuild](const OutlinePatch& patch, bool live) {
      ctl->setLayerOutline(layerId, patch, live);
      // A live change skips the rebuild, which would replace the editor while the user is still
      // dragging in it.
      if (auto again = rebuild.lock(); again && !live) (*again)();
    };
    column->addWidget(editor);
  };
  QObject::connect(toggle, &QPushButton::clicked, popover, [popover, ctl, layerId, rebuild] {
    const LayerRow* l = popover->layer();
    if (!l) return;
    if (l->outline)
      ctl->setLayerOutline(layerId, std::nullopt);
    else
      ctl->setLayerOutline(layerId, OutlinePatch{1, 1, "square", "outside"});
    (*rebuild)();
  });
  (*rebuild)();
  // The first rebuild has run by now, so the size includes the editor; the placement needs that
  // height to choose between below and above.
  popover->adjustSize();
  const auto at = timeline::outlinePopoverPlace(
      {anchor.x(), anchor.y(), anchor.width(), anchor.height()},
      {popover->width(), popover->height()}, {window->width(), window->height()});
  popover->move(at.x, at.y);
  popover->show();
  popover->raise();
  return popover;
}

}  // namespace zek
