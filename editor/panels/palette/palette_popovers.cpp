// The slot colour editor and the variant shift popover: both preview live and commit one
// undoable edit; and the preset picker.
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/util/json.hpp"
#include "panels/palette/palette_panel.hpp"
#include "panels/palette/palette_popover.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/color_picker.hpp"
#include "ui/widgets/qt_text.hpp"
#include "ui/widgets/slider.hpp"

namespace zek {

namespace {
// Cancel and Apply at the foot of a popover.
void addApplyCancel(PalettePopover& pop, QVBoxLayout& body, const QString& applyText,
                    const QString& cancelText, std::function<void()> apply,
                    std::function<void()> cancel) {
  auto* buttons = new QHBoxLayout;
  auto* applyButton =
      new Button(applyText, ButtonStyle{.variant = ButtonVariant::Ai, .size = ButtonSize::Sm});
  auto* cancelButton = new Button(
      cancelText, ButtonStyle{.variant = ButtonVariant::Secondary, .size = ButtonSize::Sm});
  // With the popover as context object, the connections end when it is destroyed.
  QObject::connect(applyButton, &QPushButton::clicked, &pop, std::move(apply));
  QObject::connect(cancelButton, &QPushButton::clicked, &pop, std::move(cancel));
  buttons->addStretch(1);
  buttons->addWidget(cancelButton);
  buttons->addWidget(applyButton);
  body.addLayout(buttons);
}
// Gives +15 for 15, -15 for -15 and a plain 0 for zero.
QString signedText(int v) {
  return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}
}  // namespace

// Closes the current popover and takes the new one; null just closes. Deletion is deferred because
// the call often comes from a button or callback of the popover that is going away.
void PalettePanel::setPopover(QWidget* popover) {
  if (popover_) {
    popover_->hide();
    popover_->deleteLater();
  }
  popover_ = popover;
}

// Opens the colour editor for one slot; slot 0 and indices past the end are refused. Picker and
// alpha slider both go through edit, which previews in the document, and apply or cancel then ends
// the preview.
void PalettePanel::openSlotEditor(int index) {
  auto& c = s_.document;
  if (index < 1 || index >= static_cast<int>((*c.view()->palette).size())) return;
  std::string rowName = t("palette.variantBase");
  for (const auto& v : c.view()->variants) {
    if (c.view()->activeVariantId == v.id) rowName = v.name;
  }
  struct State {
    std::string start, edited;
  };
  // Shared by all the callbacks below. The start colour stays untouched, so apply can tell whether
  // anything changed in the end.
  auto state =
      std::make_shared<State>(State{(*c.view()->palette)[index], (*c.view()->palette)[index]});
  const long long usage = c.paletteActions().paletteUsage(index);
  auto* pop = new PalettePopover(window(), qs(t("palette.editColorTitle")),
                                 qs(tf("palette.editColorSubject", {index, rowName})));
  pop->setObjectName("palette-slot-editor");
  auto* body = static_cast<QVBoxLayout*>(pop->body()->layout());
  // The picker gets the first seven characters, the colour without its alpha: #33669980 becomes
  // #336699, and the slider handles the 80.
  auto* picker = new ColorPicker(s_.settings, s_.strings, qs(state->start.substr(0, 7)));
  // The slider's range begins at 1, so a fully transparent colour starts it at 1 while the label
  // still says 0%.
  auto* alpha = new Slider(std::max(1, palette_rules::alphaPercent(state->start)), 1, 100, 1);
  alpha->setObjectName("palette-slot-alpha");
  alpha->setAccessibleName(qs(t("palette.alphaAria")));
  alpha->setToolTip(qs(t("palette.alphaTitle")));
  auto* alphaValue =
      new QLabel(QStringLiteral("%1%").arg(palette_rules::alphaPercent(state->start)));
  auto edit = [this, state, index, alphaValue](std::string color) {
    state->edited = std::move(color);
    alphaValue->setText(QStringLiteral("%1%").arg(palette_rules::alphaPercent(state->edited)));
    // The last argument marks a preview; apply makes the same call with false to commit.
    if (auto error = s_.document.paletteActions().setSlotColor(index, state->edited, true))
      showResult(error);
  };
  picker->onChange = [state, edit](const QString& value) {
    std::string color = value.toStdString();
    // Puts back the alpha that the picker's value lacks. With #11223380 edited and #445566 picked,
    // the result is #44556680.
    if (color.size() == 7 && state->edited.size() == 9) color += state->edited.substr(7);
    edit(color);
  };
  alpha->onValueChange = [state, edit](double n) {
    // Starts from the edited colour, not the start colour, so a colour picked earlier survives a
    // move of the alpha slider.
    edit(palette_rules::withAlphaPercent(state->edited, n));
  };
  body->addWidget(picker);
  auto* alphaRow = new QHBoxLayout;
  alphaRow->addWidget(alpha, 1);
  alphaRow->addWidget(alphaValue);
  body->addLayout(alphaRow);
  body->addWidget(new QLabel(qs(tf("palette.editColorUsage", {usage}))));
  QPointer<PalettePopover> alive = pop;
  auto apply = [this, state, index, alive] {
    // Apply and cancel can be reached in several ways. Once one has run, popover_ no longer points
    // here and a later call does nothing.
    if (!alive || popover_ != alive) return;
    setPopover(nullptr);
    // A colour moved away and back again ends as a cancelled preview rather than an edit.
    if (palette_rules::sameColor(state->edited, state->start)) {
      s_.document.paletteActions().cancelSlotEdit();
    } else if (auto error =
                   s_.document.paletteActions().setSlotColor(index, state->edited, false)) {
      showResult(error);
    }
    refresh();
  };
  auto cancel = [this, alive] {
    if (!alive || popover_ != alive) return;
    setPopover(nullptr);
    s_.document.paletteActions().cancelSlotEdit();
    refresh();
  };
  addApplyCancel(*pop, *body, qs(t("palette.shiftApply")), qs(t("dialog.common.cancel")), apply,
                 cancel);
  // A press outside keeps the colour instead of dropping it. As onWindowChange is not set,
  // resizing the window applies it too.
  pop->onOutside = apply;
  pop->onEnter = apply;
  pop->onEscape = cancel;
  // Has to come before any callback can run, since apply and cancel give up unless popover_ is
  // this popover.
  setPopover(pop);
  pop->showBeside(this);
}

void PalettePanel::openShiftPopover() {
  auto& c = s_.document;
  if (!c.view()->activeVariantId) {
    showNotice(t("palette.shiftNeedsVariant"), true);
    return;
  }
  // Preview and apply keep to the variant that was active at opening, whatever becomes active
  // later.
  const std::string variantId = *c.view()->activeVariantId;
  std::string name;
  for (const auto& v : c.view()->variants) {
    if (v.id == variantId) name = v.name;
  }
  const auto selected = palette_rules::validIndices(selection_.indices,
                                                    static_cast<int>((*c.view()->palette).size()));
  struct State {
    bool all = true;
    int h = 0, s = 0, l = 0;
  };
  auto state = std::make_shared<State>();
  // Starts with the selected colours if there are any, otherwise with all.
  state->all = selected.empty();
  auto* pop = new PalettePopover(window(), qs(t("palette.shiftTitle")), qs(name));
  pop->setObjectName("palette-shift");
  auto* body = static_cast<QVBoxLayout*>(pop->body()->layout());
  // Worked out at each call, so it follows the scope buttons: either the text "all" or an object
  // such as indices 2 and 3, from the selection as it was at opening.
  auto target = [state, selected]() -> Json {
    if (state->all) return "all";
    return Json{{"indices", selected}};
  };
  // Sends the total shift, not the step since the last call: moving hue from 60 to 65 sends 65.
  auto preview = [this, state, variantId, target] {
    if (auto error = s_.document.paletteActions().shiftVariantColors(variantId, target(), state->h,
                                                                     state->s, state->l, true))
      showResult(error);
  };
  auto* scope = new QWidget;
  scope->setAccessibleName(qs(t("palette.shiftScope")));
  auto* scopeRow = new QHBoxLayout(scope);
  if (!selected.empty()) {
    auto* sel = new QRadioButton(
        qs(tf("palette.shiftScopeSelection", {static_cast<int>(selected.size())})));
    sel->setObjectName("palette-shift-selection");
    sel->setChecked(!state->all);
    // Switching scope toggles both buttons; ignoring the one that goes off leaves a single
    // preview. The initial check is set before connecting, so opening causes none.
    connect(sel, &QRadioButton::toggled, pop, [state, preview](bool on) {
      if (!on) return;
      state->all = false;
      preview();
    });
    scopeRow->addWidget(sel);
  }
  auto* all = new QRadioButton(
      qs(tf("palette.shiftScopeAll",
            {std::max<int>(0, static_cast<int>((*c.view()->palette).size()) - 1)})));
  all->setObjectName("palette-shift-all");
  all->setChecked(state->all);
  connect(all, &QRadioButton::toggled, pop, [state, preview](bool on) {
    if (!on) return;
    state->all = true;
    preview();
  });
  scopeRow->addWidget(all);
  body->addWidget(scope);
  // Each row names its label, its accessible text, its range to both sides of zero and the State
  // field it writes, so one loop builds all three sliders.
  const std::tuple<const char*, const char*, int, int State::*> rows[] = {
      {"palette.shiftHue", "palette.shiftHueAria", 180, &State::h},
      {"palette.shiftSat", "palette.shiftSatAria", 100, &State::s},
      {"palette.shiftLight", "palette.shiftLightAria", 100, &State::l}};
  Slider* hueSlider = nullptr;
  for (const auto& [label, aria, range, member] : rows) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(qs(t(label))));
    auto* slider = new Slider(0, -range, range, 1);
    slider->setFillFromCentre(true);
    slider->setAccessibleName(qs(t(aria)));
    slider->setObjectName(qs(std::string(aria)));
    auto* value = new QLabel(QStringLiteral("0"));
    auto field = member;
    slider->onValueChange = [state, field, value, preview](double v) {
      (*state).*field = static_cast<int>(v);
      value->setText(signedText(static_cast<int>(v)));
      preview();
    };
    // The first row is hue; its slider is kept for the preset buttons below.
    if (!hueSlider) hueSlider = slider;
    row->addWidget(slider, 1);
    row->addWidget(value);
    body->addLayout(row);
  }
  auto* presets = new QHBoxLayout;
  for (int degrees : {60, 120, 180}) {
    auto* b = new QToolButton;
    b->setText(QStringLiteral("+%1").arg(degrees));
    b->setToolTip(qs(tf("palette.shiftPresetHint", {degrees})));
    // Moves the slider and then calls its handler directly, so that the state, the label and the
    // preview follow. A preset sets the hue rather than adding to it: pressing +60 twice leaves
    // 60.
    connect(b, &QToolButton::clicked, pop, [hueSlider, degrees] {
      hueSlider->setNumber(degrees);
      if (hueSlider->onValueChange) hueSlider->onValueChange(degrees);
    });
    presets->addWidget(b);
  }
  presets->addStretch(1);
  body->addLayout(presets);
  QPointer<PalettePopover> alive = pop;
  auto apply = [this, state, variantId, target, alive] {
    if (!alive || popover_ != alive) return;
    setPopover(nullptr);
    // With all three shifts back at zero there is nothing to commit, and the preview is cancelled
    // instead.
    if (state->h || state->s || state->l) {
      showResult(s_.document.paletteActions().shiftVariantColors(variantId, target(), state->h,
                                                                 state->s, state->l, false));
    } else {
      s_.document.paletteActions().cancelVariantShift();
    }
    refresh();
  };
  auto cancel = [this, alive] {
    if (!alive || popover_ != alive) return;
    setPopover(nullptr);
    s_.document.paletteActions().cancelVariantShift();
    refresh();
  };
  addApplyCancel(*pop, *body, qs(t("palette.shiftApply")), qs(t("dialog.common.cancel")), apply,
                 cancel);
  // As in the slot editor, a press outside applies. onEnter is left unset, so Enter does not apply
  // through the popover here.
  pop->onOutside = apply;
  pop->onEscape = cancel;
  setPopover(pop);
  pop->showBeside(this);
}

}  // namespace zek
