// The pen's, the eraser's and the fill's sections: brush shape and size, ink with its dither
// controls, the alpha mode, pixel-perfect strokes and the fill's layer sampling.
#include <QMouseEvent>

#include "core/raster/brush.hpp"
#include "core/raster/dither.hpp"
#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/options/options_builder.hpp"
#include "panels/options/options_rules.hpp"

namespace zek {
namespace {

// Any tool other than the eraser reads the pen's brush, so callers need no case for tools without
// a brush of their own.
const ToolBrush& brushOf(const ToolOptionsState& s) {
  return s.tool == "eraser" ? s.brushes.eraser : s.brushes.pen;
}

// Null when the pen's brush id matches no library brush. The pointer leads into `s`, so use it at
// once and don't keep it across a state change.
const CustomBrush* chosenBrush(const ToolOptionsState& s) {
  for (const auto& b : s.customBrushes)
    if (b.id == s.brushes.pen.brushId) return &b;
  return nullptr;
}

// Dragging the size scrubs it, one step per 4 px.
class SizeScrub : public QObject {
 public:
  // The target is the parent, so the scrub goes away with the label when the bar is rebuilt.
  SizeScrub(OptionsBuilder& b, QWidget* target) : QObject(target), bar_(b.bar) {
    target->installEventFilter(this);
    target->setCursor(Qt::SizeHorCursor);
  }

 protected:
  // A drag runs from a left press to a release. It survives the state updates it causes, because
  // the brush size is not in structureKey: the bar refreshes and this label stays in place.
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
      // Losing the mouse grab can end a drag without a release, so the start is forgotten here
      // too.
      if (type == QEvent::UngrabMouse) start_.reset();
      return false;
    }
    auto* m = static_cast<QMouseEvent*>(event);
    // Global coordinates keep the distance right even if the label itself moves or changes width
    // during the drag.
    const int x = static_cast<int>(m->globalPosition().x());
    const ToolOptionsState& s = bar_.state();
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (m->button() != Qt::LeftButton) return false;
        // Keeps the pointer position and the size at the press, the two values each later move is
        // measured from.
        start_ = std::make_pair(x, brushOf(s).size);
        return true;
      case QEvent::MouseMove:
        if (!start_) return false;
        // The size is worked out from the press and not from the last move, so rounding doesn't
        // add up: from size 10, 12 px to the right gives 13, and returning to the start gives 10
        // again. Moves that leave the size as it is send nothing.
        if (const int size = scrubBrushSize(start_->second, x - start_->first);
            size != brushOf(s).size)
          emit bar_.brushChanged(s.tool, {.size = size});
        return true;
      case QEvent::MouseButtonRelease:
        start_.reset();
        return false;
      default:
        return false;
    }
  }

 private:
  ToolOptionsBar& bar_;
  // Pointer x and brush size at the press; without a value no drag is under way and moves pass
  // through.
  std::optional<std::pair<int, int>> start_;
};

}  // namespace

// Round and square for any tool with this section, plus the library brush for the pen. The tool
// name is captured at build time, which holds because structureKey starts with the tool and a
// change of tool rebuilds the bar.
void addBrushShape(OptionsBuilder& b) {
  auto* seg = b.segmented("tool.brush.shapeAria");
  const std::string tool = b.state.tool;
  auto send = [&b, tool](const char* kind) {
    // The inner handler takes the bar out of `b`, because it is called long after the builder is
    // gone.
    return [&bar = b.bar, tool, kind] { emit bar.brushChanged(tool, {.kind = kind}); };
  };
  auto* round = seg->add({}, "round", b.text("tool.brush.round"), send("round"));
  auto* square = seg->add({}, "square", b.text("tool.brush.square"), send("square"));
  SegmentedOption* custom = nullptr;
  // This option opens or closes the library and doesn't set the brush kind itself.
  if (tool == "pen") {
    custom =
        seg->add({}, "stamp", b.text("tool.brush.custom"), [&bar = b.bar] { bar.toggleLibrary(); });
    // Handed to the bar so that its event filter can tell a press on this button from a press
    // outside the library.
    b.customSegment() = custom;
    // The button shows the chosen brush in place of the stamp icon only when the pen uses a
    // library brush that still exists.
    if (const CustomBrush* brush = chosenBrush(b.state);
        brush && b.state.brushes.pen.kind == "custom")
      custom->setPicture(brushPicture(*brush, 16, custom->devicePixelRatioF()));
  }
  b.update([round, square, custom](const ToolOptionsState& s) {
    const std::string& kind = brushOf(s).kind;
    round->setActive(kind == "round");
    square->setActive(kind == "square");
    if (custom) custom->setActive(kind == "custom");
  });
}

// Shared by the pen and the eraser: the shown size comes from brushOf, the change goes to the tool
// the bar was built for.
void addBrushSize(OptionsBuilder& b) {
  const std::string tool = b.state.tool;
  b.stepper(
      b.text("tool.brush.sizeTitle"), b.text("tool.brush.sizeDown"), b.text("tool.brush.sizeUp"), 1,
      64, [](const ToolOptionsState& s) { return brushOf(s).size; },
      [](int v) { return QString::number(v); },
      [&bar = b.bar, tool](int v) { emit bar.brushChanged(tool, {.size = clampBrushSize(v)}); });
  // The size label (the last widget added) is also the scrub handle.
  QWidget* group = b.row->itemAt(b.row->count() - 1)->widget();
  // Finds the label by the object name "value" that stepper gives it; renaming it there would
  // silently end scrubbing.
  if (auto* value = group->findChild<QLabel*>("value")) new SizeScrub(b, value);
}

// `key` names whose ink this is: "pen", "fill" or "shape". Only the pen gets the shade option, and
// the pattern and background choices follow only while the ink is "dither".
void addInk(OptionsBuilder& b, const std::string& key) {
  b.label("tool.ink.label");
  auto* seg = b.segmented("tool.ink.aria");
  auto send = [&bar = b.bar, key](const char* ink) {
    return [&bar, key, ink] { emit bar.inkChanged(key, ink); };
  };
  auto* solid =
      seg->add(b.text("tool.ink.solid"), "", b.text("tool.ink.solidTitle"), send("solid"));
  SegmentedOption* shade = nullptr;
  if (key == "pen") {
    // Without a ramp the option stays visible but disabled, with a tooltip saying that a ramp is
    // needed.
    const auto& ramp = b.state.ramp;
    const QString label = ramp ? QString::fromUtf8("\u2212 ") + b.text("tool.shade.label") +
                                     QString::fromUtf8(" \uff0b")
                               : b.text("tool.shade.label");
    shade = seg->add(label, "",
                     ramp ? qs(b.strings().format("tool.shade.hint", {ramp->name}))
                          : b.text("tool.shade.needRamp"),
                     send("shade"));
    if (ramp) {
      // The chips of the ramp's first and last colours.
      shade->setIcon(QIcon(rampChips(*ramp)));
      shade->setIconSize({20, 10});
    }
    shade->setEnabled(ramp.has_value());
  }
  auto* dither =
      seg->add(b.text("tool.ink.dither"), "", b.text("tool.ink.ditherTitle"), send("dither"));
  // The explicit return type keeps this a reference into `s`. A copy would be a temporary, gone
  // before a view of it could be compared in the updater.
  auto inkOf = [key](const ToolOptionsState& s) -> const std::string& {
    return key == "pen" ? s.inks.inks.pen : key == "fill" ? s.inks.inks.fill : s.inks.inks.shape;
  };
  b.update([=](const ToolOptionsState& s) {
    const std::string_view active = activeInkSegment(inkOf(s), s.ramp.has_value());
    solid->setActive(active == "solid");
    // `shade` is null for the fill and the shapes, which have no such option.
    if (shade) shade->setActive(active == "shade");
    dither->setActive(active == "dither");
  });
  // Tested while building only. The inks are part of structureKey, so choosing or leaving "dither"
  // rebuilds the bar and adds or drops the controls below.
  if (inkOf(b.state) != "dither") return;
  auto* patterns = b.segmented("tool.ink.patternAria");
  std::vector<std::pair<std::string, SegmentedOption*>> options;
  const PanelTheme& theme = panelThemeFor(&b.bar);
  for (std::string_view id : ditherPatternIds) {
    auto* o =
        patterns->add({}, "", b.text("tool.ink.pattern." + std::string(id)),
                      [&bar = b.bar, id = std::string(id)] { emit bar.ditherPatternChanged(id); });
    o->setPicture(ditherPatternPicture(id, theme.text, 2));
    options.emplace_back(std::string(id), o);
  }
  auto* bg = b.segmented("tool.ink.bgAria");
  auto sendBg = [&bar = b.bar](const char* v) {
    return [&bar, v] { emit bar.ditherBgChanged(v); };
  };
  auto* transparent = bg->add(b.text("tool.ink.bgTransparent"), "",
                              b.text("tool.ink.bgTransparentTitle"), sendBg("transparent"));
  auto* colour =
      bg->add(b.text("tool.ink.bgColor"), "", b.text("tool.ink.bgColorTitle"), sendBg("bg"));
  b.update([=](const ToolOptionsState& s) {
    for (const auto& [id, o] : options) o->setActive(id == s.inks.pattern);
    // Any value other than "bg" counts as transparent, so one of the two options is lit.
    transparent->setActive(s.inks.ditherBg != "bg");
    colour->setActive(s.inks.ditherBg == "bg");
  });
}

// The alpha mode has no value of its own: it is stored as the pen's ink, "solid" for replace and
// "blend" for mix. That is why both buttons send inkChanged for "pen".
void addAlpha(OptionsBuilder& b) {
  b.label("tool.blend.label");
  auto* seg = b.segmented("tool.blend.aria");
  auto send = [&bar = b.bar](const char* ink) {
    return [&bar, ink] { emit bar.inkChanged("pen", ink); };
  };
  auto* replace = seg->add(b.text("tool.blend.replace"), "", {}, send("solid"));
  auto* mix = seg->add(b.text("tool.blend.mix"), "", {}, send("blend"));
  const QString replaceTitle = b.text("tool.blend.replaceTitle"),
                mixTitle = b.text("tool.blend.mixTitle"), need = b.text("tool.blend.needAlpha");
  b.update([=](const ToolOptionsState& s) {
    // With foreground alpha 128 and ink "blend" both buttons are enabled and mix is lit. At 255
    // both are disabled, replace is lit and the tooltips explain that a partly transparent colour
    // is needed.
    const AlphaMode mode = alphaMode(s.foregroundAlpha, s.inks.inks.pen);
    replace->setEnabled(mode.enabled);
    mix->setEnabled(mode.enabled);
    replace->setActive(mode.active == "replace");
    mix->setActive(mode.active == "mix");
    replace->setToolTip(mode.enabled ? replaceTitle : need);
    mix->setToolTip(mode.enabled ? mixTitle : need);
  });
}

void addPixelPerfect(OptionsBuilder& b) {
  auto* t = b.toggle(
      {}, b.text("tool.pixelPerfect.title"),
      [](const ToolOptionsState& s) { return s.pixelPerfect; },
      [&bar = b.bar](bool on) { emit bar.pixelPerfectChanged(on); });
  // The button has an icon and no label, so toggle() used the long title as its accessible name;
  // the short label replaces it.
  t->setAccessibleName(b.text("tool.pixelPerfect.label"));
  t->setFixedWidth(26);
  setThemedIcon(*t, "pixel-perfect");
}

void addFillAllLayers(OptionsBuilder& b) {
  b.toggle(
      b.text("tool.fill.allLayers"), b.text("tool.fill.allLayersTitle"),
      [](const ToolOptionsState& s) { return s.fillSampleAllLayers; },
      [&bar = b.bar](bool on) { emit bar.fillSampleAllLayersChanged(on); });
}

}  // namespace zek
