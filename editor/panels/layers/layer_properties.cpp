#include "panels/layers/layer_properties.hpp"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "controller/roles/layer_document.hpp"
#include "core/model/labels.hpp"
#include "panels/palette/palette_popover.hpp"
#include "ui/widgets/slider.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {

namespace {

constexpr double kUnsetOutlineOpacity = 0.45;

QPointer<PalettePopover>& openPopover() {
  static QPointer<PalettePopover> popover;
  return popover;
}

QWidget* labelledRow(const QString& caption, QWidget* parent, QHBoxLayout** row) {
  auto* w = new QWidget(parent);
  *row = new QHBoxLayout(w);
  (*row)->setContentsMargins(0, 2, 0, 2);
  (*row)->addWidget(new QLabel(caption, w));
  return w;
}

QPushButton* choice(const QString& text, bool on, QWidget* parent, std::function<void()> run) {
  auto* b = new QPushButton(text, parent);
  b->setCheckable(true);
  b->setChecked(on);
  QObject::connect(b, &QPushButton::clicked, b, [b, on, run = std::move(run)] {
    b->setChecked(on);  // the view decides what is marked
    run();
  });
  return b;
}

// Runs the popover's rebuild while the popover that owns it is still there.
void rebuildLayerProps(const std::weak_ptr<std::function<void()>>& rebuild) {
  if (auto again = rebuild.lock()) (*again)();
}

}  // namespace

OutlineEditor::OutlineEditor(const std::optional<LayerOutline>& outline,
                             const std::vector<std::string>& palette, const LayerCommands& commands,
                             QWidget* parent)
    : QWidget(parent) {
  setObjectName("outlineEditor");
  const LayerOutline shown = outline.value_or(LayerOutline{});
  const bool set = outline.has_value();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto send = [this](OutlinePatch patch, bool live) {
    if (onChange) onChange(patch, live);
  };
  QHBoxLayout* row = nullptr;
  // The caption on a line of its own, the palette's colours under it in rows of twelve, so a
  // long palette never squeezes the caption.
  column->addWidget(labelledRow(commands.text("outline.color"), this, &row));
  row->addStretch(1);
  // Past five rows they scroll (up and down only).
  auto* swatchBox = new QWidget;
  auto* swatches = new QGridLayout(swatchBox);
  swatches->setContentsMargins(0, 0, 0, 2);
  swatches->setSpacing(3);
  constexpr int kSwatchesPerRow = 12;
  for (int i = 1; i < static_cast<int>(palette.size()); ++i) {
    auto* swatch = new SwatchButton(QString::fromStdString(palette[i]), 18, this);
    swatch->setObjectName(QString("outlineColor-%1").arg(i));
    swatch->setSelected(set && shown.color == i);
    connect(swatch, &QAbstractButton::clicked, this, [send, i] { send({.color = i}, false); });
    swatches->addWidget(swatch, (i - 1) / kSwatchesPerRow, (i - 1) % kSwatchesPerRow);
  }
  swatches->setColumnStretch(kSwatchesPerRow, 1);
  auto* swatchArea = new QScrollArea(this);
  swatchArea->setObjectName("outlineColors");
  swatchArea->setFrameShape(QFrame::NoFrame);
  swatchArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  swatchArea->setWidgetResizable(true);
  swatchArea->setWidget(swatchBox);
  swatchArea->viewport()->setAutoFillBackground(false);
  swatchBox->setAutoFillBackground(false);
  const int rows =
      std::max(1, (static_cast<int>(palette.size()) - 1 + kSwatchesPerRow - 1) / kSwatchesPerRow);
  swatchArea->setFixedHeight(std::min(rows, 5) * 21 + 2);
  if (palette.size() <= 1) swatchArea->hide();
  column->addWidget(swatchArea);
  auto* rest = new QWidget(this);
  auto* restColumn = new QVBoxLayout(rest);
  restColumn->setContentsMargins(0, 0, 0, 0);
  restColumn->addWidget(labelledRow(commands.text("outline.width"), rest, &row));
  auto* width = new Slider(shown.width, 1, 8, 1, rest);
  width->setObjectName("outlineWidth");
  auto* widthValue = new QLabel(QString::number(shown.width), rest);
  width->onValueChange = [send, widthValue](double v) {
    widthValue->setText(QString::number(static_cast<int>(v)));
    send({.width = static_cast<int>(v)}, true);
  };
  auto final = [send, width] { send({.width = static_cast<int>(width->number())}, false); };
  connect(width, &QSlider::sliderReleased, this, final);
  row->addWidget(width, 1);
  row->addWidget(widthValue);
  restColumn->addWidget(labelledRow(commands.text("outline.shape"), rest, &row));
  const std::pair<const char*, const char*> shapes[] = {
      {"square", "\u25a0"}, {"circle", "\u25c6"}, {"horizontal", "\u2194"}, {"vertical", "\u2195"}};
  for (const auto& [shape, glyph] : shapes) {
    auto* b = choice(QString::fromUtf8(glyph), shown.shape == shape, rest,
                     [send, shape = shape] { send({.shape = std::string(shape)}, false); });
    b->setToolTip(commands.text(std::string("outline.shape.") + shape));
    b->setObjectName(QString("outlineShape-") + shape);
    row->addWidget(b);
  }
  restColumn->addWidget(labelledRow(commands.text("outline.place"), rest, &row));
  for (const char* place : {"outside", "inside", "both"}) {
    auto* b = choice(commands.text(std::string("outline.place.") + place), shown.place == place,
                     rest, [send, place] { send({.place = std::string(place)}, false); });
    b->setObjectName(QString("outlinePlace-") + place);
    row->addWidget(b);
  }
  rest->setEnabled(set);
  column->addWidget(rest);
  // Without an outline the whole editor is dimmed to 45 %, its colours as much as the rest.
  if (!set) {
    auto* dim = new QGraphicsOpacityEffect(this);
    dim->setOpacity(kUnsetOutlineOpacity);
    setGraphicsEffect(dim);
  }
}

PalettePopover* openLayerPropertiesPopover() {
  return openPopover();
}

PalettePopover* openLayerProperties(QWidget* window, LayerCommands& commands,
                                    const EntityId& layerId) {
  if (auto& open = openPopover()) open->deleteLater();
  LayerDocument& c = commands.document();
  const LayerRow* layer = layer_rules::findRow(c.layers(), layerId);
  if (!layer || !window) return nullptr;
  const bool group = layer->kind == LayerKind::Group;
  auto* popover = new PalettePopover(window, commands.text("layerProps.title"), {});
  popover->setObjectName("layerProperties");
  popover->setFixedWidth(304);
  openPopover() = popover;
  QPointer<PalettePopover> guard(popover);
  auto close = [guard] {
    if (guard) guard->deleteLater();
  };
  popover->onOutside = close;
  popover->onEscape = close;
  auto* body = popover->body();
  auto* column = static_cast<QVBoxLayout*>(body->layout());
  LayerDocument* ctl = &c;
  // Every change rebuilds the popover's contents from the new view. The popover owns the
  // rebuild; the rebuild and the buttons it makes reach it weakly, so that it goes with the
  // popover.
  auto owned = std::make_shared<std::function<void()>>();
  QObject::connect(popover, &QObject::destroyed, [owned] {});
  const std::weak_ptr<std::function<void()>> rebuild = owned;
  *owned = [guard, ctl, column, body, &commands, layerId, group, close, rebuild] {
    if (!guard) return;
    const LayerRow* l = layer_rules::findRow(ctl->layers(), layerId);
    if (!l) return close();
    while (auto* item = column->takeAt(0)) {
      if (auto* w = item->widget()) w->deleteLater();
      delete item;
    }
    QHBoxLayout* row = nullptr;
    column->addWidget(labelledRow(commands.text("layerProps.name"), body, &row));
    auto* name = new QLineEdit(QString::fromStdString(l->name), body);
    name->setObjectName("layerName");
    const std::string old = l->name;
    QObject::connect(name, &QLineEdit::editingFinished, name, [ctl, name, layerId, old] {
      const std::string text = name->text().trimmed().toStdString();
      if (!text.empty() && text != old) ctl->renameLayer(layerId, text);
    });
    row->addWidget(name, 1);
    column->addWidget(labelledRow(commands.text("timeline.layerLabel"), body, &row));
    // Seven swatches and "None" beside the caption: packed closer than the other rows, so the
    // caption keeps its whole text in the popover's width.
    row->setSpacing(3);
    for (const LayerLabelEntry& entry : layerLabels) {
      const std::string color(entry.color);
      const bool marked = l->label && QString::fromStdString(*l->label).compare(
                                          QString::fromStdString(color), Qt::CaseInsensitive) == 0;
      auto* swatch = new SwatchButton(QString::fromStdString(color), 15, body);
      swatch->setObjectName(QString::fromStdString("label-" + color));
      swatch->setToolTip(commands.text(layer_rules::labelNameKey(entry.key)));
      swatch->setSelected(marked);
      QObject::connect(swatch, &QAbstractButton::clicked, swatch,
                       [ctl, layerId, color, marked, rebuild] {
                         ctl->setLayerLabel(layerId, marked ? std::nullopt : std::optional(color));
                         rebuildLayerProps(rebuild);
                       });
      row->addWidget(swatch);
    }
    row->addWidget(
        choice(commands.text("timeline.labelNone"), !l->label, body, [ctl, layerId, rebuild] {
          ctl->setLayerLabel(layerId, std::nullopt);
          rebuildLayerProps(rebuild);
        }));
    if (!group) {
      column->addWidget(labelledRow(commands.text("timeline.layerOpacity"), body, &row));
      const int percent = static_cast<int>(std::lround(l->opacity * 100));
      auto* opacity = new Slider(percent, 10, 100, 1, body);
      opacity->setObjectName("layerOpacity");
      auto* value = new QLabel(QString("%1%").arg(percent), body);
      opacity->onValueChange = [ctl, layerId, value](double v) {
        value->setText(QString("%1%").arg(static_cast<int>(v)));
        ctl->setLayerOpacity(layerId, v / 100);
      };
      row->addWidget(opacity, 1);
      row->addWidget(value);
      column->addWidget(new QLabel(commands.text("timeline.layerOpacityViewOnly"), body));
      column->addWidget(labelledRow(commands.text("timeline.layerAlphaLocked"), body, &row));
      auto* alpha = choice(commands.text(l->alphaLocked ? "outline.on" : "outline.off"),
                           l->alphaLocked, body, [ctl, layerId, rebuild] {
                             ctl->toggleLayerAlphaLocked(layerId);
                             rebuildLayerProps(rebuild);
                           });
      alpha->setObjectName("layerAlphaLock");
      alpha->setToolTip(commands.text("timeline.layerAlphaLock"));
      row->addWidget(alpha);
      column->addWidget(labelledRow(commands.text("outline.title"), body, &row));
      auto* toggle =
          choice(commands.text(l->outline ? "outline.on" : "outline.off"), l->outline.has_value(),
                 body, [ctl, layerId, on = l->outline.has_value(), rebuild] {
                   if (on)
                     ctl->setLayerOutline(layerId, std::nullopt);
                   else
                     ctl->setLayerOutline(layerId, OutlinePatch{1, 1, "square", "outside"});
                   rebuildLayerProps(rebuild);
                 });
      toggle->setObjectName("outlineToggle");
      row->addWidget(toggle);
      const auto palette =
          ctl->view() && ctl->view()->palette ? *ctl->view()->palette : std::vector<std::string>{};
      auto* editor = new OutlineEditor(l->outline, palette, commands, body);
      editor->onChange = [ctl, layerId, rebuild](const OutlinePatch& patch, bool live) {
        ctl->setLayerOutline(layerId, patch, live);
        if (!live) rebuildLayerProps(rebuild);
      };
      column->addWidget(editor);
    }
    auto* footer = new QPushButton(commands.text("tab.close"), body);
    footer->setObjectName("layerPropsClose");
    QObject::connect(footer, &QPushButton::clicked, footer, close);
    column->addWidget(footer, 0, Qt::AlignRight);
  };
  rebuildLayerProps(rebuild);
  popover->adjustSize();
  popover->move((window->width() - popover->width()) / 2,
                (window->height() - popover->height()) / 2);
  popover->show();
  popover->raise();
  if (auto* name = popover->findChild<QLineEdit*>("layerName")) {
    name->setFocus();
    name->selectAll();
  }
  return popover;
}

}  // namespace zek
