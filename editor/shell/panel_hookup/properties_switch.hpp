#pragma once
// The side panel's palette/properties switch. What is being transformed or moved is the
// properties target: an open free transform with its corners and pivot, else floating pixels
// (the bounds of their non-empty pixels), else the move tool's armed target with its frame.
// The properties panel covers the palette while a target exists, unless the user chose the
// palette for that very target; a new target shows its properties again.
#include <QWidget>
#include <optional>
#include <string>

#include "controller/state/floating_pixels.hpp"
#include "core/util/rect.hpp"
#include "panels/props/properties_panel.hpp"

class QPushButton;

namespace zek {

namespace strings {
class StringTable;
}

// What the target is made from, as the controller has it.
struct PropertiesSource {
  std::optional<Quad> corners;
  std::optional<Quad> srcCorners;
  std::optional<Point> pivot;
  const FloatingPixels* floating = nullptr;
  bool moveArmed = false;
  std::optional<Rect> moveFrame;
};

struct ShownTarget {
  PropertiesTarget target;
  // Tells one target from the next: the transform's source corners (or "transform"), the
  // floating pixels themselves, or "armed".
  std::string key;
};

std::optional<ShownTarget> propertiesTargetOf(const PropertiesSource& source);
// True while the properties panel covers the palette.
inline bool propertiesCoverPalette(const std::optional<ShownTarget>& target,
                                   const std::optional<std::string>& choice) {
  return target && choice != target->key;
}

// The switch's two buttons: the palette (remembers the target's key as the choice) and the
// properties (forgets it). A press on it commits nothing.
class PropertiesSwitch : public QWidget {
  Q_OBJECT

 public:
  PropertiesSwitch(const strings::StringTable& strings, QWidget* parent = nullptr);
  // Marks the button of what shows.
  void setCovered(bool properties);
  QPushButton* paletteButton() const { return palette_; }
  QPushButton* propertiesButton() const { return properties_; }

 signals:
  void paletteChosen();
  void propertiesChosen();

 private:
  QPushButton* palette_;
  QPushButton* properties_;
};

}  // namespace zek
