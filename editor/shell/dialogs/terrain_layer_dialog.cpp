// The terrain layer dialog: the tile, the base layer and the base block's position, with a
// canvas row when the canvas leaves little room beside the block.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/dialogs/dialog_parts.hpp"
#include "shell/dialogs/document_dialogs.hpp"
#include "shell/dialogs/field_numbers.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek {

namespace {

// The widgets that the dialog's handlers share, reached through one pointer. The struct does not
// own them: Qt's parent tree does, and deleting the struct leaves the widgets alone.
struct TerrainControls {
  Stepper* tile;
  QComboBox* base;
  QLineEdit* x;
  QLineEdit* y;
  QWidget* canvasRow;
  QLineEdit* canvasW;
  QLineEdit* canvasH;
  QLabel* result;
  QLabel* offCanvas;
  QLabel* emptyBase;
};

// The preview and the final request both read the block here, so the same field texts lead to the
// same tile and position.
TerrainBlock blockOf(const TerrainControls& c) {
  return {static_cast<int>(c.tile->value()), terrainPositionValue(c.x->text().toStdString()),
          terrainPositionValue(c.y->text().toStdString())};
}

QLabel* alert(const QString& text, const char* name) {
  auto* label = plainLabel(text);
  label->setObjectName(name);
  label->setProperty("class", "error");
  return label;
}

}  // namespace

// Collects a tile size, a base layer and a block position, and passes them to `create` as one
// request. refresh recomputes the warnings and the canvas row from the widgets after a change, and
// the confirm handler reads the same widgets again. The document is only read here; making the
// layer is left to `create`.
Modal* openTerrainLayerDialog(QWidget* window, const strings::StringTable& strings,
                              const TerrainDialogInputs& inputs,
                              std::function<void(TerrainRequest)> create,
                              std::function<void()> close) {
  Wording t(strings);
  const Document& doc = inputs.doc;
  const PixelSize canvas{doc.width, doc.height};
  const TerrainBlock start = defaultTerrainBlock(doc.slices);
  auto* dialog = new Modal(window, ModalOptions{.title = t("dialog.terrain.title")});
  dialog->onDismiss = close;

  // On the heap because the handlers use it long after this function has returned; the `destroyed`
  // handler near the end frees it.
  auto* c = new TerrainControls{};
  // The clamp keeps the starting value inside the stepper's own range, whatever
  // defaultTerrainBlock proposes.
  c->tile = new Stepper(std::clamp(start.tile, kMinTerrainTile, kMaxTerrainTile),
                        StepperOptions{.min = kMinTerrainTile,
                                       .max = kMaxTerrainTile,
                                       .step = 2,
                                       .unit = "px",
                                       .decrementLabel = t("dialog.autotileTemplate.tileDown"),
                                       .incrementLabel = t("dialog.autotileTemplate.tileUp")});
  c->tile->setObjectName("tile");
  c->base = new QComboBox;
  c->base->setObjectName("baseLayer");
  // Only image layers can be the base. The id travels as item data, so two layers with the same
  // name can still be told apart.
  for (const Layer& layer : doc.layers)
    if (layer.kind == LayerKind::Image) c->base->addItem(qtext(layer.name), qtext(layer.id));
  const int active = c->base->findData(qtext(inputs.activeLayerId));
  // findData gives -1 when the active layer is not in the list, for example because it is no image
  // layer. The first entry is taken then, or no entry at all when the list is empty.
  c->base->setCurrentIndex(active >= 0 ? active : (c->base->count() ? 0 : -1));
  const auto position = [](int value, const char* name) {
    auto* field = numberField(QString::number(value),
                              [](const std::string& s) { return keepDigits(s, true); });
    field->setObjectName(name);
    return field;
  };
  c->x = position(start.x, "posX");
  c->y = position(start.y, "posY");
  const auto digits = [](const std::string& s) { return keepDigits(s); };
  c->canvasW = numberField({}, digits);
  c->canvasH = numberField({}, digits);
  c->canvasW->setObjectName("canvasW");
  c->canvasH->setObjectName("canvasH");
  c->canvasRow = labelledRow(t("dialog.terrain.canvas"),
                             {c->canvasW, plainLabel("×"), c->canvasH, plainLabel("px")});
  c->result = plainLabel({});
  c->offCanvas = alert(t("dialog.terrain.offCanvas"), "offCanvas");
  c->emptyBase = alert(t("dialog.terrain.emptyBase"), "emptyBase");
  auto* small = plainLabel(t("dialog.terrain.smallCanvas"));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(plainLabel(t("dialog.terrain.hint")));
  column->addWidget(labelledRow(t("dialog.autotileTemplate.tile"), {c->tile}));
  column->addWidget(labelledRow(t("dialog.terrain.base"), {c->base}));
  column->addWidget(labelledRow(t("dialog.terrain.pos"),
                                {plainLabel("X"), c->x, plainLabel(","), plainLabel("Y"), c->y}));
  column->addWidget(c->canvasRow);
  column->addWidget(small);
  column->addWidget(c->result);
  column->addWidget(c->offCanvas);
  column->addWidget(c->emptyBase);
  dialog->setContent(body);
  const auto footer =
      addFooterButtons(*dialog, t("dialog.common.cancel"), t("dialog.terrain.create"));
  footer.confirm->setObjectName("create");
  // Without an image layer there is no base to name in the request, and the list is not refilled
  // while the dialog is open, so this is decided once.
  footer.confirm->setEnabled(c->base->count() > 0);

  // The dialog does not block editing: it reads the document as it was when it opened.
  auto snapshot = std::make_shared<const Document>(doc);
  const EntityId frameId = inputs.activeFrameId;
  // Copies of this lambda share the one snapshot through its pointer, so connecting it several
  // times does not copy the document again.
  const auto refresh = [c, small, canvas, &strings, snapshot, frameId] {
    const TerrainBlock block = blockOf(*c);
    const bool fits = terrainBlockFits(block, canvas);
    const bool isSmall = terrainCanvasSmall(block, canvas);
    c->canvasRow->setVisible(isSmall);
    small->setVisible(isSmall);
    // Eight tiles a side: a tile of 32 suggests 256, unless kMaxCanvasSide is lower. As a
    // placeholder it is only displayed; an untouched field still hands an empty text to
    // terrainCanvasRequest.
    const QString fallback = QString::number(std::min(kMaxCanvasSide, block.tile * 8));
    c->canvasW->setPlaceholderText(fallback);
    c->canvasH->setPlaceholderText(fallback);
    // A tile of 16 is reported as 32, 48 and 16.
    c->result->setText(qtext(
        strings.format("dialog.terrain.result", {2 * block.tile, 3 * block.tile, block.tile})));
    c->offCanvas->setVisible(!fits);
    const EntityId base = c->base->currentData().toString().toStdString();
    // The order of the tests matters: pixels are looked up only for a block that fits and a base
    // that exists. It also means that the two warnings never show together.
    c->emptyBase->setVisible(fits && !base.empty() &&
                             !hasBasePixels(*snapshot, base, frameId, block));
  };
  c->tile->onChange = [c, refresh](double value) {
    // The new value must be stored before refresh, because blockOf reads it back from the stepper.
    c->tile->setValue(value);
    refresh();
  };
  for (QLineEdit* field : {c->x, c->y})
    QObject::connect(field, &QLineEdit::textChanged, dialog, refresh);
  QObject::connect(c->base, &QComboBox::currentIndexChanged, dialog, refresh);
  QObject::connect(footer.cancel, &QPushButton::clicked, dialog, close);
  QObject::connect(footer.confirm, &QPushButton::clicked, dialog, [c, canvas, create] {
    const TerrainBlock block = blockOf(*c);
    TerrainRequest request;
    request.terrain = {block.tile, c->base->currentData().toString().toStdString(), block.x,
                       block.y};
    // The canvas texts are passed on even while their row is hidden, along with the block and the
    // canvas size taken when the dialog opened.
    request.canvas = terrainCanvasRequest(block, canvas, c->canvasW->text().toStdString(),
                                          c->canvasH->text().toStdString());
    create(std::move(request));
  });
  // The handlers hold only plain pointers to the struct, so this is the one place that frees it.
  QObject::connect(dialog, &QObject::destroyed, [c] { delete c; });
  refresh();
  onLanguageChange(dialog, refresh);
  t.keep(dialog);
  return dialog;
}

}  // namespace zek
