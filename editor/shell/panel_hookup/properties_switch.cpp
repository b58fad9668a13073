/*
 * Works out which single target the properties panel shows and builds the two buttons that switch
 * between it and the palette. The optional parts of a PropertiesSource are tried in a fixed order,
 * and the first that fits yields a target with a key by which a later call can recognise it. The
 * widget keeps no choice of its own: its buttons only emit signals, and whoever handles them calls
 * setCovered to mark what shows.
 */
#include "shell/panel_hookup/properties_switch.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <sstream>

#include "canvas/view/canvas_view.hpp"
#include "core/selection/bounds.hpp"
#include "panels/common/panel_theme.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

// Corners (0,0) and (4,0) start the key as "0,0;4,0;". The order counts, so the same corners
// listed from another start give another key.
std::string cornersKey(const Quad& q) {
  std::ostringstream out;
  for (const Point& p : q) out << p.x << ',' << p.y << ';';
  return out.str();
}

// The pixels themselves: their place in the box and their colours, wherever the box lies.
std::string pixelsKey(const FloatingPixels& f) {
  std::ostringstream out;
  // The size goes in front because the cells follow as one flat list: six cells as 2x3 and as 3x2
  // would otherwise read alike.
  out << "floating:" << f.width << 'x' << f.height << ':';
  for (const auto& row : f.pixels)
    for (const auto& cell : row) out << (cell ? *cell : std::string("-")) << ' ';
  return out.str();
}

PropertiesTarget::Bounds boundsOf(const Rect& r) {
  return {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.w),
          static_cast<double>(r.h)};
}

}  // namespace

std::optional<ShownTarget> propertiesTargetOf(const PropertiesSource& s) {
  // Corners without a pivot, or a pivot without corners, fall through to the next case.
  if (s.corners && s.pivot) {
    PropertiesTarget t{.kind = PropertiesTarget::Kind::Transform,
                       .corners = *s.corners,
                       .srcCorners = s.srcCorners,
                       .pivot = *s.pivot};
    // The key uses the source corners, so it stays the same while the current corners change.
    return ShownTarget{t, s.srcCorners ? cornersKey(*s.srcCorners) : "transform"};
  }
  if (s.floating) {
    const FloatingPixels& f = *s.floating;
    const auto box = gridBounds(f.pixels, f.width, f.height, f.x, f.y);
    PropertiesTarget t{.kind = PropertiesTarget::Kind::Floating};
    // When gridBounds finds no bounds, the whole floating box stands in.
    t.bounds = boundsOf(box.value_or(Rect{f.x, f.y, f.width, f.height}));
    return ShownTarget{t, pixelsKey(f)};
  }
  if (s.moveArmed && s.moveFrame) {
    PropertiesTarget t{.kind = PropertiesTarget::Kind::Armed};
    t.bounds = boundsOf(*s.moveFrame);
    return ShownTarget{t, "armed"};
  }
  return std::nullopt;
}

PropertiesSwitch::PropertiesSwitch(const strings::StringTable& strings, QWidget* parent)
    : QWidget(parent) {
  setObjectName("propertiesSwitch");
  setKeyedText(this, "props.tabsAria", strings, TextRole::AccessibleName);
  markCommitShield(this);
  stylePanel(*this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(0);
  auto button = [&](const char* key, const char* hint, void (PropertiesSwitch::*chosen)()) {
    auto* b = new QPushButton(this);
    b->setObjectName(key);
    setKeyedText(b, key, strings);
    setKeyedText(b, hint, strings, TextRole::ToolTip);
    b->setCheckable(true);
    // The buttons are not exclusive by themselves: a click flips just the one clicked, so
    // setCovered has to follow to bring the pair back in line.
    connect(b, &QPushButton::clicked, this, chosen);
    row->addWidget(b, 1);
    return b;
  };
  palette_ = button("props.tabPalette", "props.tabPaletteHint", &PropertiesSwitch::paletteChosen);
  properties_ =
      button("props.tabProperties", "props.tabPropertiesHint", &PropertiesSwitch::propertiesChosen);
}

// Setting the checked state does not emit clicked, so this cannot set off the chosen signals
// again.
void PropertiesSwitch::setCovered(bool properties) {
  palette_->setChecked(!properties);
  properties_->setChecked(properties);
}

}  // namespace zek
