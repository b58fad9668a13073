// The symmetry, tile, gradient, text, selection, move and staircase sections.
#include <QKeyEvent>
#include <QLineEdit>

#include "core/symmetry/compiled_symmetry.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/options/options_builder.hpp"
#include "panels/options/options_rules.hpp"

namespace zek {
namespace {

// Any combination of the four mirrors can be on at once, so each button looks for its own name in
// the list instead of comparing with a single current value.
bool hasMirror(const ToolOptionsState& s, const std::string& m) {
  return std::find(s.mirrors.begin(), s.mirrors.end(), m) != s.mirrors.end();
}

// Tiling is off when `tile` holds no value. "both" counts for each axis: with "x" only the x
// button lights, with "both" the x and the y button do.
bool tileCovers(const ToolOptionsState& s, const std::string& axis) {
  return s.tile && (*s.tile == "both" || *s.tile == axis);
}

// Escape leaves the text field.
class LeaveOnEscape : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the key press, so Escape here only drops the focus and isn't passed on
  // to the field. The cast of `watched` relies on the filter being installed on widgets only, as
  // addText does.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      static_cast<QWidget*>(watched)->clearFocus();
      return true;
    }
    return false;
  }
};

}  // namespace

// One independent toggle per mirror. The handlers capture the bar and not `b`, because the builder
// is a local of rebuild while the buttons live on after it.
void addSymmetry(OptionsBuilder& b) {
  b.label("symmetry.label");
  // Indexed with the position in mirrorNames, so the glyphs must keep that array's order and there
  // must be at least as many of them.
  const char* glyphs[] = {"\u2502", "\u2500", "\u2572", "\u2571"};
  for (std::size_t i = 0; i < mirrorNames.size(); ++i) {
    const std::string m(mirrorNames[i]);
    auto* t = b.toggle(
        QString::fromUtf8(glyphs[i]), b.text("symmetry.mirror." + m),
        [m](const ToolOptionsState& s) { return hasMirror(s, m); },
        [&bar = b.bar, m](bool) { emit bar.mirrorToggleRequested(m); });
    // toggle() took the glyph as the accessible name; this puts words in its place, which is also
    // a name that ToolOptionsBar::control can find.
    t->setAccessibleName(b.text("symmetry.mirror." + m));
  }
}

// Two axis toggles, followed by the scope choice while tiling is on. The toggles send the axis
// name only, so turning "x" and "y" into "both" or no tiling is left to the receiver.
void addTile(OptionsBuilder& b) {
  b.label("tile.label");
  const std::pair<const char*, const char*> axes[] = {{"x", "\u2194"}, {"y", "\u2195"}};
  for (const auto& [axis, glyph] : axes) {
    const std::string a = axis;
    auto* t = b.toggle(
        QString::fromUtf8(glyph), b.text("tile.axis." + a),
        [a](const ToolOptionsState& s) { return tileCovers(s, a); },
        [&bar = b.bar, a](bool) { emit bar.tileAxisToggleRequested(a); });
    t->setAccessibleName(b.text("tile.axis." + a));
  }
  // Without tiling there is no scope to choose. structureKey records whether `tile` is set, so
  // switching tiling on or off rebuilds the bar and this test runs again.
  if (!b.state.tile) return;
  auto* seg = b.segmented("tile.scopeAria");
  std::vector<std::pair<std::string, SegmentedOption*>> options;
  for (const char* scope : {"all", "group", "layer"}) {
    std::string key = std::string(scope);
    // Capitalises the scope to form the string keys: "group" becomes "Group", which gives
    // "tile.scopeGroup" and "tile.scopeGroupTitle".
    key[0] = static_cast<char>(std::toupper(key[0]));
    auto* o = seg->add(b.text("tile.scope" + key), "", b.text("tile.scope" + key + "Title"),
                       [&bar = b.bar, scope] { emit bar.settingChanged("tile.scope", scope); });
    options.emplace_back(scope, o);
  }
  b.update([options](const ToolOptionsState& s) {
    for (const auto& [scope, o] : options) o->setActive(scope == s.tileScope);
  });
}

// `part` is a running count kept by rebuild: 0 is the source choice, 1 the bands toggle, 2 the
// reverse toggle. It holds only while toolOptionSections lists the gradient sections in that order
// without leaving out an earlier one.
void addGradient(OptionsBuilder& b, int part) {
  // Each control fills in just the patch field it changes and leaves the others at their defaults.
  auto send = [&bar = b.bar](GradientOptionsPatch patch) { emit bar.gradientOptsChanged(patch); };
  if (part == 1) {
    b.toggle(
        b.text("tool.gradient.bands"), b.text("tool.gradient.bandsTitle"),
        [](const ToolOptionsState& s) { return s.gradient.bands; },
        [send](bool on) { send({.bands = on}); });
    return;
  }
  if (part == 2) {
    b.toggle(
        b.text("tool.gradient.reverse"), b.text("tool.gradient.reverseTitle"),
        [](const ToolOptionsState& s) { return s.gradient.reverse; },
        [send](bool on) { send({.reverse = on}); });
    return;
  }
  auto* seg = b.segmented("tool.gradient.sourceAria");
  auto* fgbg = seg->add(b.text("tool.gradient.fgbg"), "", b.text("tool.gradient.fgbgTitle"),
                        [send] { send({.source = "fgbg"}); });
  // Read once, while building: the ramp's presence, name and end colours are part of structureKey,
  // so another ramp makes a new button with a fresh title and icon.
  const auto& ramp = b.state.ramp;
  auto* rampOption = seg->add(b.text("tool.gradient.ramp"), "",
                              ramp ? qs(b.strings().format("tool.gradient.rampTitle", {ramp->name}))
                                   : b.text("tool.gradient.needRamp"),
                              [send] { send({.source = "ramp"}); });
  rampOption->setEnabled(ramp.has_value());
  if (ramp) {
    rampOption->setIcon(QIcon(rampChips(*ramp)));
    rampOption->setIconSize({20, 10});
  }
  b.update([fgbg, rampOption](const ToolOptionsState& s) {
    // A source of "ramp" without a ramp shows the foreground/background option as active, so one
    // of the two is lit in either case.
    const bool useRamp = s.gradient.source == "ramp" && s.ramp;
    fgbg->setActive(!useRamp);
    rampOption->setActive(useRamp);
  });
}

// `part` counts the text sections in the order of toolOptionSections: 0 field, 1 font, 2 scale, 3
// spacing, 4 leading, and from 5 on the warning about missing characters. Reordering the sections
// there means renumbering the cases here.
void addText(OptionsBuilder& b, int part) {
  switch (part) {
    case 0: {
      auto* field = new QLineEdit(qs(b.state.textDraft));
      field->setFixedWidth(180);
      field->setPlaceholderText(b.text("tool.text.placeholder"));
      field->setAccessibleName(b.text("tool.text"));
      // The field is the filter's parent, so the filter is deleted along with it.
      field->installEventFilter(new LeaveOnEscape(field));
      // textEdited fires for the user's typing but not for setText, so the updater below can write
      // to the field without sending the draft out again.
      QObject::connect(field, &QLineEdit::textEdited, field, [&bar = b.bar](const QString& t) {
        emit bar.textDraftChanged(t.toStdString());
      });
      b.row->addWidget(field);
      b.update([field](const ToolOptionsState& s) {
        // Writes only when the text differs. The user's own typing comes back as state, and
        // setText would then move the cursor to the end on each key.
        if (field->text().toStdString() != s.textDraft) field->setText(qs(s.textDraft));
      });
      return;
    }
    case 1: {
      auto* seg = b.segmented("tool.text.fontAria");
      std::vector<std::pair<std::string, SegmentedOption*>> options;
      for (const FontChoice& font : b.state.fonts) {
        const std::string key = "tool.text.font." + font.id;
        // A font with a translated name shows that; one without an entry in the string table falls
        // back to its own name. The tooltip is the font's own name in both cases.
        const QString label = b.strings().has(key) ? b.text(key) : qs(font.name);
        auto* o = seg->add(label, "", qs(font.name),
                           [&bar = b.bar, id = font.id] { emit bar.textFontChanged(id); });
        options.emplace_back(font.id, o);
      }
      b.update([options](const ToolOptionsState& s) {
        for (const auto& [id, o] : options) o->setActive(id == s.textFont);
      });
      return;
    }
    case 2:
      // The scale runs from 1 to 8 and is shown with a multiplication sign, so 3 reads as ×3.
      b.stepper(
          b.text("tool.text.scaleTitle"), b.text("tool.text.scaleDown"),
          b.text("tool.text.scaleUp"), 1, 8, [](const ToolOptionsState& s) { return s.textScale; },
          [](int v) { return QString::fromUtf8("\u00d7") + QString::number(v); },
          [&bar = b.bar](int v) { emit bar.textScaleChanged(v); });
      return;
    case 3:
      b.row->addWidget(new QLabel(b.text("tool.text.spacing") + ":"));
      // Spacing may be negative, down to -4. The title is left blank, as the label just added
      // already names the control.
      b.stepper(
          {}, b.text("tool.text.spacingDown"), b.text("tool.text.spacingUp"), -4, 16,
          [](const ToolOptionsState& s) { return s.textSpacing; },
          [](int v) { return QString::number(v); },
          [&bar = b.bar](int v) { emit bar.textSpacingChanged(v); });
      return;
    case 4:
      b.row->addWidget(new QLabel(b.text("tool.text.lineHeight") + ":"));
      b.stepper(
          {}, b.text("tool.text.lineHeightDown"), b.text("tool.text.lineHeightUp"), 1, 64,
          [](const ToolOptionsState& s) {
            std::optional<int> fontLine;
            for (const auto& f : s.fonts)
              if (f.id == s.textFont) fontLine = f.lineHeight;
            return shownLeading(s.textLineHeight, fontLine);
          },
          [](int v) { return QString::number(v); },
          [&bar = b.bar](int v) { emit bar.textLineHeightChanged(v); });
      return;
    default: {
      // The label exists only while something is missing. structureKey notes whether `textMissing`
      // is empty, so the warning comes and goes by a rebuild, while a change in which characters
      // are missing only updates its text.
      if (b.state.textMissing.empty()) return;
      auto* warning = new QLabel;
      // The message contains text taken from the state; as plain text, a character such as < is
      // shown as it is and not read as markup.
      warning->setTextFormat(Qt::PlainText);
      warning->setProperty("error", true);
      b.row->addWidget(warning);
      b.update([warning, &bar = b.bar](const ToolOptionsState& st) {
        warning->setText(qs(bar.strings().format("tool.text.missing", {st.textMissing})));
      });
      return;
    }
  }
}

// Exactly one mode is current, so the options compare themselves with `selectionMode`. The
// capitalised names complete the tooltip keys, as in "tool.select.modeAdd".
void addSelectionMode(OptionsBuilder& b) {
  auto* seg = b.segmented("tool.select.modeAria");
  const std::pair<SelectionMode, const char*> modes[] = {{SelectionMode::New, "New"},
                                                         {SelectionMode::Add, "Add"},
                                                         {SelectionMode::Subtract, "Subtract"},
                                                         {SelectionMode::Intersect, "Intersect"}};
  std::vector<std::pair<SelectionMode, SegmentedOption*>> options;
  for (const auto& [mode, name] : modes) {
    // The enum value is used as an index, so selectionModeNames must list its names in the order
    // of the SelectionMode values.
    std::string icon = "mode-" + std::string(selectionModeNames[static_cast<int>(mode)]);
    auto* o = seg->add({}, icon, b.text(std::string("tool.select.mode") + name),
                       [&bar = b.bar, mode = mode] { emit bar.selectionModeChanged(mode); });
    options.emplace_back(mode, o);
  }
  b.update([options](const ToolOptionsState& s) {
    for (const auto& [mode, o] : options) o->setActive(mode == s.selectionMode);
  });
}

// The wand's two toggles are separate sections of the bar; rebuild calls this once for each, with
// `contiguous` saying which one to add.
void addWandToggles(OptionsBuilder& b, bool contiguous) {
  if (contiguous) {
    b.toggle(
        b.text("tool.selectWand.contiguous"), b.text("tool.selectWand.contiguousTitle"),
        [](const ToolOptionsState& s) { return s.wandContiguous; },
        [&bar = b.bar](bool on) { emit bar.wandContiguousChanged(on); });
  } else {
    b.toggle(
        b.text("tool.selectWand.allLayers"), b.text("tool.selectWand.allLayersTitle"),
        [](const ToolOptionsState& s) { return s.wandSampleAllLayers; },
        [&bar = b.bar](bool on) { emit bar.wandSampleAllLayersChanged(on); });
  }
}

// Each scope has a value that is sent and compared, such as "auto", and a capitalised form that
// makes the keys "tool.move.scopeAuto" and "tool.move.scopeAutoTitle".
void addMoveScope(OptionsBuilder& b) {
  auto* seg = b.segmented("tool.move.scopeAria");
  std::vector<std::pair<std::string, SegmentedOption*>> options;
  const std::pair<const char*, const char*> scopes[] = {
      {"active", "Active"}, {"all", "All"}, {"auto", "Auto"}};
  for (const auto& [scope, name] : scopes) {
    const std::string key = std::string("tool.move.scope") + name;
    auto* o = seg->add(b.text(key), "", b.text(key + "Title"),
                       [&bar = b.bar, scope = scope] { emit bar.moveScopeChanged(scope); });
    options.emplace_back(scope, o);
  }
  b.update([options](const ToolOptionsState& s) {
    for (const auto& [scope, o] : options) o->setActive(scope == s.moveScope);
  });
}

// Combines three settings in one control: whether snapping is on, its mode, and the fixed pattern.
void addStairs(OptionsBuilder& b) {
  b.label("tool.iso.label");
  auto* seg = new SegmentedControl(b.text("tool.iso.label"));
  b.row->addWidget(seg);
  // Picking an option also turns snapping on. Mode and pattern go out first, so both are already
  // sent when snapping starts; `isoSnap` is read from the bar at click time, so a click while
  // snapping is on doesn't send it again. The pattern is sent only when one is given.
  auto choose = [&bar = b.bar](std::string mode, std::string pattern) {
    emit bar.settingChanged("iso.snap.mode", mode);
    if (!pattern.empty()) emit bar.settingChanged("iso.snap.pattern", pattern);
    if (!bar.state().isoSnap) emit bar.isoSnapChanged(true);
  };
  auto* autoOption = seg->add(b.text("tool.iso.auto"), "", b.text("tool.iso.autoTitle"),
                              [choose] { choose("auto", ""); });
  std::vector<std::pair<std::string, SegmentedOption*>> options;
  const QColor ink = panelThemeFor(&b.bar).text;
  for (const StairPattern& p : stairPatterns()) {
    // The pattern is copied into a std::string for the handler, which is kept for as long as the
    // button.
    auto* o = seg->add({}, "", b.text(p.titleKey),
                       [choose, v = std::string(p.value)] { choose("fixed", v); });
    o->setPicture(stairPicture(p.runs, ink, 2));
    options.emplace_back(std::string(p.value), o);
  }
  // With snapping off no option is lit, whatever mode and pattern the state still holds. With
  // snapping on, mode "fixed" and pattern "1,2", only the button of that pattern is.
  b.update([autoOption, options](const ToolOptionsState& s) {
    autoOption->setActive(s.isoSnap && s.isoMode == "auto");
    for (const auto& [v, o] : options)
      o->setActive(s.isoSnap && s.isoMode == "fixed" && s.isoPattern == v);
  });
}

}  // namespace zek
