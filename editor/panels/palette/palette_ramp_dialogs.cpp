// The ramp generator and the colour-cycle dialog.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/color/okhsl.hpp"
#include "core/util/json.hpp"
#include "core/util/rounding.hpp"
#include "panels/palette/palette_panel.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/qt_text.hpp"
#include "ui/widgets/slider.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {

// Blends between the first and last valid entries of the selection in its stored order, not in
// palette order: a selection of 7, 3, 5 runs from colour 7 to colour 5, and 3 only counts towards
// the minimum of two.
void PalettePanel::openRampGenerator() {
  auto& c = s_.document;
  const auto selected = palette_rules::validIndices(selection_.indices,
                                                    static_cast<int>((*c.view()->palette).size()));
  if (selected.size() < 2) return;
  // Cuts each end to "#rrggbb", so an alpha byte does not enter the ramp. These are copies, so the
  // preview does not depend on the palette afterwards.
  const std::string a = (*c.view()->palette)[selected.front()].substr(0, 7),
                    b = (*c.view()->palette)[selected.back()].substr(0, 7);
  // Held through a shared_ptr because the control callbacks and the apply action run after this
  // function has returned.
  struct State {
    int n = 5;
    int hueShift = 0;
    bool registerRamp = true;
    std::vector<std::string> colors;
  };
  auto state = std::make_shared<State>();
  Wording w(s_.strings);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  auto* preview = new QWidget;
  preview->setObjectName("palette-ramp-preview");
  auto* previewRow = new QHBoxLayout(preview);
  previewRow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(preview);
  // Keeps the colours in the state as well as showing them, so apply hands over exactly the list
  // last previewed.
  auto recompute = [state, a, b, previewRow] {
    state->colors = interpolateRampColors(a, b, state->n, state->hueShift);
    // Taking an item from the layout does not delete its widget, so both are released separately.
    // The trailing stretch has no widget and only its item is deleted.
    while (QLayoutItem* item = previewRow->takeAt(0)) {
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    for (const auto& color : state->colors) previewRow->addWidget(new SwatchButton(qs(color), 16));
    previewRow->addStretch(1);
  };
  auto* stepsRow = new QHBoxLayout;
  stepsRow->addWidget(new QLabel(w("palette.genRampSteps")));
  // The starting 5 also stands in State::n and in the label below. Change them together, since the
  // callback corrects them only once the slider moves.
  auto* steps = new Slider(5, 3, 9, 1);
  steps->setObjectName("palette-ramp-steps");
  auto* stepsValue = new QLabel(QStringLiteral("5"));
  steps->onValueChange = [state, stepsValue, recompute](double v) {
    state->n = static_cast<int>(v);
    stepsValue->setText(QString::number(state->n));
    recompute();
  };
  stepsRow->addWidget(steps, 1);
  stepsRow->addWidget(stepsValue);
  column->addLayout(stepsRow);
  auto* hueRow = new QHBoxLayout;
  hueRow->addWidget(new QLabel(w("palette.genRampHueShift")));
  // Starts at the same 0 as State::hueShift and the label, for the same reason as the steps
  // slider.
  auto* hue = new Slider(0, -60, 60, 5);
  hue->setObjectName("palette-ramp-hue");
  auto* hueValue = new QLabel(QStringLiteral("0°"));
  hue->onValueChange = [state, hueValue, recompute](double v) {
    state->hueShift = static_cast<int>(v);
    hueValue->setText(QStringLiteral("%1°").arg(state->hueShift));
    recompute();
  };
  hueRow->addWidget(hue, 1);
  hueRow->addWidget(hueValue);
  column->addLayout(hueRow);
  auto* reg = new QCheckBox(w("palette.genRampRegister"));
  reg->setObjectName("palette-ramp-register");
  reg->setChecked(true);
  connect(reg, &QCheckBox::toggled, body, [state](bool on) { state->registerRamp = on; });
  column->addWidget(reg);
  // Needed once by hand, because the sliders call it only on a change. Without it, applying
  // untouched settings would pass an empty colour list.
  recompute();
  auto apply = [this, state] {
    closeDialog();
    GeneratedRamp result =
        s_.document.paletteActions().generatePaletteRamp(state->colors, state->registerRamp);
    // On failure the selection stays as it was and the panel is not refreshed; only the error is
    // shown.
    if (result.error) {
      showResult(result.error);
      return;
    }
    selection_ = {};
    showNotice(tf("palette.genRampDone", {result.added}), false);
    // Set before refresh(), so that the refresh already sees which ramp is being renamed.
    if (result.rampId) renamingRamp_ = *result.rampId;
    refresh();
  };
  auto* dialog = new ConfirmDialog(
      window(), w("palette.genRampTitle"), QString(),
      {{w("palette.genRampApply"), ActionKind::Primary, false, apply},
       {w("dialog.common.cancel"), ActionKind::Default, false, [this] { closeDialog(); }}});
  dialog->setObjectName("palette-ramp-generator");
  dialog->setContent(body);
  w.keep(dialog);
  showDialog(dialog);
}

// An unknown id opens nothing. The ramp pointer is used only to fill the starting state; saving
// goes by the id, so it does not rely on that row staying in place.
void PalettePanel::openCycleDialog(const std::string& rampId) {
  const RampRow* ramp = nullptr;
  for (const auto& r : s_.document.view()->ramps) {
    if (r.id == rampId) ramp = &r;
  }
  if (!ramp) return;
  // These defaults serve a ramp that has no cycle yet. The step is kept as typed text, so
  // half-finished input is left alone; it is read as a number only for the rate label and on
  // saving.
  struct State {
    bool enabled = true;
    std::string step = "100";
    std::string direction = "forward";
  };
  auto state = std::make_shared<State>();
  if (ramp->cycle)
    *state = {ramp->cycle->enabled, std::to_string(ramp->cycle->stepMs), ramp->cycle->direction};
  Wording w(s_.strings);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  auto* enabled = new QCheckBox(w("palette.cycleEnabled"));
  enabled->setObjectName("palette-cycle-enabled");
  enabled->setChecked(state->enabled);
  connect(enabled, &QCheckBox::toggled, body, [state](bool on) { state->enabled = on; });
  column->addWidget(enabled);
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(new QLabel(w("palette.cycleStep")));
  auto* field = new QLineEdit(qs(state->step));
  field->setObjectName("palette-cycle-step");
  stepRow->addWidget(field);
  stepRow->addWidget(new QLabel(w("palette.cycleStepUnit")));
  auto* fps = new QLabel;
  stepRow->addWidget(fps);
  column->addLayout(stepRow);
  auto* chips = new QHBoxLayout;
  // Each frame duration is kept once, in whole milliseconds, as input for the suggested steps.
  std::vector<int> durations;
  for (const auto& frame : s_.document.view()->frames) {
    const int d = static_cast<int>(frame.durationMs);
    if (std::find(durations.begin(), durations.end(), d) == durations.end()) durations.push_back(d);
  }
  std::vector<QToolButton*> chipButtons;
  for (int v : palette_rules::cycleSnapChips(durations)) {
    auto* chip = new QToolButton;
    chip->setText(QString::number(v));
    chip->setCheckable(true);
    chip->setToolTip(w("palette.cycleSnapHint"));
    // Writes to the field rather than to the state, so a new value takes the same path as typing:
    // textChanged stores it and updates the rate and the chips.
    connect(chip, &QToolButton::clicked, body, [field, v] { field->setText(QString::number(v)); });
    chips->addWidget(chip);
    chipButtons.push_back(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  // Captures the finished chip list by copy, so it has to be defined after the loop that fills it.
  // A chip is checked on an exact text match: "100" marks the chip 100, "0100" does not, though
  // both show 10 as the rate.
  auto showStep = [this, state, fps, chipButtons] {
    fps->setText(qs(tf("palette.cycleFps", {palette_rules::cycleFpsOf(state->step)})));
    for (auto* chip : chipButtons) chip->setChecked(chip->text().toStdString() == state->step);
  };
  connect(field, &QLineEdit::textChanged, body, [state, showStep](const QString& text) {
    state->step = text.toStdString();
    showStep();
  });
  showStep();
  auto* directions = new QHBoxLayout;
  std::vector<QToolButton*> dirButtons;
  const std::tuple<const char*, const char*, const char*> kDirs[] = {
      {"forward", "→", "palette.cycleForward"},
      {"reverse", "←", "palette.cycleReverse"},
      {"pingpong", "⇄", "palette.cyclePingpong"}};
  for (const auto& [dir, glyph, label] : kDirs) {
    auto* b = new QToolButton;
    setMadeText(
        b,
        [glyph = glyph, label = label](const strings::StringTable& s) {
          return QString::fromUtf8(glyph) + " " + qs(s.text(label));
        },
        s_.strings);
    b->setObjectName(qs(std::string("palette-cycle-") + dir));
    b->setCheckable(true);
    // A stored direction outside this table leaves all the buttons unchecked and is saved back
    // unchanged unless one is clicked.
    b->setChecked(state->direction == dir);
    dirButtons.push_back(b);
    directions->addWidget(b);
  }
  // A second loop, because each handler copies dirButtons and needs the complete list.
  for (std::size_t i = 0; i < dirButtons.size(); ++i) {
    const std::string dir = std::get<0>(kDirs[i]);
    connect(dirButtons[i], &QToolButton::clicked, body, [state, dir, dirButtons, i] {
      state->direction = dir;
      // Checks the clicked button again too: clicking a checkable button that is already on
      // switches it off first, which would leave no direction marked. setChecked() does not emit
      // clicked, so this cannot call itself.
      for (std::size_t j = 0; j < dirButtons.size(); ++j) dirButtons[j]->setChecked(j == i);
    });
  }
  column->addLayout(directions);
  auto save = [this, state, rampId] {
    // Turns whatever was typed into a usable step: an empty field or "abc" saves 100, and "5"
    // saves 20.
    const int step = palette_rules::cycleStepOf(state->step);
    closeDialog();
    showResult(s_.document.paletteActions().setRampCycle(
        rampId,
        Json{{"stepMs", step}, {"direction", state->direction}, {"enabled", state->enabled}}));
    // Runs whether or not the change succeeded, unlike in the ramp generator.
    refresh();
  };
  // Return in the step field runs the same action as the save button.
  connect(field, &QLineEdit::returnPressed, body, save);
  auto* dialog = new ConfirmDialog(
      window(), w("palette.cycleTitle"), QString(),
      {{w("palette.cycleSave"), ActionKind::Primary, false, save},
       {w("dialog.common.cancel"), ActionKind::Default, false, [this] { closeDialog(); }}});
  dialog->setObjectName("palette-cycle");
  dialog->setContent(body);
  w.keep(dialog);
  // The rate label is made by showStep and not through w, so it has to be made again when the
  // language changes.
  onLanguageChange(dialog, showStep);
  showDialog(dialog);
}

}  // namespace zek
